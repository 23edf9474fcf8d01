/*
 * Plays a stage and checks the timed skills (freeze, rapid fire, violent) and the double mode from
 * their start to their end. The fixture enters stage "1" before each test; a test then presses a
 * skill's button through the battle's click handler, or calls startDoubleItem, moves time on with
 * run or stepFrames, and reads the battle's flags, effect nodes and labels. Waits within a test
 * add up, so changing one shifts the moment of the checks after it.
 */
#include "Ui/Battle/SkillBar.h"

#include <gtest/gtest.h>

#include <string>

#include "BattleTest.h"
#include "Ui/Battle/DoubleMode.h"
#include "Ui/Toolkit/CcbMenuFather.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Sprite.h"

namespace {

class SkillsTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // A fatal assertion in SetUp keeps the test body from running, so no test goes on without
        // a stage.
        ASSERT_NE(enterBattle("1"), nullptr);
    }
    // The place node only holds the button, which is its child with tag 1; the cast gives null
    // when that child is missing or of another type.
    CcbMenuFather* button(reef::Node* place) const {
        return dynamic_cast<CcbMenuFather*>(place->getChildByTag(1));
    }
    // Goes straight to the click handler, so neither a touch nor the button's position on screen
    // plays a part.
    void press(reef::Node* place) { battle->ccbMenuClick(button(place)); }
};

TEST_F(SkillsTest, FreezeHoldsTheFishUntilItsCountdownEnds) {
    Fish* fish = spawnFish();
    ASSERT_NE(fish, nullptr);
    run(1);
    press(battle->getPauseButton());
    EXPECT_TRUE(battle->isPauseActive());
    EXPECT_NE(battle->getTexiaoNode()->getChildByTag(1), nullptr);
    reef::Point frozenAt = fish->getPosition();
    run(3.5f);  // the effect has ended, the countdown (8 s) has not
    EXPECT_EQ(battle->getTexiaoNode()->getChildByTag(1), nullptr);
    EXPECT_EQ(fish->getPosition(), frozenAt);
    // 3.5 s and 5 s make 8.5 s, just past the 8 s countdown.
    run(5);
    EXPECT_FALSE(battle->isPauseActive());
    EXPECT_NE(fish->getPosition(), frozenAt) << "swimming again";
}

/// What a fish's look shows: the frame, place and turn of every sprite under it.
std::string lookOf(reef::Node* node) {
    // Nodes that are not sprites add nothing themselves but are still descended into, so two equal
    // strings mean that the sprites kept their frame, x and rotation in the same tree order.
    std::string seen;
    if (auto* sprite = dynamic_cast<reef::Sprite*>(node)) {
        // An animation that swaps frames within one texture moves the origin of the texture
        // rectangle, which is how a change of swim frame shows up here.
        const reef::Rect& rect = sprite->getTextureRect();
        seen += std::to_string(rect.origin.x) + "," + std::to_string(rect.origin.y) + "@" +
                std::to_string(sprite->getPosition().x) + "," +
                std::to_string(sprite->getRotation()) + ";";
    }
    for (reef::Node* child : node->getChildren())
        seen += lookOf(child);
    return seen;
}

// The swim frame changed 10 times in 60 frozen frames while only the fish node was paused.
TEST_F(SkillsTest, FreezeStopsTheLooksAnimatingAndThawingResumesThem) {
    Fish* fish = spawnFish();
    ASSERT_NE(fish, nullptr);
    run(1);
    press(battle->getPauseButton());
    // One frame passes before the reference is taken, so the comparison starts from a look that is
    // already frozen.
    testing_support::stepFrames(1);
    std::string frozen = lookOf(fish);
    int changes = 0;
    for (int frame = 0; frame < 60; ++frame) {
        testing_support::stepFrames(1);
        // The comparison counts as 0 or 1, so changes is the number of frames, out of 60, that
        // differ from the reference.
        changes += lookOf(fish) != frozen;
    }
    EXPECT_EQ(changes, 0);
    run(8);  // the countdown ends: swimming again
    ASSERT_FALSE(battle->isPauseActive());
    std::string thawed = lookOf(fish);
    // Half a swim cycle could look the same by chance on one sprite; comparing the whole string
    // after 30 frames takes in position and rotation as well.
    testing_support::stepFrames(30);
    EXPECT_NE(lookOf(fish), thawed) << "the look animates again";
}

