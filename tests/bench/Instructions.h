// Counting instructions per frame: under `valgrind --tool=callgrind --instr-atstart=no`
// (scripts/bench) only the timed part of each frame is instrumented, so the count does
// not swing with the machine's load as times do. Outside valgrind the markers cost a few
// instructions and count nothing.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define REEF_BENCH_START_COUNTING() CALLGRIND_START_INSTRUMENTATION
#define REEF_BENCH_STOP_COUNTING() CALLGRIND_STOP_INSTRUMENTATION
#else
#define REEF_BENCH_START_COUNTING() ((void)0)
#define REEF_BENCH_STOP_COUNTING() ((void)0)
#endif

namespace bench {

/// Counts the instructions of its scope under callgrind (the timed part of one frame).
class CountedSection {
public:
    CountedSection() { REEF_BENCH_START_COUNTING(); }
    ~CountedSection() { REEF_BENCH_STOP_COUNTING(); }
    CountedSection(const CountedSection&) = delete;
    CountedSection& operator=(const CountedSection&) = delete;
};

/// With REEF_BENCH_ITERATIONS=N set, each benchmark runs N timed frames once, without the
/// runs that find an iteration count: instructions per frame are then the total over N.
inline void fixedIterationsFromEnvironment(benchmark::internal::Benchmark* benchmark) {
    if (const char* value = std::getenv("REEF_BENCH_ITERATIONS")) {
        const long iterations = std::strtol(value, nullptr, 10);
        if (iterations > 0)
            benchmark->Iterations(iterations);
    }
}

}  // namespace bench
