/*
 * Plays a running battle through simulated touches, direct handler calls and hand-driven ticks,
 * then reads the result back from the battle, its cannon, the profile and the recorded sounds and
 * log lines. GameLayerTest enters stage 1 before each test, and its cannon pointer is only good
 * while that battle lives. The stage tests at the end use the plain battle fixture, because they
 * choose which stage to enter and when.
 */
#include "Ui/Battle/GameLayer.h"

#include <gtest/gtest.h>

#include "BattleTest.h"
#include "Ui/Battle/ConfirmLayer.h"
#include "reef/audio/NullAudioBackend.h"
#include "reef/scene/TransitionFade.h"

namespace {

using testing_support::Finger;

class GameLayerTest : public BattleTest {
protected:
    // The base SetUp goes first, since it loads the tables and the profile the battle is built
    // from. A failed ASSERT here makes gtest skip the test body, so the tests can use battle and
    // cannon unchecked.
    void SetUp() override {
        BattleTest::SetUp();
        ASSERT_NE(enterBattle("1"), nullptr);
        cannon = battle->getCannon();
        ASSERT_NE(cannon, nullptr);
    }

    /// The rotation the cannon turns to when it aims at `point`.
    float rotationTo(reef::Point point) const {
        // Measured from the cannon body's position, so a test can tell which point the cannon last
        // aimed at by comparing rotations.
        return Cannon::rotationTowards(cannon->getCannonBody()->getPosition(), point);
    }

    // Gives 0 when the backend is not the recording one, so a test that expects a sound then fails
    // instead of crashing.
    static size_t effectsPlayed(const char* name) {
        auto* audio =
            dynamic_cast<reef::NullAudioBackend*>(reef::AudioEngine::getInstance()->getBackend());
        return audio ? audio->count("playEffect", name) : 0;
    }

