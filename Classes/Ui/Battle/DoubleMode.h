// Double mode: catching a double-item fish draws its cannon to the player's
// place along a suction beam while the player's cannon sinks; when the item
// lands (2 s later) the double cannon takes over and every catch pays twice
// until the double countdown ("time" of "shuangbei_tx") ends.
//
// Touches are ignored while the item flies. A second double-item catch runs the
// whole start again; the earliest countdown to end ends double mode.
//
// The mode keeps its own two flags (the item flies, double mode is on); the ends of its
// actions and sequences come back to it through closures guarded by the battle.
#pragma once

#include "reef/base/Geometry.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/Node.h"

class BattleContext;
class Fish;

namespace reef {
class Node;
}

class DoubleMode {
public:
    /// Binds the members of "GameLayer.ccbi" this part uses (`node_shuangbei_tx`,
    /// `node_shuangbei_zi`, `node_shuangbei_xiyin`); whether `name` is one.
    bool bindMember(const char* name, reef::Node* node);
    reef::Node* getShuangbeiTxNode() const { return countdownHolder_.get(); }
    reef::Node* getShuangbeiZiNode() const { return titleHolder_.get(); }
    reef::Node* getShuangbeiXiyinNode() const { return beamHolder_.get(); }

    /// The beam picture's length at scale 1.
    static constexpr double kBeamLength = 132;
    static constexpr float kFlightWait = 1.5f;
    static constexpr float kFlightTime = 0.5f;

    explicit DoubleMode(BattleContext& battle) : battle_(battle) {}

    /// The beam's y scale and rotation (degrees) to reach from `landing` to `fish`.
    static double beamScale(const reef::Point& landing, const reef::Point& fish);
    static double beamRotation(const reef::Point& landing, const reef::Point& fish);

    void startDoubleItem(Fish* fish);
    void removeDoubleItem(reef::Node* item);
    void resetDouble();
    void removeDoubleTitle();
    void removeDoubleXiyin();

    /// Whether every catch pays twice (from the item's landing to the countdown's end).
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    /// Whether the double item is on its way (touches are ignored meanwhile).
    bool isItemFlying() const { return itemFlying_; }
    void setItemFlying(bool flying) { itemFlying_ = flying; }

private:
    BattleContext& battle_;
    bool active_ = false;
    bool itemFlying_ = false;
    reef::RefPtr<reef::Node> countdownHolder_;  ///< "node_shuangbei_tx"
    reef::RefPtr<reef::Node> titleHolder_;      ///< "node_shuangbei_zi"
    reef::RefPtr<reef::Node> beamHolder_;       ///< "node_shuangbei_xiyin"
};
