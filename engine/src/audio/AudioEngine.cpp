/*
 * Passes music and effect calls on to a replaceable backend, after turning file names into full
 * paths and limiting volumes. The engine keeps its own copy of both volumes, so they outlive a
 * change of backend. A backend is present from construction on, which is why the calls use
 * backend_ without a null check.
 */
#include "reef/audio/AudioEngine.h"

#include <algorithm>

#include "reef/audio/NullAudioBackend.h"
#include "reef/base/Log.h"
#include "reef/io/FileUtils.h"

namespace reef {

namespace {

/// 0 to 1; anything else (NaN included) is pulled to the nearest end.
float clampVolume(float volume) {
    // NaN compares false and so gives 0; 1.7 gives 1.
    return volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    static AudioEngine instance;
    return &instance;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<NullAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // A null argument selects the silent backend, which keeps backend_ non-null. The new backend
    // knows nothing of earlier settings, so both volumes are sent to it.
    backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
}

void AudioEngine::reset() {
    musicVolume_ = 1;
    effectsVolume_ = 1;
    // Forgetting the names lets a file that is still missing be logged once more.
    reportedMissing_.clear();
    backend_ = std::make_unique<NullAudioBackend>();
}

std::string AudioEngine::resolve(const std::string& name) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (!path.empty())
        return path;
    // insert reports true only for a new name, so repeated plays of a missing file log once. The
    // name itself is returned, and the backend still receives the call.
    if (reportedMissing_.insert(name).second)
        log("AudioEngine: \"%s\" is in none of the search paths; it will not play", name.c_str());
    return name;
}

void AudioEngine::preloadMusic(const std::string& name) {
    backend_->preloadMusic(resolve(name));
}

void AudioEngine::playMusic(const std::string& name, bool loop) {
    backend_->playMusic(resolve(name), loop);
}

void AudioEngine::stopMusic() {
    backend_->stopMusic();
}
void AudioEngine::pauseMusic() {
    backend_->pauseMusic();
}
void AudioEngine::resumeMusic() {
    backend_->resumeMusic();
}
bool AudioEngine::isMusicPlaying() const {
    return backend_->isMusicPlaying();
}

void AudioEngine::preloadEffect(const std::string& name) {
    backend_->preloadEffect(resolve(name));
}

unsigned AudioEngine::playEffect(const std::string& name, bool loop) {
    // The id is the backend's own, to be given to stopEffect while the same backend is in place.
    return backend_->playEffect(resolve(name), loop);
}

void AudioEngine::stopEffect(unsigned id) {
    backend_->stopEffect(id);
}
void AudioEngine::stopAllEffects() {
    backend_->stopAllEffects();
}
void AudioEngine::pauseAllEffects() {
    backend_->pauseAllEffects();
}
void AudioEngine::resumeAllEffects() {
    backend_->resumeAllEffects();
}

void AudioEngine::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    backend_->setMusicVolume(musicVolume_);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    backend_->setEffectsVolume(effectsVolume_);
}

}  // namespace reef
