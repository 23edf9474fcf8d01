// What the battle's parts (the skill bar, double mode, rewards, missions, the tips, the
// score board, the boss warning, the battle menu and the leave question) ask of the
// battle they serve, on top of what its entities ask (BattleHost). The battle layer
// implements it; the parts are given it when they are made, so none of them includes
// the battle layer's header and the parts of the battle include one another in one
// direction only.
//
// Ownership: the battle owns its parts and outlives them; the nodes returned here
// belong to the battle (bound members of "GameLayer.ccbi" it keeps for itself and
// its parts share).
#pragma once

#include <string>

#include "Core/BattleHost.h"

namespace reef {
class Layer;
class Node;
class Scene;
class Sprite;
class SpriteBatchNode;
}  // namespace reef
class CcbMenuDelegate;
class ConfirmLayer;

class BattleContext : public BattleHost {
public:
    /// The panels the battle opens over itself.
    enum class Panel { Missions, Unlock, StageResult, Hourly };

    /// The battle's layer: the lifetime that guards the parts' callbacks, the runner of
    /// their timers and actions, and the parent of the panels.
    virtual reef::Layer& getBattleLayer() = 0;
    /// Receives the presses on the scene-file buttons the parts build (tips, hourly button).
    virtual CcbMenuDelegate& getMenuDelegate() = 0;
    /// Opens `panel` over the battle. Gives the hourly panel (which the battle watches), or
    /// null for the others and for a panel that could not be built.
    virtual reef::Node* openPanel(Panel panel) = 0;
    /// The battle of stage `stageName`, a new scene, or null when it cannot be built.
    virtual reef::Scene* stageScene(const std::string& stageName) const = 0;

    // --- The stage and the cannon ---
    virtual int getStageNumber() const = 0;
    /// The boss entry the boss clock is at, or null.
    virtual FishInfo* dueBoss() const = 0;
    /// Shows the unlock hint when needed and redraws the cannon's power number.
    virtual void updateCannon() = 0;
    virtual void updateUnlockTips() = 0;
    /// Picks a usable power for the coins (unless double mode is on).
    virtual void autoSelectCannon(reef::Node* node) = 0;
    /// The cannon at (0, 0), hidden (end of its sinking in double mode).
    virtual void resetCannon(reef::Node* node) = 0;

    // --- Screen ---
    /// A toast of `text` (a key of the text table) over the battle.
    virtual void showTips(const char* text) = 0;
    /// Runs the coin icon's "coin_anim".
    virtual void playCoinAnim() = 0;
    virtual void addMissionLayer() = 0;
    /// Flying coins and the coin pile.
    virtual reef::SpriteBatchNode* getCoinBatchNode() const = 0;
    virtual reef::Sprite* getCoinIcon() const = 0;
    virtual reef::Layer* getCannonLayer() const = 0;
    virtual reef::Node* getLingquButton() const = 0;
    virtual reef::Node* getMission1Node() const = 0;

    // --- The panels the battle watches ---
    virtual reef::Node* getLingquLayer() const = 0;
    virtual void setLingquLayer(reef::Node* panel) = 0;
    virtual void setConfirmLayer(ConfirmLayer* dialog) = 0;
    /// Leaves the battle for the title screen through a 0.3 s fade through black.
    virtual void exitGameLayerSelect(float dt) = 0;

protected:
    ~BattleContext() = default;
};
