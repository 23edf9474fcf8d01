// A minute of stage 1 with a player who taps at fish: bullets are paid, fish are
// caught, catches are credited, and everything is gone after the battle.
#include <gtest/gtest.h>

#include <algorithm>

#include "BattleTest.h"
#include "reef/core/NotificationCenter.h"

namespace {

/// Books every change of the player's coins as spent or won.
class CoinBook : public reef::Ref {
public:
    explicit CoinBook(int coins) : last(coins) {}
    void changed(reef::Ref*) {
        int now = GameData::getSharedGameData()->getScore();
        if (now < last)
            spent += last - now;
        else
            won += now - last;
        if (now > last)
            ++catches;
        last = now;
    }
    int last;
    int spent = 0;
    int won = 0;
    int catches = 0;
};

using BattlePlayTest = BattleTest;

/// The first live fish well inside the screen, above the cannon strip.
const Fish* fishToShoot(GameLayer* battle) {
    for (Fish* fish : battle->getFishes()) {
        reef::Point at = fish->getParent()->convertToWorldSpace(fish->getPosition());
        if (at.x > 80 && at.x < 944 && at.y > 120 && at.y < 520)
            return fish;
    }
    return nullptr;
}

TEST_F(BattlePlayTest, AMinuteOfStageOnePaysBulletsAndCreditsCatches) {
    testing_support::LogCapture log;
    setCoins(5000);
    enterBattle("1");
    ASSERT_NE(battle, nullptr);
    reef::RefPtr<CoinBook> book = reef::RefPtr<CoinBook>::adopt(new CoinBook(5000));
    reef::NotificationCenter::getInstance()->addObserver(
        book.get(), reef::notificationSelector(&CoinBook::changed), "Game_Global_Score_Change",
        nullptr);

    testing_support::Finger finger;
    for (int halfSecond = 0; halfSecond < 120; ++halfSecond) {
        if (const Fish* fish = fishToShoot(battle))
            finger.tap(fish->getParent()->convertToWorldSpace(fish->getPosition()));
        run(0.5f);
    }
    reef::NotificationCenter::getInstance()->removeAllObservers(book.get());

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