    Cannon* cannon = nullptr;
};

TEST_F(GameLayerTest, BindsEveryMemberOfItsSceneFile) {
    EXPECT_NE(battle->getFishLayer(), nullptr);
    EXPECT_NE(battle->getFrontFishLayer(), nullptr);
    EXPECT_NE(battle->getCannonLayer(), nullptr);
    EXPECT_NE(battle->getCoinIcon(), nullptr);
    EXPECT_NE(battle->getBackground(), nullptr);
    EXPECT_NE(battle->getStageNameLabel(), nullptr);
    EXPECT_NE(battle->getExpBar(), nullptr);
    EXPECT_NE(battle->getCoinRecoverManager(), nullptr);
    EXPECT_NE(battle->getTimelinePlayer(), nullptr);
    EXPECT_EQ(battle->getCannon()->getParent(), battle->getCannonLayer());
    // The batch node sits one level down, in a layer of the battle, hence the two steps up.
    EXPECT_EQ(battle->getCommonBatchNode()->getParent()->getParent(), battle);
    for (reef::Node* place :
         {battle->getPauseButton(), battle->getRapidButton(), battle->getViolentButton()}) {
        ASSERT_NE(place, nullptr);
        EXPECT_NE(place->getChildByTag(1), nullptr) << "each skill button sits in its place";
    }
    EXPECT_EQ(battle->getStageNameLabel()->getString(), "第1关  浅海湾");
}

TEST_F(GameLayerTest, ATouchBelowTheCannonStripNeitherFiresNorHolds) {
    Finger finger;
    float before = cannon->getTargetRotation();
    finger.down({300, 59});
    EXPECT_EQ(battle->getHoldTicks(), 0);
    EXPECT_FALSE(cannon->isBusy());
    EXPECT_EQ(cannon->getTargetRotation(), before);
    finger.up();

    // The earlier touch left the count at 0, so the 1 comes from this touch alone.
    finger.down({300, 60});
    EXPECT_EQ(battle->getHoldTicks(), 1) << "y 60 already belongs to the battle";
    EXPECT_TRUE(cannon->isBusy());
}

// The strip matters only where a touch begins: one that began at y 300 still aims and fires after
// sliding to y 20.
TEST_F(GameLayerTest, AMovedTouchKeepsFiringBelowTheStrip) {
    Finger finger;
    finger.down({300, 300});
    finger.moveTo({200, 20});
    EXPECT_EQ(battle->getAimPoint(), reef::Point(200, 20));
    // The touch itself counts as 1, so eleven ticks bring the count to 12, the first at which a
    // held touch fires again and the cannon takes up the moved aim.
    for (int i = 0; i < 11; ++i)
        battle->checkAutoFire();
    EXPECT_EQ(battle->getHoldTicks(), 12);
    EXPECT_FLOAT_EQ(cannon->getTargetRotation(), rotationTo({200, 20}));
}

TEST_F(GameLayerTest, AHeldTouchFiresOnTicksTwelveFifteenAndEighteen) {
    Finger finger;
    finger.down({512, 400});
    ASSERT_EQ(battle->getHoldTicks(), 1);
    std::vector<int> fired;
    // Step s brings the count to s + 2, so eighteen steps cover counts 2 to 19. Counts 12, 15 and
    // 18 fall on steps 10, 13 and 16, with aims at x 500, 620 and 740. Every aim differs, so a
    // rotation left from an earlier shot does not match the current one.
    for (int step = 0; step < 18; ++step) {
        // A new aim each tick: the cannon turns to it only when the tick fires.
        reef::Point aim{100.0f + 40 * step, 300};
        finger.moveTo(aim);
        battle->checkAutoFire();
        if (cannon->getTargetRotation() == rotationTo(aim))
            fired.push_back(battle->getHoldTicks());
    }
    EXPECT_EQ(fired, (std::vector<int>{12, 15, 18}));
    finger.up();
    EXPECT_EQ(battle->getHoldTicks(), 0);
    battle->checkAutoFire();
    EXPECT_EQ(battle->getHoldTicks(), 0) << "no count without a touch";
}

TEST_F(GameLayerTest, WithTheUnlockHintTheFirstTouchOnlyLowersThePower) {
    setCoins(300);
    // The last cannon is still locked in a fresh profile, which brings up the hint. The ASSERT
    // below makes sure of it, as without the hint the first touch would simply fire.
    int last = static_cast<int>(profile()->getCannonInfos().size()) - 1;
    cannon->setCannonIndex(last);
    battle->updateCannon();
    ASSERT_TRUE(battle->getUnlockNode()->isVisible());

    Finger finger;
    finger.down({512, 400});
    EXPECT_FALSE(cannon->isBusy()) << "no shot";
    EXPECT_EQ(battle->getHoldTicks(), 0);
    EXPECT_LE(cannon->getCannonIndex(), profile()->getCannonInfoIndex());
    EXPECT_FALSE(battle->getUnlockNode()->isVisible());
    finger.up();

    finger.down({512, 400});
    EXPECT_TRUE(cannon->isBusy()) << "the next touch fires";
}

TEST_F(GameLayerTest, TouchesAreIgnoredWhileLocked) {
    battle->setTouchLocked(true);
    Finger finger;
    finger.down({512, 400});
    EXPECT_FALSE(cannon->isBusy());
    EXPECT_EQ(battle->getHoldTicks(), 0);
}

struct PowerCase {
    // Becomes part of the test's name through the lambda at the end of the suite, so it must be
    // unique and hold only letters, digits and underscores.
    const char* name;
    int unlocked;    // highest unlocked cannon
    int startIndex;  // the cannon in use
    int coins;
    bool plus;     // + or −
    int expected;  // the cannon in use afterwards
};

class PowerButtons : public GameLayerTest, public testing::WithParamInterface<PowerCase> {};

// Powers of the shipped ladder: 1 2 5 10 20 50 100 200 500 1000 (indices 0 to 9).
TEST_P(PowerButtons, ChangeTheCannonWithTheirWrappingRules) {
    const PowerCase& c = GetParam();
    // The index can only be raised here, so a case cannot ask for fewer unlocked cannons than a
    // fresh profile has.
    while (profile()->getCannonInfoIndex() < c.unlocked)
        profile()->upCannonInfoIndex();
    setCoins(c.coins);
    // Sets the index directly, past the button rules, so a case can start on a locked cannon.
    cannon->setCannonIndex(c.startIndex);
    cannon->updateCcb();
    if (c.plus)
        battle->addCannonSize(nullptr);
    else
        battle->reduceCannonSize(nullptr);
    EXPECT_EQ(cannon->getCannonIndex(), c.expected);
    EXPECT_EQ(cannon->getPower(), profile()->getCannonInfos()[c.expected].multiply_power);
    EXPECT_EQ(battle->getUnlockNode()->isVisible(), c.expected > c.unlocked);
    EXPECT_EQ(effectsPlayed("audio_weaponchange.mp3"), 1u);
}

// With 2000 coins, 1 × 1400 = 1400 does not exceed them but 2 × 1400 = 2800 does, so + lands on
// index 1. With 14001 the unlocked power 10 needs 14000 and is covered, so + stops at index 3. For
// − from index 2 the cannon below has power 2: 2801 coins are over 2800 and jump to index 9, while
// exactly 2800 steps down to 1. From the locked index 6 even a million coins only step down.
INSTANTIATE_TEST_SUITE_P(
    Cases, PowerButtons,
    testing::Values(
        // + on the last cannon: the first whose power × 1400 exceeds the coins.
        PowerCase{"PlusOnLastWithFewCoins", 3, 9, 2000, true, 1},
        PowerCase{"PlusOnLastWithNoCoins", 3, 9, 0, true, 0},
        // ... or the unlocked one when the coins cover it 1400 times.
        PowerCase{"PlusOnLastWithManyCoins", 3, 9, 14001, true, 3},
        PowerCase{"PlusStepsUp", 3, 1, 100, true, 2},
        PowerCase{"PlusStepsIntoTheLocked", 3, 3, 100, true, 4},
        // − above the first unlocked cannon with coins over 1400 × the cannon below: the last.
        PowerCase{"MinusWhenRichJumpsToTheLast", 3, 2, 2801, false, 9},
        PowerCase{"MinusAtTheBoundaryStepsDown", 3, 2, 2800, false, 1},
        PowerCase{"MinusOnTheFirstWrapsToTheLast", 3, 0, 100, false, 9},
        PowerCase{"MinusOnALockedCannonStepsDown", 3, 6, 1000000, false, 5}),
    [](const testing::TestParamInfo<PowerCase>& param) { return std::string(param.param.name); });

TEST_F(GameLayerTest, PowerButtonsAreLockedInDoubleMode) {
    battle->setDoubleActive(true);
    int before = cannon->getCannonIndex();
    battle->addCannonSize(nullptr);
    battle->reduceCannonSize(nullptr);
    EXPECT_EQ(cannon->getCannonIndex(), before);
    // Both presses still make their sound, although the lock refuses the change.
    EXPECT_EQ(effectsPlayed("audio_weaponchange.mp3"), 2u);
}

TEST_F(GameLayerTest, ChangingThePowerRestoresEveryFishsArmor) {
    // Without a live fish both loops below would run over nothing and the test would pass without
    // checking anything.
    ASSERT_NE(spawnFish(), nullptr);
    for (Fish* fish : battle->getFishes())
        fish->setArmor(-5);
    battle->addCannonSize(nullptr);
    for (Fish* fish : battle->getFishes())
        EXPECT_EQ(fish->getArmor(), fish->getFishInfo()->armor);
}

TEST_F(GameLayerTest, TheBackKeyAsksOnceAndOnlyClicksWhileAsking) {
    battle->keyBackClicked();
    ConfirmLayer* dialog = battle->getConfirmLayer();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getType(), ConfirmLeaveUnfinishedMission)
        << "stage 1 is the frontier and its second mission is open";
    // The second press finds the question open: it keeps the same dialog and adds only its sound,
    // which makes two in all.
    battle->keyBackClicked();
    EXPECT_EQ(battle->getConfirmLayer(), dialog);
    EXPECT_EQ(effectsPlayed("audio_weaponchange.mp3"), 2u);
}

