/*
 * Plays music and effects through SDL_mixer's function table. openSdlAudioBackend starts SDL
 * audio, the decoder and the device in that order, and the backend built on them undoes all three
 * when destroyed. Files are loaded once per path and kept in two maps until then. Each effect gets
 * an id, recorded against its mixing channel, by which stopEffect finds it again. When nothing
 * opens, the engine falls back to a silent backend.
 */
#include "platform/sdl/SdlAudioBackend.h"

#include <SDL.h>

#include <cmath>
#include <map>
#include <vector>

#include "platform/sdl/MixerLibrary.h"
#include "reef/audio/AudioEngine.h"
#include "reef/audio/NullAudioBackend.h"
#include "reef/base/Log.h"

namespace reef {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Mix_OpenAudio counts this in sample frames: 1024 at 44100 Hz is about 23 ms of sound per buffer.
constexpr int kChunkBytes = 1024;
/// Mixing channels for effects: enough for a busy battle's nets, hits and coins at once.
constexpr int kEffectChannels = 32;

// Scales 0..1 to the mixer's 0..128, rounding to nearest: 0.3 gives 38.4, so 38.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

class SdlAudioBackend : public AudioBackend {
public:
    // Expects the device to be open already. An id of 0 in channelEffect_ marks a channel that has
    // no effect to stop.
    explicit SdlAudioBackend(const MixerLibrary& mix)
        : mix_(mix), channelEffect_(kEffectChannels, 0) {
        mix_.allocateChannels(kEffectChannels);
    }

    ~SdlAudioBackend() override {
        // Playback stops before the sounds it reads are freed, and the device closes after that.
        // The last three calls reverse the order of openSdlAudioBackend.
        mix_.haltMusic();
        mix_.haltChannel(-1);
        for (auto& [path, music] : music_)
            mix_.freeMusic(music);
        for (auto& [path, chunk] : chunks_)
            mix_.freeChunk(chunk);
        mix_.closeAudio();
        mix_.quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void preloadMusic(const std::string& path) override { loadMusic(path); }

    void playMusic(const std::string& path, bool loop) override {
        Mix_Music* music = loadMusic(path);
        if (!music) {
            // A track that cannot load still ends the previous one, so the wrong music does not
            // play on.
            mix_.haltMusic();
            return;
        }
        // Music counts plays, so 1 means once; playChannelTimed below counts repeats, so there 0
        // means once. In both, -1 loops forever.
        if (mix_.playMusic(music, loop ? -1 : 1) != 0)
            log("SdlAudioBackend: cannot play %s (%s)", path.c_str(), SDL_GetError());
    }

    void stopMusic() override { mix_.haltMusic(); }
    void pauseMusic() override { mix_.pauseMusic(); }
    void resumeMusic() override { mix_.resumeMusic(); }
    // The mixer still reports paused music as playing, hence the second test.
    bool isMusicPlaying() const override { return mix_.playingMusic() && !mix_.pausedMusic(); }
    void setMusicVolume(float volume) override { mix_.volumeMusic(mixerVolume(volume)); }

    void preloadEffect(const std::string& path) override { loadChunk(path); }

    unsigned playEffect(const std::string& path, bool loop) override {
        Mix_Chunk* chunk = loadChunk(path);
        if (!chunk)
            return 0;
        // The first -1 takes any free channel, the last sets no time limit.
        int channel = mix_.playChannelTimed(-1, chunk, loop ? -1 : 0, -1);
        if (channel < 0 || channel >= kEffectChannels)
            return 0;  // every channel busy: a short effect is dropped rather than cutting one
        mix_.volume(channel, effectsVolume_);
        // Ids never repeat, so a stale id cannot stop the effect that reused its channel.
        channelEffect_[static_cast<size_t>(channel)] = ++lastEffectId_;
        // The counter is raised before use, so the first id is 1 and 0 is left to mean that
        // nothing was played.
        return lastEffectId_;
    }

    void stopEffect(unsigned id) override {
        for (size_t channel = 0; channel < channelEffect_.size(); ++channel) {
            // Without the test for 0, stopping a failed play would halt every channel whose slot
            // is 0.
            if (id != 0 && channelEffect_[channel] == id) {
                mix_.haltChannel(static_cast<int>(channel));
                channelEffect_[channel] = 0;
            }
        }
    }

    // The recorded ids stay behind; stopping one of them later only halts its channel again, until
    // a new effect overwrites the slot.
    void stopAllEffects() override { mix_.haltChannel(-1); }
    void pauseAllEffects() override { mix_.pause(-1); }
    void resumeAllEffects() override { mix_.resume(-1); }

    void setEffectsVolume(float volume) override {
        effectsVolume_ = mixerVolume(volume);
        // Channel -1 means all of them, so sounds already playing change too; the stored value
        // serves later plays.
        mix_.volume(-1, effectsVolume_);
    }

private:
    // A file that fails to load is remembered as null, so it is reported once, not per play.
    Mix_Music* loadMusic(const std::string& path) {
        auto [entry, added] = music_.try_emplace(path, nullptr);
        if (added) {
            entry->second = mix_.loadMusic(path.c_str());
            if (!entry->second)
                logWarning("SdlAudioBackend: cannot load music %s (%s)", path.c_str(),
                           SDL_GetError());
        }
        return entry->second;
    }

    Mix_Chunk* loadChunk(const std::string& path) {
        auto [entry, added] = chunks_.try_emplace(path, nullptr);
        if (added) {
            // The final 1 makes the mixer close the stream, whether or not the load succeeds.
            entry->second = mix_.loadWavFrom(SDL_RWFromFile(path.c_str(), "rb"), 1);
            if (!entry->second)
                logWarning("SdlAudioBackend: cannot load effect %s (%s)", path.c_str(),
                           SDL_GetError());
        }
        return entry->second;
    }

    const MixerLibrary& mix_;
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<unsigned> channelEffect_;
    unsigned lastEffectId_ = 0;
    int effectsVolume_ = MIX_MAX_VOLUME;
};

}  // namespace

std::unique_ptr<AudioBackend> openSdlAudioBackend(std::string& failure) {
    const MixerLibrary* mix = MixerLibrary::load(failure);
    if (!mix)
        return nullptr;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failure = SDL_GetError();
        return nullptr;
    }
    // Without mp3 support the game's sounds cannot load, but the device itself still works.
    if ((mix->init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        logWarning("SdlAudioBackend: no mp3 decoder (%s)", SDL_GetError());
    if (mix->openAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkBytes) != 0) {
        failure = SDL_GetError();
        // Each failure undoes only the steps that had succeeded before it.
        mix->quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    return std::make_unique<SdlAudioBackend>(*mix);
}

// The audio engine's default lives beside the backend it opens, so the audio module
// itself needs no sound library.
std::unique_ptr<AudioBackend> AudioEngine::createDefaultBackend() {
    std::string failure;
    if (auto backend = openSdlAudioBackend(failure))
        return backend;
    logWarning("AudioEngine: no audio device (%s); music and effects are silent", failure.c_str());
    return std::make_unique<NullAudioBackend>();
}

}  // namespace reef
