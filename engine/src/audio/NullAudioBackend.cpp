/*
 * Plays nothing, but records each call so that it can be looked up later. Calls go through record,
 * which keeps a total per operation and path in counts_ and the recent calls in calls_. Two flags
 * follow whether music would be playing.
 */
#include "reef/audio/NullAudioBackend.h"

#include <cstddef>

namespace reef {

size_t NullAudioBackend::count(const std::string& operation, const std::string& fileName) const {
    size_t total = 0;
    for (const auto& [key, calls] : counts_) {
        const auto& [called, path] = key;
        if (called != operation)
            continue;
        // An empty fileName matches every path. Otherwise the path must be equal or end in a slash
        // and the name: "click.wav" matches "sounds/click.wav" but not "doubleclick.wav".
        if (fileName.empty() || path == fileName ||
            (path.size() > fileName.size() && path.ends_with("/" + fileName)))
            total += calls;
    }
    return total;
}

void NullAudioBackend::record(std::string operation, std::string path, bool loop, float volume,
                              unsigned effectId) {
    // Must come before the moves below, which empty both strings. These totals are not trimmed, so
    // count also covers calls already dropped from calls_.
    ++counts_[{operation, path}];
    // Dropping the older half at twice the kept number keeps the cost of a call constant.
    if (calls_.size() >= 2 * kKeptCalls)
        calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(kKeptCalls));
    calls_.push_back({std::move(operation), std::move(path), loop, volume, effectId});
}

void NullAudioBackend::preloadMusic(const std::string& path) {
    record("preloadMusic", path);
}

void NullAudioBackend::playMusic(const std::string& path, bool loop) {
    record("playMusic", path, loop);
    musicStarted_ = true;
    musicPlaying_ = true;
}

void NullAudioBackend::stopMusic() {
    record("stopMusic");
    musicStarted_ = false;
    musicPlaying_ = false;
}

void NullAudioBackend::pauseMusic() {
    record("pauseMusic");
    musicPlaying_ = false;
}

void NullAudioBackend::resumeMusic() {
    record("resumeMusic");
    // Resuming after stopMusic, or before any playMusic, leaves the music off.
    musicPlaying_ = musicStarted_;
}

void NullAudioBackend::setMusicVolume(float volume) {
    record("setMusicVolume", "", false, volume);
}

void NullAudioBackend::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
}

unsigned NullAudioBackend::playEffect(const std::string& path, bool loop) {
    // Incremented first, so each effect gets a new id, whether or not earlier ones were stopped.
    unsigned id = ++lastEffectId_;
    record("playEffect", path, loop, 0, id);
    return id;
}

void NullAudioBackend::stopEffect(unsigned id) {
    record("stopEffect", "", false, 0, id);
}

void NullAudioBackend::stopAllEffects() {
    record("stopAllEffects");
}
void NullAudioBackend::pauseAllEffects() {
    record("pauseAllEffects");
}
void NullAudioBackend::resumeAllEffects() {
    record("resumeAllEffects");
}

void NullAudioBackend::setEffectsVolume(float volume) {
    record("setEffectsVolume", "", false, volume);
}

}  // namespace reef
