/*
 * Converts seconds to whole frames, finds the peak and scales all channels by one factor, which
 * keeps their balance.
 */
#include "Pcm.h"

#include <cmath>

#include "SoundError.h"

namespace sfxgen {

size_t framesFor(double seconds) {
    return seconds <= 0 ? 0 : static_cast<size_t>(std::llround(seconds * kSampleRate));
}

float Pcm::peak() const {
    float loudest = 0;
    for (const std::vector<float>& channel : channels) {
        for (float sample : channel) {
            loudest = std::max(loudest, std::fabs(sample));
        }
    }
    return loudest;
}

void normalise(Pcm& pcm, double peakDb) {
    float loudest = pcm.peak();
    // Also keeps the division below away from zero.
    if (!(loudest > 1e-6f)) {
        throw SoundError("it renders only silence");
    }
    // A peak of 0.25 brought to -1 dB is scaled by 0.891 / 0.25, about 3.57.
    auto scale = static_cast<float>(std::pow(10.0, peakDb / 20.0) / loudest);
    for (std::vector<float>& channel : pcm.channels) {
        for (float& sample : channel) {
            sample *= scale;
        }
    }
}

}  // namespace sfxgen
