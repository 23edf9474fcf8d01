// The deterministic sine, cosine and arc tangent against libm's sinf, cosf and atan2f, on the
// angles a battle frame computes (aiming, bullet fans, fish turns): a few turns either way; and
// exp2, exp and pow against exp2f, expf and powf on what the easings and a scroll view's glide
// compute (2^(10 (t - 1)), e^(-rate dt), t to a rate, with t from 0 to 1).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "reef/base/DeterministicMath.h"

namespace {

// Runs one function per benchmark over a fixed table of 4096 inputs, so that a reef::math function
// and its libm peer get the same work. The tables are built before timing starts; each iteration
// walks a whole table and passes the sum of the results to DoNotOptimize, which keeps the calls
// from being dropped as unused. Items are iterations times table length, so the reported rate is
// function calls per second.
constexpr int kAngles = 4096;

// Steps evenly from -12 to just under 12 radians, about 1.9 turns each way: i = 0 gives -12, i =
// 2048 gives 0 and i = 4095 about 11.994.
std::vector<float> battleAngles() {
    std::vector<float> angles;
    for (int i = 0; i < kAngles; ++i) {
        angles.push_back(-12.0f + 24.0f * static_cast<float>(i) / kAngles);
    }
    return angles;
}

template <float (*F)(float)>
void unary(benchmark::State& state) {
    std::vector<float> angles = battleAngles();
    for (auto _ : state) {
        float sum = 0;
        for (float a : angles) {
            sum += F(a);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kAngles);
}

template <float (*F)(float, float)>
void binary(benchmark::State& state) {
    std::vector<float> angles = battleAngles();
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kAngles; ++i) {
            // The second index runs backwards, so i = 0 gives F(-372, about 203.9), and the two
            // arguments are never zero together.
            sum += F(angles[i] * 31.0f, angles[kAngles - 1 - i] * 17.0f);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kAngles);
}

std::vector<float> easingTimes() {
    std::vector<float> times;
    for (int i = 0; i < kAngles; ++i) {
        // i + 1 leaves out zero and ends at exactly 1.
        times.push_back(static_cast<float>(i + 1) / kAngles);
    }
    return times;
}

template <float (*F)(float)>
void exponent(benchmark::State& state) {
    std::vector<float> times = easingTimes();
    for (auto _ : state) {
        float sum = 0;
        for (float t : times) {
            // The exponents run from just above -10 up to 0, so exp2 yields about 1/1024 to 1.
            sum += F(10 * (t - 1));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kAngles);
}

template <float (*F)(float, float)>
void power(benchmark::State& state) {
    std::vector<float> times = easingTimes();
    const float rates[] = {2.0f, 2.5f, 3.0f, 0.5f};
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < kAngles; ++i) {
            // The mask cycles through the rates, so i = 5 takes 2.5; it fits only an array of
            // four.
            sum += F(times[i], rates[i & 3]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kAngles);
}

// std::sin is overloaded, while the template argument needs one float(float) function; the float
// parameter picks the float overload, as in the wrappers below.
float libmSin(float x) {
    return std::sin(x);
}
float libmCos(float x) {
    return std::cos(x);
}
float libmAtan2(float y, float x) {
    return std::atan2(y, x);
}
float libmExp2(float x) {
    return std::exp2(x);
}
float libmExp(float x) {
    return std::exp(x);
}
float libmPow(float x, float y) {
    return std::pow(x, y);
}

}  // namespace

BENCHMARK(unary<reef::math::sin>)->Name("DeterministicMath/sin");
BENCHMARK(unary<libmSin>)->Name("DeterministicMath/libm_sinf");
BENCHMARK(unary<reef::math::cos>)->Name("DeterministicMath/cos");
BENCHMARK(unary<libmCos>)->Name("DeterministicMath/libm_cosf");
BENCHMARK(binary<reef::math::atan2>)->Name("DeterministicMath/atan2");
BENCHMARK(binary<libmAtan2>)->Name("DeterministicMath/libm_atan2f");
BENCHMARK(unary<reef::math::sinDegrees>)->Name("DeterministicMath/sinDegrees");
BENCHMARK(exponent<reef::math::exp2>)->Name("DeterministicMath/exp2");
BENCHMARK(exponent<libmExp2>)->Name("DeterministicMath/libm_exp2f");
BENCHMARK(exponent<reef::math::exp>)->Name("DeterministicMath/exp");
BENCHMARK(exponent<libmExp>)->Name("DeterministicMath/libm_expf");
BENCHMARK(power<reef::math::pow>)->Name("DeterministicMath/pow");
BENCHMARK(power<libmPow>)->Name("DeterministicMath/libm_powf");
