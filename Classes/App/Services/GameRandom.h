// The process-wide random source of the game, over the C library's 48-bit
// generator (srand48 / lrand48). Rendering thread only.
#pragma once

#include <cstdint>
#include <functional>

/// A moment of the day as the C library's gettimeofday gives it.
struct TimeOfDay {
    int64_t seconds = 0;
    int64_t microseconds = 0;
};

class GameRandom {
public:
    /// Where srandom() reads the time of day; the system clock when empty.
    using Clock = std::function<TimeOfDay()>;

    /// The singleton, created and seeded on the first call.
    static GameRandom* getSharedGameRandom();
    /// Installs the clock behind the seed: the headless host and tests make runs repeatable
    /// with it. Takes effect at the next srandom() (or at creation).
    static void setClock(Clock clock);

    /// 0 to 9999.
    int random();
    /// 0 to n - 1; a bound below 1 is a caller's mistake: it is logged and gives 0.
    int randomByRange(int n);
    /// Seeds the generator with the microseconds part of the current time of day.
    void srandom();

private:
    GameRandom();
};
