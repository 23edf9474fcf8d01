/*
 * Checks the player's profile: coins, cannons, levels, once-only events and the coin recovery,
 * along with what survives a restart. Each test starts with an empty store and may write keys into
 * it before the first call of profile(), which builds the profile from the store and the cannon
 * table. Later writes to the store need resetSharedGameData or restart() before the profile sees
 * them. The recovery tests also fix the random generator, since the limits that switch recovery on
 * and off are drawn at random.
 */
#include "Data/GameData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <climits>
#include <functional>

#include "App/Services/GameRandom.h"
#include "DataTest.h"
#include "reef/analytics/Analytics.h"
#include "reef/base/Ref.h"
#include "reef/core/NotificationCenter.h"

namespace {

// Powers of cannons 0 to 5: below the recovery's floor, its three bands, and the top.
const char* kCannons =
    "id,multiply_power,unlock_cost,MAX_PROCTECT,MIN_PROTECT,cannon_model\n"
    "1,10,0,100,50,c1.ccbi\n"
    "2,20,200,200,60,c2.ccbi\n"
    "3,50,1000,400,80,c3.ccbi\n"
    "4,100,3000,800,100,c4.ccbi\n"
    "5,500,8000,1500,120,c5.ccbi\n"
    "6,1000,20000,3000,150,c6.ccbi\n";

class ProfileTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The table must be there before the profile is first asked for, because the profile takes
        // its cannon list from it when it is built.
        loadTable(CannonInfo::kTableName, kCannons);
        setNetTime(beijingTime(kSomeDay, 12));
    }

    /// How many analytics events with this id were recorded.
    size_t eventCount(const std::string& id) {
        size_t count = 0;
        for (const auto& line : folder->analyticsLines()) {
            // One JSON record a line. A record without one of these fields reads as null there and
            // simply does not match.
            auto record = nlohmann::json::parse(line);
            if (record["kind"] == "event" && record["id"] == id)
                ++count;
        }
        return count;
    }
};

// Derived from Ref because the notification centre calls its observers through a member of a Ref.
// It counts the posts and ignores what they carry.
class ScoreObserver : public reef::Ref {
public:
    void onScoreChange(reef::Ref*) { ++calls; }
    int calls = 0;
};

TEST_F(ProfileTest, AFreshProfileStartsTheGame) {
    GameData* data = profile();
    EXPECT_EQ(data->getScore(), 400);
    // The 400 coins are a default of the profile, not a stored value.
    EXPECT_FALSE(store()->hasKey("m_score"));  // not written until the first change
    EXPECT_EQ(data->getCurretStageId(), 1);
    EXPECT_EQ(data->getQuest1Number(), 0);
    EXPECT_EQ(data->getQuest2Number(), 0);
    EXPECT_FALSE(data->isFinishStage());
    EXPECT_EQ(data->getStageCount(), 0);
    EXPECT_EQ(data->getLevel(), 1);
    EXPECT_EQ(data->getExp(), 0);
    EXPECT_EQ(data->getCannonInfoIndex(), 0);
    EXPECT_EQ(data->getCannonInfos().size(), 6u);
    EXPECT_TRUE(data->isFirstBoss());
    EXPECT_TRUE(data->isFirstScore());
    EXPECT_FALSE(data->isJisuUse());
    EXPECT_FALSE(data->isDingpingUse());
    EXPECT_FALSE(data->isKuangbaoUse());
    EXPECT_FALSE(data->isCoinResent());
    EXPECT_EQ(data->getHourRewardsIndex(), -1);
    EXPECT_EQ(data->getCheckIndex(), 0);  // the first check-in day began
    EXPECT_FALSE(data->isGetCheckReward());
    for (auto event :
         {GameData::OnceEvent::Jinru, GameData::OnceEvent::Kaishi, GameData::OnceEvent::Jinbi,
          GameData::OnceEvent::Lingqu, GameData::OnceEvent::Fire20, GameData::OnceEvent::Level2}) {
        EXPECT_FALSE(data->isOnceEventSent(event));
    }
}

