// The screens the battle opens that sit above it (Ui/Screens: the panels and the title).
//
// The battle names them here and includes none of them: these functions are declared with
// the battle and defined with the screens (Ui/Screens/BattlePanels.cpp), which include the
// battle, as the engine names its SDL sound backend without including it. So the folders
// keep one direction while the battle still opens a panel over itself.
#pragma once

#include <string>

namespace reef {
class Node;
class Scene;
}  // namespace reef
class GameLayer;

namespace BattlePanels {

/// The title screen, where leaving the battle goes.
reef::Scene* titleScene();
/// The mission list over the battle; `autoClose` for the one shown as the stage starts.
void openMissions(GameLayer& battle, bool autoClose);
/// The cannon unlock panel over the battle.
void openUnlock(GameLayer& battle);
/// The out-of-coins panel over the battle.
void openOutOfCoins(GameLayer& battle);
/// The stage result panel over the battle, showing the stage's reward.
void openStageResult(GameLayer& battle);
/// The settings panel over the battle (once: the gear does nothing while it is open).
void openSettings(GameLayer& battle);
/// Closes the settings panel open over the battle; false when none is.
bool closeSettings(GameLayer& battle);
/// The hourly reward panel over the battle; null when its file cannot be read.
reef::Node* openHourly(GameLayer& battle);
/// An open hourly panel (as `GameLayer::getLingquLayer` gives it): the time left before the
/// next reward.
void showHourlyCountdown(reef::Node& panel, const std::string& left);
/// An open hourly panel: the reward is ready.
void showHourlyReady(reef::Node& panel);

}  // namespace BattlePanels
