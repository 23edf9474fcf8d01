// A backend that plays nothing and records the calls it receives, for headless
// runs and tests. It keeps the state a caller can ask about (is the music
// playing). A headless game or one without a sound device plays through it for
// hours, so what it keeps is bounded: a count for each operation and file, and
// only the latest calls themselves.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>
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
    /// At least this many of the latest calls are kept in calls().
    static constexpr size_t kKeptCalls = 512;

    /// The latest calls, oldest first: all of them while there were fewer than kKeptCalls
    /// since the last clearCalls, else at least the last kKeptCalls.
    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() {
        calls_.clear();
        counts_.clear();
    }
    /// How many calls of `operation` there were since the last clearCalls (all of them, not
    /// only those still in calls()); with a `fileName`, only those whose path is that name
    /// or ends in "/" and that name.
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
                unsigned effectId = 0);

    std::vector<AudioCall> calls_;
    /// How many calls each (operation, path) had: as many entries as distinct names.
    std::map<std::pair<std::string, std::string>, size_t> counts_;
    bool musicStarted_ = false;
    bool musicPlaying_ = false;
    unsigned lastEffectId_ = 0;
};

}  // namespace reef
