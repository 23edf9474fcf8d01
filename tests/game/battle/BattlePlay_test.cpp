// A minute of stage 1 with a player who taps at fish: bullets are paid, fish are
// caught, catches are credited, and everything is gone after the battle.
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleTest.h"
#include "Ui/Toolkit/CcbMenuFather.h"

namespace {

using BattlePlayTest = BattleTest;

/// The first live fish in the open water: above the cannon tip, below the mission tips, clear
/// of the side buttons (a tap there would open a panel).
const Fish* fishToShoot(GameLayer* battle) {
    for (Fish* fish : battle->getFishes()) {
        reef::Point at = fish->getParent()->convertToWorldSpace(fish->getPosition());
        if (at.x > 180 && at.x < 880 && at.y > 200 && at.y < 430)
            return fish;
    }
    return nullptr;
}

TEST_F(BattlePlayTest, AMinuteOfStageOnePaysBulletsAndCreditsCatches) {
    testing_support::LogCapture log;
    setCoins(5000);
    enterBattle("1");
    ASSERT_NE(battle, nullptr);
    reef::RefPtr<CoinBook> book = CoinBook::open();

    testing_support::Finger finger;
    for (int halfSecond = 0; halfSecond < 120; ++halfSecond) {
        if (const Fish* fish = fishToShoot(battle))
            finger.tap(fish->getParent()->convertToWorldSpace(fish->getPosition()));
        run(0.5f);
    }
    book->close();

    auto bullets = std::count(log.lines().begin(), log.lines().end(), "~Bullet");
    EXPECT_GT(bullets, 30);
    EXPECT_GT(book->spent, 30) << "every bullet is paid";
    EXPECT_GT(book->catches, 5) << "fish were caught";
    EXPECT_GT(book->won, 0) << "and credited";
    EXPECT_EQ(profile()->getScore(), 5000 - book->spent + book->won);

    leaveBattle();
    EXPECT_EQ(log.count("~GameLayer"), 1u);
    auto lines = [&](const char* text) {
        return std::count(log.lines().begin(), log.lines().end(), text);
    };
    EXPECT_GT(lines("Fish"), 0);
    EXPECT_EQ(lines("Fish"), lines("~Fish")) << "every fish is freed with the battle";
    EXPECT_EQ(lines("Bullet"), lines("~Bullet"));
}

}  // namespace

namespace {

/// Where `fish` is on the screen.
reef::Point screenPoint(const Fish* fish) {
    return fish->getParent()->convertToWorldSpace(fish->getPosition());
}

bool onScreen(reef::Point at) {
    return at.x > 110 && at.x < 900 && at.y > 170 && at.y < 460;
}

TEST_F(BattlePlayTest, SkillsAndACaughtCannonFishBringDoubleModeAndTheCoinsAddUp) {
    setCoins(20000);
    enterBattle("1");
    ASSERT_NE(battle, nullptr);
    run(4.5f);  // the stage's mission panel has come and gone
    reef::RefPtr<CoinBook> book = CoinBook::open();
    for (reef::Node* place :
         {battle->getPauseButton(), battle->getRapidButton(), battle->getViolentButton()})
        battle->ccbMenuClick(dynamic_cast<CcbMenuFather*>(place->getChildByTag(1)));
    EXPECT_TRUE(battle->isPauseActive() && battle->isRapidActive() && battle->isViolentActive());

    // A cannon fish that any net catches.
    FishInfo* cannonFish = battle->getStageInfo().cannonFishes.at(0);
    cannonFish->armor = 0;
    cannonFish->rate = 1000;
    testing_support::Finger finger;
    bool started = false;
    for (int tick = 0; tick < 360 && !started; ++tick) {
        if (battle->getFishNumber(cannonFish) == 0)
            battle->createFish(cannonFish);
        for (Fish* fish : battle->getFishes()) {
            if (fish->getFishInfo() == cannonFish && onScreen(screenPoint(fish))) {
                finger.tap(screenPoint(fish));
                break;
            }
        }
        run(0.25f);
        started = battle->isTouchLocked() || battle->isDoubleActive();
    }
    ASSERT_TRUE(started) << "the cannon fish was caught";
    run(2.1f);
    EXPECT_TRUE(battle->isDoubleActive());
    run(21);
    EXPECT_FALSE(battle->isDoubleActive());
    run(3);  // the last nets and coins settle
    book->close();
    EXPECT_GT(book->spent, 0);
    EXPECT_GT(book->won, 0);
    EXPECT_EQ(profile()->getScore(), 20000 - book->spent + book->won);
}

}  // namespace
