#include "App/Startup/ProfileSaver.h"

#include "App/Services/Texts.h"
#include "Ui/Toolkit/TipsLayer.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/runtime/Scheduler.h"
#include "reef/scene/Scene.h"
#include "reef/storage/SettingsStore.h"

ProfileSaver::ProfileSaver(ShowToast showToast) : showToast_(std::move(showToast)) {
    if (!showToast_) {
        showToast_ = [](const std::string& text) {
            TipsLayer::show(reef::Director::getInstance()->getRunningScene(), text);
        };
    }
}

ProfileSaver::~ProfileSaver() {
    reef::SettingsStore::getInstance()->setWriteFailureListener(nullptr);
}

ProfileSaver* ProfileSaver::start() {
    static ProfileSaver* saver = new ProfileSaver();  // lives as long as the app
    reef::SettingsStore::getInstance()->setWriteFailureListener(
        [](bool failing) { saver->onWriteFailure(failing); });
    reef::Director::getInstance()->getScheduler()->schedule(
        reef::scheduleSelector(&ProfileSaver::tick), saver, 0, false);
    return saver;
}

void ProfileSaver::onWriteFailure(bool failing) {
    if (failing) {
        reef::logWarning(
            "fishing: progress cannot be saved to %s; the game goes on and saves it again as "
            "soon as the disk takes it",
            reef::SettingsStore::getInstance()->getPath().c_str());
        // Shown from the next frame: a write may fail in the middle of a screen change.
        toastPending_ = true;
    } else {
        toastPending_ = false;
        reef::logNotice("fishing: progress is saved again");
    }
}

void ProfileSaver::onScreenChange() {
    reef::SettingsStore::getInstance()->checkpoint();
}

void ProfileSaver::tick(float) {
    reef::Director* director = reef::Director::getInstance();
    const reef::Scene* scene = director->getRunningScene();
    if (scene != lastScene_ && !director->hasSceneChangePending()) {
        lastScene_ = scene;
        onScreenChange();
    }
    if (scene)
        showPendingToast();
}

bool ProfileSaver::showPendingToast() {
    if (!toastPending_)
        return false;
    toastPending_ = false;
    showToast_(Texts::tr(kCannotSaveText));
    return true;
}