TEST_F(ProfileTest, ChangeScoreRefusesToGoBelowZero) {
    struct Case {
        int delta;
        bool accepted;
        int coins;
    };
    // All start from 400: taking 400 leaves exactly 0 and is allowed, taking 401 is refused. A
    // change of 0 counts as accepted and is stored.
    const Case cases[] = {
        {-500, false, 400}, {-401, false, 400}, {-400, true, 0}, {100, true, 500}, {0, true, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.delta);
        // Removes the coins of the case before and drops the profile that remembers them, so each
        // case begins with the default again.
        store()->removeKey("m_score");
        GameData::resetSharedGameData();
        EXPECT_EQ(profile()->changeScore(c.delta), c.accepted);
        EXPECT_EQ(profile()->getScore(), c.coins);
        EXPECT_EQ(store()->hasKey("m_score"), c.accepted);
    }
}

TEST_F(ProfileTest, ChangeScoreStoresPostsAndReports) {
    auto* observer = new ScoreObserver();
    reef::NotificationCenter::getInstance()->addObserver(
        observer, reef::notificationSelector(&ScoreObserver::onScoreChange),
        "Game_Global_Score_Change", nullptr);

    EXPECT_TRUE(profile()->changeScore(100));
    // A refused change must do nothing at all, so the observer still counts one call and the coins
    // stay at 500.
    EXPECT_FALSE(profile()->changeScore(-1000));
    EXPECT_EQ(observer->calls, 1);
    EXPECT_EQ(reef::Analytics::getInstance()->getUserLevel(), "coin500");
    EXPECT_EQ(restart()->getScore(), 500);

    // Taken off the centre before the release, so no later post can reach a deleted object.
    reef::NotificationCenter::getInstance()->removeAllObservers(observer);
    observer->release();
}

TEST_F(ProfileTest, ChangeScoreKeepsTheLargestPurseInsteadOfOverflowing) {
    // Only 5 below the largest int, so a plain sum with 100 would overflow. The change is still
    // accepted and the coins stop at INT_MAX.
    store()->setIntegerForKey("m_score", INT_MAX - 5);
    EXPECT_TRUE(profile()->changeScore(100));
    EXPECT_EQ(profile()->getScore(), INT_MAX);
}

TEST_F(ProfileTest, JinbiIsSentOnceWhenCoinsPass1999AcrossRestarts) {
    // One coin brings 1999, which is not enough. The next brings 2000 and sends the event.
    store()->setIntegerForKey("m_score", 1998);
    profile()->changeScore(1);
    EXPECT_EQ(eventCount("jinbi"), 0u);

    testing_support::LogCapture log;
    profile()->changeScore(1);
    EXPECT_TRUE(log.contains("umJinbi"));
    profile()->changeScore(10);
    EXPECT_EQ(eventCount("jinbi"), 1u);

    // From 2010 down to 1010 and up to 6010 the coins pass the limit a second time, in a new run
    // of the game. The stored flag keeps the event from going out again.
    restart()->changeScore(-1000);
    profile()->changeScore(5000);
    EXPECT_EQ(eventCount("jinbi"), 1u);
    EXPECT_TRUE(store()->getBoolForKey("umJinbi"));
}

TEST_F(ProfileTest, Fire20IsSentOnceWhenTheFourthCannonUnlocksAcrossRestarts) {
    // Indexes count from 0: the first step reaches index 2, the third cannon, and the second step
    // reaches index 3, the fourth.
    store()->setIntegerForKey("cannonInfoIndex", 1);
    profile()->upCannonInfoIndex();
    EXPECT_EQ(eventCount("um610fire20"), 0u);
    profile()->upCannonInfoIndex();
    EXPECT_EQ(profile()->getCannonInfoIndex(), 3);
    EXPECT_EQ(eventCount("um610fire20"), 1u);

    GameData* restarted = restart();
    EXPECT_EQ(restarted->getCannonInfoIndex(), 3);
    restarted->upCannonInfoIndex();
    EXPECT_EQ(eventCount("um610fire20"), 1u);

    // Even if the index went back (say, a table change), the event stays sent.
    store()->setIntegerForKey("cannonInfoIndex", 2);
    restart()->upCannonInfoIndex();
    EXPECT_EQ(eventCount("um610fire20"), 1u);
}

