/*
 * Runs the double mode from the catch of its item to the end of its countdown. The item flies to
 * the cannon along a shrinking beam while the cannon sinks; the landing switches the mode on and
 * starts the countdown and title, and the countdown's end switches it off. Steps are chained
 * through action and timeline callbacks tied to the battle layer. The flags change before the
 * cannon is refreshed.
 */
#include "Ui/Battle/DoubleMode.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "Core/Cannon.h"
#include "Core/Fish.h"
#include "Core/SceneLook.h"
#include "Ui/Battle/BattleContext.h"
#include "Ui/Toolkit/SceneFile.h"
#include "reef/action/Actions.h"
#include "reef/analytics/Analytics.h"
#include "reef/base/DeterministicMath.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/Layer.h"

// Stretches a ray of kBeamLength to the distance between the points: a fish two beam lengths away
// gives 2, one at half a length 0.5. The differences are taken in double.
double DoubleMode::beamScale(const reef::Point& landing, const reef::Point& fish) {
    double dx = static_cast<double>(fish.x) - landing.x;
    double dy = static_cast<double>(fish.y) - landing.y;
    return std::sqrt(dx * dx + dy * dy) / kBeamLength;
}

// Turns the mathematical angle, counter-clockwise from the right, into a clockwise one from
// straight up: a fish directly above gives 90 - 90 = 0, one directly to the right 90 - 0 = 90.
double DoubleMode::beamRotation(const reef::Point& landing, const reef::Point& fish) {
    return 90 - reef::math::atan2Degrees(fish.y - landing.y, fish.x - landing.x);
}

void DoubleMode::startDoubleItem(Fish* fish) {
    itemFlying_ = true;
    reef::Node* cannonLayer = battle_.getCannonLayer();
    // A fish that is null or has no parent has no world position, so the origin stands in.
    reef::Point fishAt = fish && fish->getParent()
                             ? fish->getParent()->convertToWorldSpace(fish->getPosition())
                             : reef::Point{};
    // Item and landing are compared in the cannon layer's space, so the start point is converted
    // to it as well.
    if (cannonLayer)
        fishAt = cannonLayer->convertToNodeSpace(fishAt);

    reef::Point landing;
    SceneLook look = SceneLook::read("Fish_dapao5.ccbi");
    if (look && look.timeline)
        look.timeline->runSequence("xiyin");
    if (look && !look.root->getChildren().empty() && cannonLayer) {
        // The reference keeps the item alive between leaving the look's root and joining the
        // cannon layer.
        auto item = reef::RefPtr<reef::Node>::retain(look.root->getChildren().front());
        // The item's place in the scene file is the landing point, so it is read before the item
        // moves to the fish.
        landing = item->getPosition();
        item->removeFromParentAndCleanup(false);
        item->setPosition(fishAt);
        cannonLayer->addChild(item.get());
        item->runAction(reef::Sequence::create(
            reef::DelayTime::create(kFlightWait),
            reef::EaseSineIn::create(reef::MoveTo::create(kFlightTime, landing)),
            reef::CallFuncN::create(&battle_.getBattleLayer(),
                                    [this](reef::Node* landed) { removeDoubleItem(landed); })));
    } else {
        // Without the item's look the landing still has to happen, or touches stay locked.
        battle_.getBattleLayer().runAction(reef::Sequence::create(
            reef::DelayTime::create(kFlightWait + kFlightTime),
            reef::CallFuncN::create(&battle_.getBattleLayer(),
                                    [this](reef::Node* landed) { removeDoubleItem(landed); })));
    }

    // The cannon sinks 100 units during the wait, before the item starts its flight;
    // removeDoubleItem() later puts it back at the origin.
    if (Cannon* cannon = battle_.getCannon()) {
        cannon->runAction(reef::Sequence::create(
            reef::MoveBy::create(kFlightWait, {0, -100}),
            reef::CallFuncN::create(&battle_.getBattleLayer(),
                                    [this](reef::Node* sunk) { battle_.resetCannon(sunk); })));
    }

    SceneLook beam = SceneLook::read("shuangbei_xiyin.ccbi");
    if (beam && beamHolder_.get()) {
        beamHolder_.get()->addChild(beam.root.get());
        reef::Node* holder = beam.root->getChildByTag(1);
        reef::Node* ray = holder ? holder->getChildByTag(1) : nullptr;
        if (ray) {
            ray->setScaleY(static_cast<float>(beamScale(landing, fishAt)));
            ray->setRotation(static_cast<float>(beamRotation(landing, fishAt)));
            // Same wait, duration and easing as the item's flight, so the ray's length shrinks in
            // step with the approaching item. The x scale stays as it is.
            ray->runAction(reef::Sequence::create(
                reef::DelayTime::create(kFlightWait),
                reef::EaseSineIn::create(reef::ScaleTo::create(kFlightTime, ray->getScaleX(), 0))));
        }
        if (beam.timeline) {
            beam.timeline->runSequence("in");
            beam.timeline->setCompletedCallback(&battle_.getBattleLayer(),
                                                [this] { removeDoubleXiyin(); });
        }
    }
    reef::Analytics::getInstance()->event("double");
}

void DoubleMode::removeDoubleItem(reef::Node* item) {
    // When the item's look was missing, the action ran on the battle layer itself, which then
    // arrives here as `item` and must not be removed.
    if (item && item != &battle_.getBattleLayer())
        item->removeFromParentAndCleanup(true);
    itemFlying_ = false;
    // Set before updateCcb(), so a look that depends on the mode is refreshed with the new state.
    active_ = true;
    if (Cannon* cannon = battle_.getCannon()) {
        cannon->setVisible(true);
        cannon->setPosition({0, 0});
        cannon->updateCcb();
    }
    if (reef::Node* holder = countdownHolder_.get()) {
        if (SceneLook countdown = SceneLook::read("shuangbei_tx.ccbi")) {
            holder->addChild(countdown.root.get());
            if (countdown.timeline) {
                countdown.timeline->runSequence("time");
                // The mode lasts as long as the "time" sequence; its length is set in the scene
                // file, not here.
                countdown.timeline->setCompletedCallback(&battle_.getBattleLayer(),
                                                         [this] { resetDouble(); });
            }
        }
    }
    if (reef::Node* holder = titleHolder_.get()) {
        if (SceneLook title = SceneLook::read("shuangbei_zi.ccbi")) {
            holder->addChild(title.root.get());
            if (title.timeline) {
                title.timeline->runSequence("in");
                title.timeline->setCompletedCallback(&battle_.getBattleLayer(),
                                                     [this] { removeDoubleTitle(); });
            }
        }
    }
}

void DoubleMode::resetDouble() {
    if (reef::Node* holder = countdownHolder_.get())
        holder->removeAllChildren();
    // Cleared before the refresh, mirroring the order used when the mode starts.
    active_ = false;
    if (Cannon* cannon = battle_.getCannon())
        cannon->updateCcb();
}

void DoubleMode::removeDoubleTitle() {
    if (reef::Node* holder = titleHolder_.get())
        holder->removeAllChildren();
}

// Called at the end of the beam's "in" sequence; it empties the whole holder, so nothing lasting
// should be placed there.
void DoubleMode::removeDoubleXiyin() {
    if (reef::Node* holder = beamHolder_.get())
        holder->removeAllChildren();
}

bool DoubleMode::bindMember(const char* name, reef::Node* node) {
    return SceneFile::bindNamed(name, node, SceneMember("node_shuangbei_tx", countdownHolder_),
                                SceneMember("node_shuangbei_zi", titleHolder_),
                                SceneMember("node_shuangbei_xiyin", beamHolder_));
}
