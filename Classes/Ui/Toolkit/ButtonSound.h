// The click every button press of the game's screens plays.
#pragma once

#include "App/Services/Sound.h"

/// Plays "audio_weaponchange.mp3" once.
inline void playButtonSound() {
    Sound::Instance()->playEffect("audio_weaponchange.mp3", false);
}
