// Listening to the shipped sounds: each mp3 decoded as the game plays it and measured for
// peak, loudness and, for music, the click at the loop's seam.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Pcm.h"

namespace sfxgen {

/// The groups whose loudness is matched: what the player hears side by side.
enum class SoundGroup { Effect, Voice, Music };

struct SoundLevel {
    std::string name;
    SoundGroup group;
    double seconds = 0;
    double peakDb = 0;
    /// The loudest moment for effects and voices, the gated loudness for music.
    double loudness = 0;
    /// The loudest moment's pitch or brightness, in hertz.
    double pitch = 0;
    /// Music only: the jump at the seam and the sound's own one-in-a-thousand step.
    double seamJump = 0;
    double ordinaryStep = 0;
};

/// Left and right interleaved samples as a stereo Pcm.
Pcm stereoPcm(const std::vector<float>& interleaved);

/// The figures of one decoded sound.
SoundLevel measure(const std::string& name, SoundGroup group, const Pcm& pcm);

/// Median loudness of the group among `levels`.
double groupMedian(const std::vector<SoundLevel>& levels, SoundGroup group);

/// The Markdown table of docs/assets.md.
std::string levelTable(const std::vector<SoundLevel>& levels);

}  // namespace sfxgen
