/*
 * Opens SDL_mixer at run time and fills a table of its functions, so callers go through pointers
 * instead of linking to the library. MixerLibrary::load opens the library, findAll looks up the
 * functions in turn through find, and the outcome, a table or a reason, is kept in statics for
 * later calls.
 */
#include "platform/sdl/MixerLibrary.h"

#include <dlfcn.h>

namespace reef {
namespace {

constexpr const char* kLibraryName = "libSDL2_mixer-2.0.so.0";

template <typename Function>
bool find(void* library, const char* name, Function& into, std::string& failure) {
    into = reinterpret_cast<Function>(dlsym(library, name));
    if (!into)
        failure = std::string(kLibraryName) + " has no " + name;
    return into != nullptr;
}

bool findAll(void* library, MixerLibrary& mixer, std::string& failure) {
    // The && chain stops at the first missing function, so failure names that one. The entries
    // after it stay null, which is why load hands out the table only when the whole chain
    // succeeds.
    return find(library, "Mix_Init", mixer.init, failure) &&
           find(library, "Mix_Quit", mixer.quit, failure) &&
           find(library, "Mix_OpenAudio", mixer.openAudio, failure) &&
           find(library, "Mix_CloseAudio", mixer.closeAudio, failure) &&
           find(library, "Mix_AllocateChannels", mixer.allocateChannels, failure) &&
           find(library, "Mix_LoadMUS", mixer.loadMusic, failure) &&
           find(library, "Mix_LoadWAV_RW", mixer.loadWavFrom, failure) &&
           find(library, "Mix_FreeMusic", mixer.freeMusic, failure) &&
           find(library, "Mix_FreeChunk", mixer.freeChunk, failure) &&
           find(library, "Mix_PlayMusic", mixer.playMusic, failure) &&
           find(library, "Mix_HaltMusic", mixer.haltMusic, failure) &&
           find(library, "Mix_PauseMusic", mixer.pauseMusic, failure) &&
           find(library, "Mix_ResumeMusic", mixer.resumeMusic, failure) &&
           find(library, "Mix_PlayingMusic", mixer.playingMusic, failure) &&
           find(library, "Mix_PausedMusic", mixer.pausedMusic, failure) &&
           find(library, "Mix_VolumeMusic", mixer.volumeMusic, failure) &&
           find(library, "Mix_PlayChannelTimed", mixer.playChannelTimed, failure) &&
           find(library, "Mix_HaltChannel", mixer.haltChannel, failure) &&
           find(library, "Mix_Volume", mixer.volume, failure) &&
           find(library, "Mix_Pause", mixer.pause, failure) &&
           find(library, "Mix_Resume", mixer.resume, failure);
}

}  // namespace

const MixerLibrary* MixerLibrary::load(std::string& failure) {
    // Once per process, whichever thread asks first; the library stays until exit, as it
    // would have as a dependency of the program.
    static std::string reason;
    // Other threads wait while this initializer runs, so reason is complete before anyone copies
    // it below.
    static const MixerLibrary* loaded = []() -> const MixerLibrary* {
        // RTLD_NOW resolves the library's functions here, so an unresolved one fails the load
        // instead of a later call.
        void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            // dlerror may return null, which a std::string cannot be built from.
            const char* error = dlerror();
            reason = error ? error : kLibraryName;
            return nullptr;
        }
        // Static, because the returned pointer is used long after this lambda ends.
        static MixerLibrary mixer{};
        if (!findAll(library, mixer, reason))
            return nullptr;
        return &mixer;
    }();
    if (!loaded)
        failure = reason;
    return loaded;
}

}  // namespace reef
