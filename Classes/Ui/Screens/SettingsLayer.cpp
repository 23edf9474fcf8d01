/*
 * Lets the player switch music and sound effects from a panel read from a scene file. The profile
 * in GameData holds the truth: a press flips the value there, hands the result to Sound, then
 * redraws the switches from the profile. No pointer to the open panel is kept; openOver() and
 * closeOver() look for it among the screen's children each time.
 */
#include "Ui/Screens/SettingsLayer.h"

#include "App/Services/Sound.h"
#include "Data/GameData.h"
#include "Ui/Toolkit/ButtonSound.h"
#include "Ui/Toolkit/ClosePanel.h"
#include "Ui/Toolkit/ModularLayer.h"
#include "Ui/Toolkit/SceneFile.h"
#include "reef/base/Log.h"

namespace {

constexpr const char* kPanelFile = "SettingsLayer.ccbi";

// Looks at direct children only, which is where openOver() puts the panel. A panel added deeper in
// the tree would not be found, and a second one could then be opened.
SettingsLayer* openPanelOver(reef::Node& screen) {
    for (reef::Node* child : screen.getChildren()) {
        if (auto* panel = dynamic_cast<SettingsLayer*>(child))
            return panel;
    }
    return nullptr;
}

// Sets the two faces to opposite visibility, so just one of them shows. Either may be null, and
// the other is still set.
void showFace(reef::Node* on, reef::Node* off, bool isOn) {
    if (on)
        on->setVisible(isOn);
    if (off)
        off->setVisible(!isOn);
}

}  // namespace

SettingsLayer* SettingsLayer::create() {
    return reef::createAutoreleased<SettingsLayer>();
}

SettingsLayer* SettingsLayer::createSettingsLayer() {
    return SceneFile::createRoot<SettingsLayer>(
        kPanelFile, {{"SettingsLayer", SettingsLayerBuilderLoad::loader()},
                     {"ModularLayer", ModularLayerLoader::loader()}});
}

void SettingsLayer::openOver(reef::Node& screen) {
    if (openPanelOver(screen))
        return;
    if (SettingsLayer* panel = createSettingsLayer()) {
        screen.addChild(panel);
        reef::log("SettingsLayer: open");
    }
}

bool SettingsLayer::closeOver(reef::Node& screen) {
    SettingsLayer* panel = openPanelOver(screen);
    if (!panel)
        return false;
    auto alive = closePanel(*panel);
    reef::log("SettingsLayer: closed");
    return true;
}

SettingsLayer::~SettingsLayer() {
    reef::log("~SettingsLayer");
}

void SettingsLayer::onNodeLoaded(reef::Node*, reef::NodeLoader*) {
    followDesignSize(this, kPanelFile);
    // The faces must be bound by now, since showChoices() skips null ones and would leave them as
    // the scene file drew them.
    showChoices();
}

void SettingsLayer::showChoices() {
    GameData* data = GameData::getSharedGameData();
    showFace(musicOn.get(), musicOff.get(), data->isMusicOn());
    showFace(effectsOn.get(), effectsOff.get(), data->isEffectsOn());
}

void SettingsLayer::musicClick(reef::Ref*) {
    playButtonSound();
    GameData* data = GameData::getSharedGameData();
    data->setMusicOn(!data->isMusicOn());
    // Reads the value back from the profile, so the sound service follows what was stored.
    Sound::Instance()->setMusicOn(data->isMusicOn());
    showChoices();
}

void SettingsLayer::effectsClick(reef::Ref*) {
    GameData* data = GameData::getSharedGameData();
    data->setEffectsOn(!data->isEffectsOn());
    Sound::Instance()->setEffectsOn(data->isEffectsOn());
    playButtonSound();  // after the change: turning the effects on is heard, turning them off not
    showChoices();
}

void SettingsLayer::closeClick(reef::Ref*) {
    playButtonSound();
    // The parent may hold the last reference to this panel. The hold keeps it alive until the
    // function returns.
    auto alive = closePanel(*this);
    reef::log("SettingsLayer: closed");
}

bool SettingsLayer::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    return SceneFile::bindMembers(this, target, memberName, node, SceneMember("musicOn", musicOn),
                                  SceneMember("musicOff", musicOff),
                                  SceneMember("effectsOn", effectsOn),
                                  SceneMember("effectsOff", effectsOff));
}

reef::MenuSelector SettingsLayer::onResolveMenuSelector(reef::Ref* target,
                                                        const char* selectorName) {
    // These strings are matched at run time against the scene file, so a name changed on one side
    // only is not caught by the compiler.
    return SceneFile::resolveMenu(
        this, target, selectorName,
        {{"musicClick", reef::menuSelector(&SettingsLayer::musicClick)},
         {"effectsClick", reef::menuSelector(&SettingsLayer::effectsClick)},
         {"closeClick", reef::menuSelector(&SettingsLayer::closeClick)}});
}