TEST_F(GameLayerTest, LeavingFadesToTheTitleAndDropsTheBattle) {
    testing_support::LogCapture log;
    battle->exitGameLayerSelect(0);
    testing_support::stepFrames(2);
    // Two frames in, the fade is the running scene and has not finished. The half second after it
    // is long enough for the fade to end and the old battle to be freed.
    EXPECT_NE(dynamic_cast<reef::TransitionFade*>(director->getRunningScene()), nullptr);
    run(0.5f);
    // The battle is gone by now, so the pointer is cleared and leaveBattle in TearDown returns at
    // once.
    battle = nullptr;
    EXPECT_EQ(log.count("~GameLayer"), 1u);
}

using GameLayerStages = BattleTest;

TEST_F(GameLayerStages, TheFirstEntryOfStageTwoIsSentOnce) {
    // Opened before the first entry so that it covers both. The profile remembers the event
    // between the two battles, so the second entry adds no line.
    testing_support::LogCapture log;
    enterBattle("2");
    leaveBattle();
    enterBattle("2");
    EXPECT_EQ(log.count("um610level2"), 1u);
    EXPECT_TRUE(profile()->isOnceEventSent(GameData::OnceEvent::Level2));
}

TEST_F(GameLayerStages, TheStageChoosesItsBackground) {
    enterBattle("3");
    reef::Texture2D* shown = battle->getBackground()->getTexture();
    // A missing texture must fail here, or a null from the cache would equal a null from the
    // sprite below.
    ASSERT_NE(shown, nullptr);
    // Comparing pointers is enough, since the cache holds the loaded texture under its file name.
    EXPECT_EQ(shown, reef::TextureCache::getInstance()->textureForKey("bg03.jpg"));
}

}  // namespace
