/*
 * Checks the shared random generator: the range of its draws, its seeding from a replaceable clock
 * and its answer to a bound below 1. The generator and its clock are shared by the process, so
 * each test that needs a known sequence sets the clock and seeds again first.
 */
#include "App/Services/GameRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestSupport.h"

namespace {

class GameRandomTest : public ::testing::Test {
protected:
    // Removes the test's clock, so that later seeding does not repeat a fixed time.
    void TearDown() override { GameRandom::setClock(nullptr); }

    GameRandom* random() { return GameRandom::getSharedGameRandom(); }

    // Seeds from a fixed second and the given microseconds, then takes 20 draws. Equal
    // microseconds must give equal lists, and 20 draws below 1,000 make a chance match of two
    // different seeds negligible.
    std::vector<int> drawsAfterSeeding(int64_t microseconds) {
        GameRandom::setClock([microseconds] { return TimeOfDay{1700000000, microseconds}; });
        random()->srandom();
        std::vector<int> draws;
        for (int i = 0; i < 20; ++i)
            draws.push_back(random()->randomByRange(1000));
        return draws;
    }
};

TEST_F(GameRandomTest, ABoundOfOneAlwaysGivesZero) {
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(random()->randomByRange(1), 0);
}

TEST_F(GameRandomTest, DrawsStayInsideTheirRange) {
    // 50,000 draws miss the top of a bound of 1,000 with a chance of e^-50, not e^-5.
    for (int bound : {2, 3, 21, 1000}) {
        int largest = 0;
        for (int i = 0; i < 50000; ++i) {
            int value = random()->randomByRange(bound);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, bound);
            largest = std::max(largest, value);
        }
        EXPECT_EQ(largest, bound - 1) << bound;
    }
    int largest = 0;
    for (int i = 0; i < 50000; ++i) {
        int value = random()->random();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 9999);
        largest = std::max(largest, value);
    }
    // random() has 10,000 possible values, so reaching the very top is not demanded. Nine values
    // lie above 9990, and 50,000 even draws miss all of them with a chance of about e^-45.
    EXPECT_GT(largest, 9990);
}

TEST_F(GameRandomTest, TheSeedComesFromTheMicrosecondsOfTheClock) {
    EXPECT_EQ(drawsAfterSeeding(123456), drawsAfterSeeding(123456));
    EXPECT_NE(drawsAfterSeeding(123456), drawsAfterSeeding(123457));
    // The seconds play no part.
    GameRandom::setClock([] { return TimeOfDay{5, 42}; });
    random()->srandom();
    int first = random()->randomByRange(1000000);
    GameRandom::setClock([] { return TimeOfDay{99999, 42}; });
    random()->srandom();
    // The wide bound makes the match meaningful: two unrelated draws would agree about once in a
    // million.
    EXPECT_EQ(random()->randomByRange(1000000), first);
}

TEST_F(GameRandomTest, ABoundBelowOneIsLoggedAndGivesZero) {
    testing_support::LogCapture log;
    EXPECT_EQ(random()->randomByRange(0), 0);
    EXPECT_EQ(random()->randomByRange(-3), 0);
    EXPECT_EQ(log.count("is below 1"), 2u);
}

}  // namespace
