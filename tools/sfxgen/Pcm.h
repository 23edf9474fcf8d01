// Rendered sound: planar samples at the one rate the game's sounds use.
#pragma once

#include <cstddef>
#include <vector>

namespace sfxgen {

constexpr int kSampleRate = 44100;

/// Slow changes (modulations, filter glides) are worked out once per this many frames: steps
/// of a third of a millisecond, too short to hear.
constexpr size_t kControlFrames = 16;

/// The number of frames closest to `seconds` at kSampleRate.
size_t framesFor(double seconds);

/// Samples from -1 to 1, one vector per channel (1 or 2), all the same length.
struct Pcm {
    std::vector<std::vector<float>> channels;

    size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    /// The largest absolute sample of all channels.
    float peak() const;
};

/// Scales `pcm` so that its largest sample sits at `peakDb` decibels below full scale.
/// Throws SoundError when there is nothing but silence to scale.
void normalise(Pcm& pcm, double peakDb);

}  // namespace sfxgen
