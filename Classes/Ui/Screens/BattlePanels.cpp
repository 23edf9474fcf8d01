// The panels and the title as the battle opens them (declared in Ui/Battle/BattlePanels.h).
#include "Ui/Battle/BattlePanels.h"

#include "Ui/Battle/GameLayer.h"
#include "Ui/Screens/EmptyLayer.h"
#include "Ui/Screens/IntroLayer.h"
#include "Ui/Screens/LingquLayer.h"
#include "Ui/Screens/MissionLayer.h"
#include "Ui/Screens/SettingsLayer.h"
#include "Ui/Screens/StageLayer.h"
#include "Ui/Screens/UnlockLayer.h"

namespace BattlePanels {

// Hands out the title as a plain scene, so the caller needs no knowledge of IntroLayer.
reef::Scene* titleScene() {
    return IntroLayer::scene();
}

void openMissions(GameLayer& battle, bool autoClose) {
    if (MissionLayer* panel = MissionLayer::createMissionLayer(&battle, autoClose))
        battle.addChild(panel);
}

void openUnlock(GameLayer& battle) {
    if (UnlockLayer* panel = UnlockLayer::createUnlockLayer(&battle))
        battle.addChild(panel);
}

void openOutOfCoins(GameLayer& battle) {
    if (EmptyLayer* panel = EmptyLayer::createEmptyLayer())
        battle.addChild(panel);
}

void openStageResult(GameLayer& battle) {
    // The panel joins the battle before updateStage runs, so the update already finds it with a
    // parent. If no panel could be made, both steps are skipped.
    if (StageLayer* panel = StageLayer::createStageLayer()) {
        battle.addChild(panel);
        panel->updateStage();
    }
}

void openSettings(GameLayer& battle) {
    SettingsLayer::openOver(battle);
}

bool closeSettings(GameLayer& battle) {
    return SettingsLayer::closeOver(battle);
}

// Returns the panel as a plain node, or null if none could be made. The caller passes that node
// back to showHourlyCountdown and showHourlyReady, so it must check for null first, as both take a
// reference.
reef::Node* openHourly(GameLayer& battle) {
    LingquLayer* panel = LingquLayer::createLingquLayer();
    if (panel)
        battle.addChild(panel);
    return panel;
}

void showHourlyCountdown(reef::Node& panel, const std::string& left) {
    // The node is cast back to its real type; a node of another kind is ignored.
    if (auto* hourly = dynamic_cast<LingquLayer*>(&panel))
        hourly->updateTime(left.c_str());
}

void showHourlyReady(reef::Node& panel) {
    if (auto* hourly = dynamic_cast<LingquLayer*>(&panel))
        hourly->updateReward();
}

}  // namespace BattlePanels
