/*
 * Runs a buffer through low-pass, high-pass and echo in place, each stage reading what the last
 * one left, so the echo repeats the filtered sound. The buffer is never grown: echoTail tells how
 * much room the repeats need, and whatever would fall beyond the end is lost.
 */
#include "Processing.h"

#include <array>
#include <cmath>
#include <numbers>

#include "Pcm.h"

namespace sfxgen {

namespace {

constexpr double kEchoFloor = 1e-3;  // -60 dB

double onePoleCoefficient(double cutoff) {
    // The share of the remaining distance that the filter covers per sample: about 0.133 at 1000
    // Hz.
    return 1 - std::exp(-2 * std::numbers::pi * cutoff / kSampleRate);
}

double cutoffAt(const Filter& filter, double seconds) {
    if (filter.to <= 0) {
        return filter.cutoff;
    }
    double progress = std::min(seconds / filter.time, 1.0);
    // Glides by equal ratios, as pitch is heard: from 400 to 1600 Hz it passes 800 halfway.
    return filter.cutoff * std::pow(filter.to / filter.cutoff, progress);
}

enum class Pass { Low, High };

void applyFilter(const Filter& filter, Pass pass, std::vector<float>& samples) {
    if (filter.cutoff <= 0) {
        return;
    }
    // One memory per pole, so `poles` must not exceed 4.
    std::array<double, 4> state{};
    double coefficient = onePoleCoefficient(filter.cutoff);
    // The extra control period ensures an update at or after the glide's end: 100 frames are last
    // updated at 112, where progress is capped at 1. Afterwards the coefficient stays.
    size_t glideEnd = filter.to > 0 ? framesFor(filter.time) + kControlFrames : 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (i < glideEnd && i % kControlFrames == 0) {
            coefficient =
                onePoleCoefficient(cutoffAt(filter, static_cast<double>(i) / kSampleRate));
        }
        double signal = samples[i];
        for (int pole = 0; pole < filter.poles; ++pole) {
            double& low = state[static_cast<size_t>(pole)];
            low += coefficient * (signal - low);
            // Each pole feeds the next. The high-pass passes on what its low-pass leaves over.
            signal = pass == Pass::Low ? low : signal - low;
        }
        samples[i] = static_cast<float>(signal);
    }
}

void applyEcho(const Echo& echo, std::vector<float>& samples) {
    size_t delay = framesFor(echo.delay);
    if (delay == 0 || echo.mix <= 0) {
        return;
    }
    // wet[n] = dry[n - delay] + feedback * wet[n - delay]
    std::vector<float> wet(samples.size(), 0.0f);
    for (size_t n = delay; n < samples.size(); ++n) {
        wet[n] = samples[n - delay] + static_cast<float>(echo.feedback) * wet[n - delay];
    }
    for (size_t n = 0; n < samples.size(); ++n) {
        samples[n] += static_cast<float>(echo.mix) * wet[n];
    }
}

}  // namespace

double echoTail(const Echo& echo) {
    if (echo.delay <= 0 || echo.mix <= 0) {
        return 0;
    }
    // The last repeat still above the floor, counting the first as 1: mix * feedback^(n-1).
    double repeats = 1;
    // Both logarithms are negative for a feedback below 1. Mix and feedback of 0.5 give
    // floor(8.97) = 8, so 9 repeats: the ninth is at 0.00195, the tenth would be under the floor.
    if (echo.feedback > 0 && echo.mix > kEchoFloor) {
        repeats += std::floor(std::log(kEchoFloor / echo.mix) / std::log(echo.feedback));
    }
    return repeats * echo.delay;
}

void applyProcessing(const Processing& processing, std::vector<float>& samples) {
    applyFilter(processing.lowpass, Pass::Low, samples);
    applyFilter(processing.highpass, Pass::High, samples);
    applyEcho(processing.echo, samples);
}

}  // namespace sfxgen
