// Reads GParticleSystem nodes from effect files: the engine's particle
// properties plus "start", "bezierPos", "positionType" and the particle image
// from a sprite frame.
//
// Once this loader has met a sprite-frame property, it ignores every texture
// property for good, in this file and in every later one: the node-loader
// library keeps the first loader registered under a name, so one loader serves
// the whole run and effect files are expected to name sprite frames.
#pragma once

#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/GParticleSystem.h"
#include "reef/ccb/ParticleSystemQuadLoader.h"

/// `loader()` gives a new loader that has seen no sprite frame yet.
class GParticleSystemLoader
    : public BuilderLoad<GParticleSystemLoader, GParticleSystem, reef::ParticleSystemQuadLoader> {
public:
    /// "positionType": how particles follow the moving emitter.
    void onHandlePropTypeIntegerLabeled(reef::Node* node, reef::Node* parent,
                                        const char* propertyName, int integer,
                                        reef::SceneReader* reader) override;
    /// "start": true resets and starts the emitter, false stops it.
    void onHandlePropTypeCheck(reef::Node* node, reef::Node* parent, const char* propertyName,
                               bool check, reef::SceneReader* reader) override;
    /// Any name: the particles show the frame's part of its atlas.
    void onHandlePropTypeSpriteFrame(reef::Node* node, reef::Node* parent, const char* propertyName,
                                     reef::SpriteFrame* frame, reef::SceneReader* reader) override;
    /// Applied only until the first sprite frame.
    void onHandlePropTypeTexture(reef::Node* node, reef::Node* parent, const char* propertyName,
                                 reef::Texture2D* texture, reef::SceneReader* reader) override;
    /// "bezierPos": the node stands at the value's first point.
    void onHandlePropTypeExPos(reef::Node* node, reef::Node* parent, const char* propertyName,
                               reef::GExPos position, reef::SceneReader* reader) override;

private:
    bool spriteFrameSeen_ = false;
};
