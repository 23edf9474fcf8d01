/*
 * Passes music and effect requests on to the audio engine, subject to two on/off switches.
 * playMusic and setMusicOn both start music through resumeMusic, which checks the switch and the
 * remembered name.
 */
#include "App/Services/Sound.h"

#include "reef/audio/AudioEngine.h"

Sound* Sound::Instance() {
    static Sound* instance = new Sound();  // lives until the process ends
    return instance;
}

void Sound::initSound() {
    reef::AudioEngine* audio = reef::AudioEngine::getInstance();
    audio->setMusicVolume(1.0f);
    audio->setEffectsVolume(1.0f);
}

void Sound::playMusic(const char* name) {
    // Stored even while the music is off, so that turning it on starts the latest request.
    music_ = name ? name : "";
    resumeMusic();
}

uint32_t Sound::playEffect(const char* name, bool loop) {
    if (!effectsOn_)
        return 0;
    return reef::AudioEngine::getInstance()->playEffect(name ? name : "", loop);
}

void Sound::resumeMusic() {
    if (music_.empty() || !musicOn_)
        return;
    reef::AudioEngine::getInstance()->playMusic(music_, true);
}

void Sound::setMusicOn(bool on) {
    // Without this return, a repeated "on" would restart the music from its beginning.
    if (on == musicOn_)
        return;
    musicOn_ = on;
    if (on)
        resumeMusic();
    else
        reef::AudioEngine::getInstance()->stopMusic();
}

void Sound::setEffectsOn(bool on) {
    if (on == effectsOn_)
        return;
    effectsOn_ = on;
    if (!on)
        reef::AudioEngine::getInstance()->stopAllEffects();
}
