// The one gateway from the game to music and sound effects. It remembers the
// last music so that it can start again when the game returns from the background,
// and it keeps the player's two sound choices: with the music off no music plays
// (the remembered one starts when it is turned on again), with the effects off every
// effect call plays nothing.
#pragma once

#include <cstdint>
#include <string>

#include "reef/base/Ref.h"

class Sound : public reef::Ref {
public:
    static Sound* Instance();

    /// Music and effect volumes to full.
    void initSound();
    /// Remembers `name` as the music and, while the music is on, plays it looping in place of
    /// any other.
    void playMusic(const char* name);
    /// Plays an effect; returns the audio engine's id for it, or 0 while the effects are off.
    uint32_t playEffect(const char* name, bool loop = false);
    /// Starts the remembered music again from its beginning; nothing if none was played or
    /// the music is off.
    void resumeMusic();

    const std::string& currentMusic() const { return music_; }

    /// Off stops the music at once; on starts the remembered music again.
    void setMusicOn(bool on);
    bool isMusicOn() const { return musicOn_; }
    /// Off stops the effects playing (a looping one included) and silences the later ones.
    void setEffectsOn(bool on);
    bool isEffectsOn() const { return effectsOn_; }

private:
    Sound() = default;
    std::string music_;
    bool musicOn_ = true;
    bool effectsOn_ = true;
};
