// Faults found at the seams between the battle and its parts, each shown as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "BattleTest.h"
#include "Core/Bullet.h"
#include "Core/Cannon.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Screens/StageLayer.h"
#include "reef/core/Director.h"
#include "reef/io/FileUtils.h"
#include "reef/scene/SpriteBatchNode.h"

namespace {

using testing_support::Finger;

class SeamFaultsTest : public BattleTest {
protected:
    /// Raises the unlocked cannons until their power is at least `power`, where the coin
    /// recovery starts counting shots (and logging them).
    void unlockPowerOf(int power) {
        while (profile()
                   ->getCannonInfos()[static_cast<size_t>(profile()->getCannonInfoIndex())]
                   .multiply_power < power)
            profile()->upCannonInfoIndex();
    }
};

// The Java host sends phase 3 when it takes a touch back: hold-to-fire must stop as on a lift
// (65 shots were paid in the 10 s after a cancel).
TEST_F(SeamFaultsTest, ACancelledTouchStopsHoldToFire) {
    ASSERT_NE(enterBattle("1"), nullptr);
    Finger finger;
    finger.down({512, 400});
    ASSERT_EQ(battle->getHoldTicks(), 1);
    finger.cancel();
    EXPECT_EQ(battle->getHoldTicks(), 0);
    float before = battle->getCannon()->getTargetRotation();
    for (int tick = 0; tick < 250; ++tick) {  // ten seconds of 0.04 s ticks
        finger.moveTo({100.0f + static_cast<float>(tick), 300});
        battle->checkAutoFire();
    }
    EXPECT_EQ(battle->getHoldTicks(), 0);
    EXPECT_EQ(battle->getCannon()->getTargetRotation(), before) << "no shot after the cancel";
}

// A bullet can outlive a reset profile (or, at exit, the static it lived in): its destructor
// must not reach for the profile, which would build a fresh one from whatever is loaded.
TEST_F(SeamFaultsTest, ABulletsDestructorTouchesNoProfile) {
    unlockPowerOf(20);
    auto batch = reef::RefPtr<reef::SpriteBatchNode>::retain(
        reef::SpriteBatchNode::create("BathSprite.png", 10));
    auto bullet = reef::RefPtr<Bullet>::retain(
        Bullet::createWithBulletType(nullptr, batch.get(), 20, {512, 100}));
    ASSERT_TRUE(bullet);
    testing_support::stepFrames(1);  // the pool lets go: the batch and the test hold it
    testing_support::LogCapture log;
    bullet->removeFromParent();
    bullet.reset();
    ASSERT_EQ(log.count("~Bullet"), 1u);
    EXPECT_EQ(log.count("coinResent"), 0u) << "the coin recovery heard of the bullet's end";
}

// Coins went for every shot even when its bullet file could not be read: no bullet flew, and
// the purse emptied.
TEST_F(SeamFaultsTest, AShotIsPaidOnlyForABulletThatFlies) {
    ASSERT_NE(enterBattle("1"), nullptr);
    run(2.5f);  // the stage's mission panel has come and gone
    std::string broken = testing_support::scratchDirectory("unreadable-bullets");
    for (const char* file : {"bullet.ccbi", "bullet1.ccbi", "bullet2.ccbi", "bullet3.ccbi"})
        std::ofstream(broken + "/" + file) << "not a scene file";
    auto* files = reef::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    std::vector<std::string> withBroken = paths;
    withBroken.insert(withBroken.begin(), broken);
    files->setSearchPaths(withBroken);
    int coins = profile()->getScore();
    testing_support::LogCapture log;
    battle->getCannon()->rotationAndFire({512, 500});
    run(1);
    files->setSearchPaths(paths);
    EXPECT_GT(log.count("gives no bullet"), 0u);
    EXPECT_EQ(profile()->getScore(), coins) << "nothing flew, nothing is paid";
    EXPECT_TRUE(battle->getBullets().empty());
}

// Two quick taps on "next" built two stage-2 battles, and the second change was lost.
TEST_F(SeamFaultsTest, TwoQuickTapsOnNextBuildOneBattle) {
    ASSERT_NE(enterBattle("1"), nullptr);
    StageLayer* result = StageLayer::createStageLayer();
    ASSERT_NE(result, nullptr);
    battle->addChild(result);
    testing_support::LogCapture log;
    result->nextClick(nullptr);
    testing_support::stepFrames(3);
    result->nextClick(nullptr);  // still on screen while the fade runs
    testing_support::stepFrames(90);
    auto* running = dynamic_cast<GameLayer*>(
        reef::Director::getInstance()->getRunningScene()->getChildByTag(GameLayer::kSceneTag));
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(running->getStageNumber(), 2);
    EXPECT_EQ(log.count("~GameLayer"), 1u) << "only stage 1's battle is gone; none was built twice";
    battle = running;
}

}  // namespace
