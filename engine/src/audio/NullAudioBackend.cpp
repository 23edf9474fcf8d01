#include "reef/audio/NullAudioBackend.h"

#include <algorithm>

namespace reef {

size_t NullAudioBackend::count(const std::string& operation, const std::string& fileName) const {
    return std::count_if(calls_.begin(), calls_.end(), [&](const AudioCall& call) {
        if (call.operation != operation)
            return false;
        if (fileName.empty() || call.path == fileName)
            return true;
        return call.path.size() > fileName.size() && call.path.ends_with("/" + fileName);
    });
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
    musicPlaying_ = musicStarted_;
}

void NullAudioBackend::setMusicVolume(float volume) {
    record("setMusicVolume", "", false, volume);
}

void NullAudioBackend::preloadEffect(const std::string& path) {
    record("preloadEffect", path);
}

unsigned NullAudioBackend::playEffect(const std::string& path, bool loop) {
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
