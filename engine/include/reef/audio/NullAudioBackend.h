// A backend that plays nothing and records every call, for headless runs and
// tests. It keeps the state a caller can ask about (is the music playing).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "reef/audio/AudioBackend.h"

namespace reef {

/// One call the backend received.
struct AudioCall {
    std::string operation;  ///< the method's name, e.g. "playEffect"
    std::string path;       ///< the file, for calls that take one
    bool loop = false;
    float volume = 0;
    unsigned effectId = 0;  ///< what playEffect returned, or what stopEffect was given
};

class NullAudioBackend : public AudioBackend {
public:
    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    /// How many calls of `operation` there were; with a `fileName`, only those whose path is
    /// that name or ends in "/" and that name.
    size_t count(const std::string& operation, const std::string& fileName = "") const;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& path) override;
    unsigned playEffect(const std::string& path, bool loop) override;
    void stopEffect(unsigned id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;

private:
    void record(std::string operation, std::string path = "", bool loop = false, float volume = 0,
                unsigned effectId = 0) {
        calls_.push_back({std::move(operation), std::move(path), loop, volume, effectId});
    }

    std::vector<AudioCall> calls_;
    bool musicStarted_ = false;
    bool musicPlaying_ = false;
    unsigned lastEffectId_ = 0;
};

}  // namespace reef
