// The one gateway from the game to music and sound effects. It remembers the
// last music so that it can start again when the game returns from the background.
#pragma once

#include <cstdint>
#include <string>

#include "reef/base/Ref.h"

class Sound : public reef::Ref {
public:
    static Sound* Instance();

    /// Music and effect volumes to full.
    void initSound();
    /// Plays `name` as looping music in place of any other, and remembers it.
    void playMusic(const char* name);
    /// Plays an effect; returns the audio engine's id for it.
    uint32_t playEffect(const char* name, bool loop = false);
    /// Starts the remembered music again from its beginning; nothing if none was played.
    void resumeMusic();

    const std::string& currentMusic() const { return music_; }

private:
    Sound() = default;
    std::string music_;
};