TEST_F(SkillsTest, RageAndRapidFireFifteenBulletsOrAsManyAsTheCoinsPay) {
    run(4.5f);  // the stage's mission panel has come and gone
    press(battle->getRapidButton());
    press(battle->getViolentButton());
    EXPECT_TRUE(battle->isRapidActive());
    EXPECT_TRUE(battle->isViolentActive());
    // With power 5, 11 coins pay for two bullets (10 coins) and the last coin is too little for a
    // third, so the coins and not the fifteen bullets set the limit.
    setCoins(11);
    battle->getCannon()->setCannonIndex(2);  // power 5
    // The book is opened just before the tap and closed after the checks, so it counts this shot
    // alone.
    reef::RefPtr<CoinBook> book = CoinBook::open();
    testing_support::Finger().tap({512, 400});
    run(0.5f);
    EXPECT_EQ(book->payments, 1) << "one payment per shot";
    EXPECT_EQ(book->spent, 10) << "two bullets of 5";
    book->close();

    // Now the coins are ample and the full volley goes out: 5 aims times 3 bullets at one coin
    // each is 15.
    setCoins(1000);
    battle->getCannon()->setCannonIndex(0);
    run(1);
    book = CoinBook::open();
    testing_support::Finger().tap({512, 400});
    run(0.5f);
    EXPECT_EQ(book->spent, 15) << "five aims of three bullets";
    book->close();
}

TEST_F(SkillsTest, TheFirstUseRetiresThePointerAndSavesTheFlagOnce) {
    battle->setCannonFishOffset(15);
    // The first boss brings the pointers.
    run(static_cast<float>(4 + battle->getStageInfo().bossTimers.at(0) - 1) + 0.5f);
    ASSERT_NE(battle->getGuideNode()->getChildByTag(3), nullptr);
    press(battle->getRapidButton());
    EXPECT_EQ(battle->getGuideNode()->getChildByTag(3), nullptr);
    // Using one skill must leave the pointers of the others alone.
    EXPECT_NE(battle->getGuideNode()->getChildByTag(2), nullptr);
    EXPECT_TRUE(profile()->isJisuUse());
    // Dropping the shared instance makes the next access load the profile again, so the flag can
    // no longer come from the object that the press changed.
    GameData::resetSharedGameData();
    EXPECT_TRUE(GameData::getSharedGameData()->isJisuUse()) << "saved";
}

TEST_F(SkillsTest, ASkillCoolsDownAfterItsCountdownAndIsReadyAgain) {
    press(battle->getRapidButton());
    // Just past the end of rapid fire's countdown, when the button should have moved on to its
    // cooling sequence.
    run(12.1f);
    EXPECT_FALSE(battle->isRapidActive());
    EXPECT_EQ(button(battle->getRapidButton())->getTimelinePlayer()->getRunningSequenceName(),
              "lengque");
    run(25);
    EXPECT_EQ(button(battle->getRapidButton())->getTimelinePlayer()->getRunningSequenceName(),
              "changtai");
}

TEST_F(SkillsTest, TheButtonShowsTheSecondsLeftWhileTheSkillRunsAndCools) {
    auto* seconds =
        dynamic_cast<reef::LabelTTF*>(button(battle->getPauseButton())->getChildByTag(2));
    ASSERT_NE(seconds, nullptr);
    // The label's text is ignored while it is hidden, since an old number may still be in it.
    auto shown = [seconds] { return seconds->isVisible() ? seconds->getString() : "(hidden)"; };
    EXPECT_EQ(shown(), "(hidden)") << "a ready skill shows no time";
    press(battle->getPauseButton());
    struct Step {
        float wait;        // seconds of battle time before the look
        const char* text;  // what the button shows then
    };
    // Freeze runs for 8 s, then cools for 30 s.
    for (Step step : {Step{0.1f, "8"}, Step{1.0f, "7"}, Step{6.0f, "1"}, Step{1.0f, "30"},
                      Step{14.0f, "16"}, Step{15.0f, "1"}, Step{1.0f, "(hidden)"}}) {
        // Waits add up and the remaining time is rounded up. After 1.1 s, 6.9 s are left and show
        // as 7; at 8.1 s the cooling has 29.9 s left and shows 30; at 38.1 s both are over and the
        // label is hidden.
        run(step.wait);
        EXPECT_EQ(shown(), step.text);
    }
}

