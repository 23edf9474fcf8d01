/*
 * Draws the game's random numbers from lrand48, whose state is shared by the whole process. The
 * first getSharedGameRandom call seeds it through srandom, so a clock that is to fix the sequence
 * from the start must be installed before that call.
 */
#include "App/Services/GameRandom.h"

#include <sys/time.h>

#include <cstdlib>
#include <utility>

#include "reef/base/Log.h"

namespace {

GameRandom::Clock& installedClock() {
    static GameRandom::Clock clock;
    return clock;
}

TimeOfDay systemTimeOfDay() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return {now.tv_sec, now.tv_usec};
}

}  // namespace

GameRandom* GameRandom::getSharedGameRandom() {
    static GameRandom* instance = new GameRandom();  // lives until the process ends
    return instance;
}

void GameRandom::setClock(Clock clock) {
    installedClock() = std::move(clock);
}

GameRandom::GameRandom() {
    srandom();
}

int GameRandom::random() {
    return static_cast<int>(lrand48() % 10000);
}

int GameRandom::randomByRange(int n) {
    if (n < 1) {
        reef::log("GameRandom::randomByRange: bound %d is below 1; returning 0", n);
        return 0;
    }
    return static_cast<int>(lrand48() % n);
}

void GameRandom::srandom() {
    TimeOfDay now = installedClock() ? installedClock()() : systemTimeOfDay();
    // Seconds do not reach the seed: two times with equal microseconds start the same sequence.
    srand48(static_cast<long>(now.microseconds));
}
