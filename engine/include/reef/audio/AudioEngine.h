// The one gateway to music and sound effects.
//
// Takes file names, finds them through FileUtils' search paths and forwards
// to its backend: the null backend until a host installs a real one, usually
// createDefaultBackend() at start-up. A name found nowhere is passed on as it
// is (the backend then plays nothing) and logged once.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "reef/audio/AudioBackend.h"

namespace reef {

class AudioEngine {
public:
    static AudioEngine* getInstance();

    /// The SDL_mixer backend when an audio device opens; else the null backend, with a log line.
    static std::unique_ptr<AudioBackend> createDefaultBackend();

    /// Installs `backend` (null: a new null backend) and gives it the current volumes.
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend* getBackend() { return backend_.get(); }

    void preloadMusic(const std::string& name);
    void playMusic(const std::string& name, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    bool isMusicPlaying() const;

    void preloadEffect(const std::string& name);
    unsigned playEffect(const std::string& name, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();

    /// Volumes from 0 to 1 (clamped); they carry over to a backend installed later.
    void setMusicVolume(float volume);
    float getMusicVolume() const { return musicVolume_; }
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }

    /// Back to a fresh null backend at full volumes (tests).
    void reset();

private:
    AudioEngine();

    std::string resolve(const std::string& name);

    std::unique_ptr<AudioBackend> backend_;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    std::set<std::string> reportedMissing_;
};

}  // namespace reef