// The ring's picture once held a "×2" and a dark fill; turning four times in 20 s it drew a
// pink scribble over the cannon's power number.
TEST_F(SkillsTest, DoubleModesRingLeavesTheCannonAndItsPowerClear) {
    run(4.5f);  // the stage's mission panel has come and gone
    Fish* fish = spawnFish();
    ASSERT_NE(fish, nullptr);
    battle->startDoubleItem(fish);
    // The item's flight takes about 2 s, so after 3 s the mode is on and its ring is in place.
    run(3);
    reef::Node* ring = battle->getShuangbeiTxNode();
    ASSERT_TRUE(battle->isDoubleActive());
    ASSERT_EQ(ring->getChildrenCount(), 1u);
    testing_support::PngImage withRing = render("double_ring");
    // Hiding the ring is the one thing the test changes between the two pictures, so a differing
    // pixel points to the ring.
    ring->setVisible(false);
    testing_support::PngImage without = render("double_no_ring");
    ASSERT_FALSE(withRing.empty());
    ASSERT_FALSE(without.empty());
    // Inside the ring (radius 67 points): the cannon's middle and its power number.
    reef::Point centre = ring->getParent()->convertToWorldSpace(ring->getPosition());
    int changed = 0, looked = 0;
    // The samples form a square of 41 by 41 points. Its corners lie about 57 points from the
    // centre, still inside the radius of 67, so the ring's own band is not sampled.
    for (int dy = -40; dy <= 40; dy += 2) {
        for (int dx = -40; dx <= 40; dx += 2) {
            float x = centre.x + static_cast<float>(dx), y = centre.y + static_cast<float>(dy);
            // Points outside the picture are left out of both counts, as there is no pixel to
            // read.
            if (x < 0 || y < 0 || x >= static_cast<float>(withRing.width()) ||
                y >= static_cast<float>(withRing.height()))
                continue;
            ++looked;
            changed += !testing_support::near(withRing.atPoint(x, y), without.atPoint(x, y), 24);
        }
    }
    // Guards against an empty result: with the ring mostly off the picture, few points would be
    // compared and the next check would mean little. All 1681 samples count when the ring is well
    // inside.
    ASSERT_GT(looked, 400);
    // Allows just under 2 percent for stray differences: of 1681 samples, at most 32 may change.
    EXPECT_LT(changed, looked / 50) << "the ring draws over what it circles";
}

TEST(DoubleModeBeam, ReachesFromTheLandingToTheFish) {
    // The points are 264 apart and the scale is 2, so the beam is 132 long at scale 1. Rotation is
    // 0 straight up, positive to the right and negative to the left.
    EXPECT_DOUBLE_EQ(DoubleMode::beamScale({512, 30}, {512, 294}), 2.0);
    EXPECT_DOUBLE_EQ(DoubleMode::beamRotation({512, 30}, {512, 294}), 0.0);
    EXPECT_DOUBLE_EQ(DoubleMode::beamRotation({512, 30}, {700, 30}), 90.0);
    EXPECT_DOUBLE_EQ(DoubleMode::beamRotation({512, 30}, {300, 30}), -90.0);
}

TEST_F(SkillsTest, DoubleModeLocksTouchesDuringTheFlightThenPaysTwiceUntilItsCountdownEnds) {
    run(4.5f);  // the stage's mission panel has come and gone
    Fish* fish = spawnFish();
    ASSERT_NE(fish, nullptr);
    battle->startDoubleItem(fish);
    EXPECT_TRUE(battle->isTouchLocked());
    EXPECT_FALSE(battle->isDoubleActive());
    testing_support::Finger finger;
    finger.tap({512, 400});
    EXPECT_EQ(battle->getHoldTicks(), 0) << "ignored while the item flies";
    EXPECT_EQ(battle->getShuangbeiXiyinNode()->getChildrenCount(), 1u);
    // The checks at 1.9 s and 2.1 s bracket the end of the flight, when the lock is lifted and the
    // mode begins together.
    run(1.9f);
    EXPECT_FALSE(battle->isDoubleActive());
    run(0.2f);
    EXPECT_FALSE(battle->isTouchLocked());
    EXPECT_TRUE(battle->isDoubleActive());
    EXPECT_TRUE(battle->getCannon()->isVisible());
    EXPECT_EQ(battle->getShuangbeiTxNode()->getChildrenCount(), 1u);
    // The same touch that was ignored during the flight now counts a hold tick at once, which
    // shows that the lock is really gone.
    finger.down({512, 400});
    EXPECT_EQ(battle->getHoldTicks(), 1);
    finger.up();
    run(20);
    EXPECT_FALSE(battle->isDoubleActive());
    EXPECT_EQ(battle->getShuangbeiTxNode()->getChildrenCount(), 0u);
    EXPECT_EQ(battle->getShuangbeiXiyinNode()->getChildrenCount(), 0u);
}

}  // namespace
