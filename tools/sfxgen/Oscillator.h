// The sample source under every layer, and the slow shapes that modulate it.
#pragma once

#include <cstdint>

#include "Recipe.h"

namespace sfxgen {

/// The value, from -1 to 1, of a slow oscillator `seconds` after it started: a pure function of
/// time, so that it can be read at any rate. Noise steps to a new value `lfo.rate` times a second.
double lfoValue(const Lfo& lfo, double seconds, std::uint32_t seed);

/// One running oscillator. Square and saw are band-limited at their edges (polyBLEP) so that
/// high notes do not alias; noise is white at frequency 0 and stepped at a higher one.
/// Sine and triangle start at zero, rising.
class Oscillator {
public:
    Oscillator(Wave wave, double duty, std::uint32_t seed);

    /// The next sample, from -1 to 1, at `frequency` hertz.
    float next(double frequency);

private:
    float shape(double step);
    float noise();

    Wave wave_;
    double duty_;
    double phase_ = 0;  // in cycles, from 0 to 1
    std::uint32_t noiseState_;
    float heldNoise_;
};

}  // namespace sfxgen
