/*
 * Turns the settings store's failure reports into a toast in two steps: the report only sets a
 * flag, and a later showPendingToast call shows the text and clears it. One saver, held in a
 * file-level pointer, serves the whole process, and start() has to run before reports can reach
 * it.
 */
#include "App/Startup/ProfileSaver.h"

#include "App/Services/Texts.h"
#include "Ui/Toolkit/TipsLayer.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/scene/Scene.h"
#include "reef/storage/SettingsStore.h"

ProfileSaver::ProfileSaver(ShowToast showToast) : showToast_(std::move(showToast)) {
    if (!showToast_) {
        showToast_ = [](const std::string& text) {
            TipsLayer::show(reef::Director::getInstance()->getRunningScene(), text);
        };
    }
}

namespace {
ProfileSaver* runningSaver = nullptr;  // made once at the launch, never destroyed
}  // namespace

ProfileSaver* ProfileSaver::start() {
    if (!runningSaver)
        runningSaver = new ProfileSaver();
    // The listener captures nothing and reaches the saver through runningSaver, which is why the
    // pointer is set first.
    reef::SettingsStore::getInstance()->setWriteFailureListener(
        [](bool failing) { runningSaver->onWriteFailure(failing); });
    return runningSaver;
}

ProfileSaver* ProfileSaver::running() {
    return runningSaver;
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
        // A failure that ends before its toast was shown is dropped without one.
        toastPending_ = false;
        reef::logNotice("fishing: progress is saved again");
    }
}

void ProfileSaver::onScreenChange() {
    reef::SettingsStore::getInstance()->checkpoint();
}

bool ProfileSaver::showPendingToast() {
    if (!toastPending_)
        return false;
    // Cleared first, so one failure report gives at most one toast.
    toastPending_ = false;
    showToast_(Texts::tr(kCannotSaveText));
    return true;
}
