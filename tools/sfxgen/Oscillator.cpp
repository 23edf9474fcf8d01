/*
 * Produces waveforms in two ways. lfoValue computes its value from the time alone and keeps
 * nothing, while an Oscillator carries a phase and a noise state from one next() to the next, so
 * its calls must follow sample order. Both share the plain shapes and the random generator, but
 * only the Oscillator smooths its edges.
 */
#include "Oscillator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Pcm.h"

namespace sfxgen {

namespace {

// The correction that rounds off a jump of 2 at phase 0 over one sample each side.
double polyBlep(double phase, double step) {
    // `step` is the phase advance per sample. At step 0 neither test holds for a phase from 0 up
    // to 1, so nothing is divided by zero.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

double sine(double phase) {
    return std::sin(2 * std::numbers::pi * phase);
}

double triangle(double phase) {
    // The quarter-cycle shift makes it start at 0: phase 0.25 gives 1, 0.5 gives 0 and 0.75 gives
    // -1.
    return 1 - 4 * std::fabs(std::fmod(phase + 0.25, 1.0) - 0.5);
}

// A linear congruential generator: fast, and the same numbers on every machine.
std::uint32_t nextRandom(std::uint32_t state) {
    return state * 1664525u + 1013904223u;
}

float randomSample(std::uint32_t state) {
    // Uses the upper 24 bits, which a float holds exactly; dividing by 2^23 gives 0 up to just
    // under 2, shifted to -1 up to just under 1.
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
}

}  // namespace

double lfoValue(const Lfo& lfo, double seconds, std::uint32_t seed) {
    double cycles = lfo.rate * seconds;
    double phase = cycles - std::floor(cycles);
    switch (lfo.wave) {
        case Wave::Sine:
            return sine(phase);
        case Wave::Triangle:
            return triangle(phase);
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Square:
            return phase < 0.5 ? 1 : -1;
        case Wave::Noise: {
            // The number of whole cycles picks the value: at a rate of 4, 0.6 s falls in step 2,
            // held until 0.75 s.
            auto step = static_cast<std::uint32_t>(cycles);
            return randomSample(nextRandom(nextRandom(seed * 2654435761u + step * 40503u)));
        }
    }
    return 0;
}

// heldNoise_ is initialised through noise(), which reads noiseState_, so noiseState_ must stay
// declared before it.
Oscillator::Oscillator(Wave wave, double duty, std::uint32_t seed)
    : wave_(wave), duty_(duty), noiseState_(seed * 2654435761u + 1), heldNoise_(noise()) {}

float Oscillator::next(double frequency) {
    // The upper limit of 19845 Hz keeps the step at 0.45 or less, so the two edge zones of
    // polyBlep cannot overlap.
    double step = std::clamp(frequency, 0.0, kSampleRate * 0.45) / kSampleRate;
    float sample = shape(step);
    phase_ += step;
    if (phase_ >= 1) {
        phase_ -= std::floor(phase_);
        // Stepped noise draws once per cycle, so 441 Hz holds each value for about 100 samples.
        heldNoise_ = noise();
    }
    return sample;
}

float Oscillator::shape(double step) {
    switch (wave_) {
        case Wave::Sine:
            return static_cast<float>(sine(phase_));
        case Wave::Triangle:
            return static_cast<float>(triangle(phase_));
        case Wave::Saw:
            return static_cast<float>(2 * phase_ - 1 - polyBlep(phase_, step));
        case Wave::Square: {
            double value = phase_ < duty_ ? 1 : -1;
            value += polyBlep(phase_, step);
            // The falling edge lies at duty_, so the phase is shifted to bring that edge to 0, and
            // the correction is subtracted because the jump goes down.
            value -= polyBlep(std::fmod(phase_ + 1 - duty_, 1.0), step);
            return static_cast<float>(value);
        }
        case Wave::Noise:
            // At frequency 0 the phase never wraps and the held value would stay constant, so each
            // sample draws anew.
            return step > 0 ? heldNoise_ : noise();
    }
    return 0;
}

float Oscillator::noise() {
    noiseState_ = nextRandom(noiseState_);
    return randomSample(noiseState_);
}

}  // namespace sfxgen
