// What plays sound: one piece of background music and any number of effects.
// Paths are full file paths; the audio engine resolves names before calling.
#pragma once

#include <string>

namespace reef {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual void preloadMusic(const std::string& path) = 0;
    /// Replaces any music that is playing.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    /// True while music plays (false when stopped, paused or never started).
    virtual bool isMusicPlaying() const = 0;
    /// 0 (silent) to 1 (full).
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    /// Starts an effect; returns its id (never 0), or 0 when it cannot play.
    virtual unsigned playEffect(const std::string& path, bool loop) = 0;
    /// Stops one effect; an id that finished or never was is ignored.
    virtual void stopEffect(unsigned id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    /// 0 (silent) to 1 (full), for every effect.
    virtual void setEffectsVolume(float volume) = 0;
};

}  // namespace reef
