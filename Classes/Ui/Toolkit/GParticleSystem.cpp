/*
 * Maps the play operation's start and stop onto the engine emitter's resetSystem and stopSystem.
 */
#include "Ui/Toolkit/GParticleSystem.h"

GParticleSystem* GParticleSystem::create() {
    return reef::createAutoreleased<GParticleSystem>();
}

void GParticleSystem::DoStartPlay() {
    resetSystem();
}

void GParticleSystem::DoStopPlay() {
    stopSystem();
}
