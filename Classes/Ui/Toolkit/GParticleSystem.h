// The particle node of the game's effect files: the engine's quad particle
// system that a timeline can start and stop ("start") and move along Bezier
// curves ("bezierPos"). Its loader, GParticleSystemLoader, applies the effect
// files' properties.
#pragma once

#include "reef/ccb/GExPosProperty.h"
#include "reef/ccb/GPlayOperation.h"
#include "reef/particle/ParticleSystemQuad.h"

class GParticleSystem : public reef::ParticleSystemQuad,
                        public reef::GPlayOperation,
                        public reef::GExPosProperty {
public:
    /// A default particle system (the effect file then sets its emitter), autoreleased;
    /// null if it cannot be set up.
    static GParticleSystem* create();

    /// Removes the living particles and emits again from the start of the duration.
    void DoStartPlay() override;
    /// Emits no more particles; the living ones run out their lives.
    void DoStopPlay() override;
};
