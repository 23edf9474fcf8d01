// SDL_mixer, loaded when the game first opens its sound rather than with the program: it
// brings some thirty libraries of its own (its decoders and synthesizers), and loading them
// with the program delayed every start, those with no sound device too, and made every
// library loaded later (the GL driver) slower to link.
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace reef {

struct MixerLibrary {
    /// The library with every function the game uses, loaded on the first call; null, with
    /// `failure` set, when it cannot be (then every later call fails the same way).
    static const MixerLibrary* load(std::string& failure);

    decltype(&::Mix_Init) init;
    decltype(&::Mix_Quit) quit;
    decltype(&::Mix_OpenAudio) openAudio;
    decltype(&::Mix_CloseAudio) closeAudio;
    decltype(&::Mix_AllocateChannels) allocateChannels;
    decltype(&::Mix_LoadMUS) loadMusic;
    decltype(&::Mix_LoadWAV_RW) loadWavFrom;
    decltype(&::Mix_FreeMusic) freeMusic;
    decltype(&::Mix_FreeChunk) freeChunk;
    decltype(&::Mix_PlayMusic) playMusic;
    decltype(&::Mix_HaltMusic) haltMusic;
    decltype(&::Mix_PauseMusic) pauseMusic;
    decltype(&::Mix_ResumeMusic) resumeMusic;
    decltype(&::Mix_PlayingMusic) playingMusic;
    decltype(&::Mix_PausedMusic) pausedMusic;
    decltype(&::Mix_VolumeMusic) volumeMusic;
    decltype(&::Mix_PlayChannelTimed) playChannelTimed;
    decltype(&::Mix_HaltChannel) haltChannel;
    decltype(&::Mix_Volume) volume;
    decltype(&::Mix_Pause) pause;
    decltype(&::Mix_Resume) resume;
};

}  // namespace reef
