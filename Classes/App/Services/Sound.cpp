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
    music_ = name ? name : "";
    reef::AudioEngine::getInstance()->playMusic(music_, true);
}

uint32_t Sound::playEffect(const char* name, bool loop) {
    return reef::AudioEngine::getInstance()->playEffect(name ? name : "", loop);
}

void Sound::resumeMusic() {
    if (music_.empty())
        return;
    reef::AudioEngine::getInstance()->playMusic(music_, true);
}