TEST_F(ProfileTest, JinruIsSentOnFirstLaunchOnly) {
    testing_support::LogCapture log;
    // The result tells whether this call sent the event, so later calls give false, also after a
    // restart.
    EXPECT_TRUE(profile()->sendOnceEvent(GameData::OnceEvent::Jinru));
    EXPECT_TRUE(log.contains("jinru"));
    EXPECT_FALSE(profile()->sendOnceEvent(GameData::OnceEvent::Jinru));
    EXPECT_FALSE(restart()->sendOnceEvent(GameData::OnceEvent::Jinru));
    EXPECT_TRUE(profile()->isOnceEventSent(GameData::OnceEvent::Jinru));
    EXPECT_TRUE(store()->getBoolForKey("umJinru"));
    EXPECT_EQ(eventCount("jinru"), 1u);
}

TEST_F(ProfileTest, EachOnceEventHasItsKeyAndEventId) {
    struct Case {
        GameData::OnceEvent event;
        const char* key;
        const char* eventId;
    };
    // The stored key and the event id are separate names and need not agree, as umLingqu and
    // zhengdian show. Changing a key would send its event again to players who already have the
    // old one.
    const Case cases[] = {
        {GameData::OnceEvent::Jinru, "umJinru", "jinru"},
        {GameData::OnceEvent::Kaishi, "umKaishi", "kaishi"},
        {GameData::OnceEvent::Jinbi, "umJinbi", "jinbi"},
        {GameData::OnceEvent::Lingqu, "umLingqu", "zhengdian"},
        {GameData::OnceEvent::Fire20, "um610fire20", "um610fire20"},
        {GameData::OnceEvent::Level2, "um610level2", "um610level2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(store()->getBoolForKey(c.key));
        EXPECT_TRUE(profile()->sendOnceEvent(c.event));
        EXPECT_TRUE(store()->getBoolForKey(c.key));
        EXPECT_EQ(eventCount(c.eventId), 1u);
    }
    GameData* restarted = restart();
    // Checked only after all were sent, so it also shows that the flags do not overwrite each
    // other.
    for (const auto& c : cases)
        EXPECT_TRUE(restarted->isOnceEventSent(c.event)) << c.key;
}

TEST_F(ProfileTest, UpdateLevelGainsOneLevelAboveTheThreshold) {
    struct Case {
        int level;
        int exp;
        int expectedLevel;
        int expectedExp;
    };
    // The limit is 100 times the level and must be exceeded: at level 2, 201 rises and 200 does
    // not. A rise sets the experience to 0, so 350 at level 1 gives level 2 and the surplus is
    // dropped, not carried on to a further level.
    const Case cases[] = {
        {2, 201, 3, 0}, {2, 200, 2, 200}, {1, 101, 2, 0}, {1, 350, 2, 0}, {1, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.exp);
        store()->setIntegerForKey("level", c.level);
        store()->setIntegerForKey("exp", 0);
        // The profile keeps its own copy of level and experience, so it is dropped for the values
        // just stored to count.
        GameData::resetSharedGameData();
        profile()->addExp(c.exp);
        profile()->updateLevel();
        EXPECT_EQ(profile()->getLevel(), c.expectedLevel);
        EXPECT_EQ(profile()->getExp(), c.expectedExp);
        EXPECT_EQ(store()->getIntegerForKey("level"), c.expectedLevel);
        EXPECT_EQ(store()->getIntegerForKey("exp"), c.expectedExp);
    }
}

TEST_F(ProfileTest, TheLastCannonStaysTheLast) {
    // Index 5 is the last of the six rows. Going up from it changes nothing and leaves a line in
    // the log.
    store()->setIntegerForKey("cannonInfoIndex", 5);
    testing_support::LogCapture log;
    profile()->upCannonInfoIndex();
    EXPECT_EQ(profile()->getCannonInfoIndex(), 5);
    EXPECT_EQ(store()->getIntegerForKey("cannonInfoIndex"), 5);
    EXPECT_TRUE(log.contains("is the last one"));
}

TEST_F(ProfileTest, AStoredCannonIndexOutsideTheListIsBroughtInside) {
    struct Case {
        int stored;
        int used;
    };
    // One index past the end and one below zero: 9 becomes 5, the last cannon, and -2 becomes 0.
    for (const Case c : {Case{9, 5}, Case{-2, 0}}) {
        store()->setIntegerForKey("cannonInfoIndex", c.stored);
        GameData::resetSharedGameData();
        testing_support::LogCapture log;
        EXPECT_EQ(profile()->getCannonInfoIndex(), c.used);
        EXPECT_TRUE(log.contains("is outside the 6 cannons"));
        EXPECT_EQ(store()->getIntegerForKey("cannonInfoIndex"), c.stored);  // not rewritten
    }
}

TEST_F(ProfileTest, WithoutCannonTableTheRecoveryStaysOff) {
    // Drops the table loaded by SetUp before any profile exists, so the profile is built without
    // cannons.
    Table::resetSharedTable();
    testing_support::LogCapture log;
    EXPECT_TRUE(profile()->getCannonInfos().empty());
    EXPECT_TRUE(log.contains("gives no cannons"));
    // Without a cannon there is no power to choose a limit by. Even this loss must neither start
    // the recovery nor read past the empty list.
    profile()->updateResent(-100000);
    EXPECT_FALSE(profile()->isCoinResent());
}

TEST_F(ProfileTest, EveryChangeIsStoredForTheNextStart) {
    struct Case {
        const char* what;
        std::function<void(GameData*)> change;
        std::function<bool(GameData*)> changed;
    };
    // Each change leaves a value that a fresh profile does not have, so a setting that was not
    // stored is noticed after the restart.
    const Case cases[] = {
        {"stage", [](GameData* d) { d->increaceCurretStageId(); },
         [](GameData* d) { return d->getCurretStageId() == 2; }},
        {"quest1", [](GameData* d) { d->setQuest1Number(7); },
         [](GameData* d) { return d->getQuest1Number() == 7; }},
        {"quest2", [](GameData* d) { d->setQuest2Number(3); },
         [](GameData* d) { return d->getQuest2Number() == 3; }},
        {"finish", [](GameData* d) { d->setFinishStage(true); },
         [](GameData* d) { return d->isFinishStage(); }},
        {"boss", [](GameData* d) { d->setFirstBoss(false); },
         [](GameData* d) { return !d->isFirstBoss(); }},
        {"score", [](GameData* d) { d->setFirstScore(false); },
         [](GameData* d) { return !d->isFirstScore(); }},
        {"jisu", [](GameData* d) { d->setJisuUse(true); },
         [](GameData* d) { return d->isJisuUse(); }},
        {"dingping", [](GameData* d) { d->setDingpingUse(true); },
         [](GameData* d) { return d->isDingpingUse(); }},
        {"kuangbao", [](GameData* d) { d->setKuangbaoUse(true); },
         [](GameData* d) { return d->isKuangbaoUse(); }},
        {"check-in", [](GameData* d) { d->setGetCheckReward(true); },
         [](GameData* d) { return d->isGetCheckReward(); }},
        {"hourly", [](GameData* d) { d->setHourRewardsIndex(2); },
         [](GameData* d) { return d->getHourRewardsIndex() == 2; }},
        {"cannon", [](GameData* d) { d->upCannonInfoIndex(); },
         [](GameData* d) { return d->getCannonInfoIndex() == 1; }},
    };
    // All changes are made before the single restart, so two settings that shared a key would be
    // found out too.
    for (const auto& c : cases)
        c.change(profile());
    GameData* restarted = restart();
    for (const auto& c : cases)
        EXPECT_TRUE(c.changed(restarted)) << c.what;
}

class CoinRecoveryTest : public ProfileTest {
protected:
    /// A profile whose best cannon has the power of row `index`, its generator seeded anew.
    GameData* profileWithCannon(int index, int64_t seed) {
        // The steps depend on their order: the index must be stored and the generator seeded
        // before the profile is dropped, because the new profile reads the one and draws its first
        // limit from the other.
        store()->setIntegerForKey("cannonInfoIndex", index);
        GameRandom::setClock([seed] { return TimeOfDay{0, seed}; });
        GameRandom::getSharedGameRandom()->srandom();
        GameData::resetSharedGameData();
        return profile();
    }
    void TearDown() override {
        // Removes the fixed clock, which is shared by the whole process and would otherwise reach
        // the tests that follow.
        GameRandom::setClock(nullptr);
        ProfileTest::TearDown();
    }
};

TEST_F(CoinRecoveryTest, APowerBelow20NeverChangesState) {
    GameData* data = profileWithCannon(0, 1);
    // Many small losses and then a huge one, so neither their number nor their sum starts the
    // recovery at power 10.
    for (int i = 0; i < 1000; ++i)
        data->updateResent(-1);
    data->updateResent(-100000);
    EXPECT_FALSE(data->isCoinResent());
}

TEST_F(CoinRecoveryTest, ThresholdsFollowThePowerOfTheBestCannon) {
    struct Case {
        int cannonIndex;
        int startBound;  // of the loss that starts recovery
        int endBound;    // of the gain that ends it
    };
    // The bounds change with the power: 20 and 50 share the first pair, 100 and 500 the second,
    // and 1000 has the third. The limits are drawn from 0 up to, but not including, the bound.
    const Case cases[] = {
        {1, 100, 100}, {2, 100, 100}, {3, 300, 200}, {4, 300, 200}, {5, 600, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cannonIndex);
        int largestStart = 0;
        int largestEnd = 0;
        // The seeds are fixed, so every run tests the same sixty draws for a cannon.
        for (int64_t seed = 1; seed <= 60; ++seed) {
            GameData* data = profileWithCannon(c.cannonIndex, seed * 7919);
            int startLimit = data->getResentLimit();
            ASSERT_GE(startLimit, 0);
            ASSERT_LT(startLimit, c.startBound);
            largestStart = std::max(largestStart, startLimit);

            // Goes to one coin short of the limit and then over it. With a limit of 40, a loss of
            // 39 leaves the recovery off and one more coin starts it. A limit of 0 skips this
            // step, since -(0 - 1) would be a gain.
            if (startLimit > 0) {
                data->updateResent(-(startLimit - 1));
                ASSERT_FALSE(data->isCoinResent());
            }
            data->updateResent(-1);
            ASSERT_TRUE(data->isCoinResent());
            // Starting the recovery draws a new limit, now for the gain that ends it, and the
            // balance counts from zero again. With a limit of 25, a gain of 24 keeps it on and one
            // more coin ends it.
            int endLimit = data->getResentLimit();
            ASSERT_LT(endLimit, c.endBound);
            largestEnd = std::max(largestEnd, endLimit);

            if (endLimit > 0) {
                data->updateResent(endLimit - 1);
                ASSERT_TRUE(data->isCoinResent());
                data->updateResent(1);
            } else {
                // With a limit of 0 the balance is there already, but the state changes only
                // inside updateResent, so a change of 0 is passed to make it look.
                data->updateResent(0);
            }
            ASSERT_FALSE(data->isCoinResent());
            ASSERT_LT(data->getResentLimit(), c.startBound);
        }
        // Sixty draws reach well into each range, so no smaller bound is in use.
        EXPECT_GT(largestStart, c.startBound / 2);
        EXPECT_GT(largestEnd, c.endBound / 2);
    }
}

TEST_F(CoinRecoveryTest, RestartsOff) {
    GameData* data = profileWithCannon(3, 5);
    // Power 100 draws its limit below 300, so a loss of 1000 starts the recovery whatever was
    // drawn.
    data->updateResent(-1000);
    ASSERT_TRUE(data->isCoinResent());
    data->resetResent();
    EXPECT_FALSE(data->isCoinResent());
    // Started once more so that the restart has something to forget: a running recovery is not
    // carried over to the next start.
    data->updateResent(-1000);
    ASSERT_TRUE(data->isCoinResent());
    EXPECT_FALSE(restart()->isCoinResent());
}

}  // namespace
