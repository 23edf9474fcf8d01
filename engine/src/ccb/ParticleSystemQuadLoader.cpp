/*
 * Creates particle system nodes and applies the properties of a scene file to them. Properties
 * arrive through one handler per value type, and each handler recognises a few names and passes
 * the rest on to NodeLoader, which deals with what is common to all nodes. The handlers keep no
 * state of their own, so one loader can serve many nodes. Properties that pair a base value with a
 * variance are looked up in a table instead of a chain of comparisons.
 */
#include "reef/ccb/ParticleSystemQuadLoader.h"

#include <string_view>

#include "reef/base/Log.h"
#include "reef/particle/ParticleSystemQuad.h"

namespace reef {
namespace {

using Setter = void (ParticleSystem::*)(float);

// Ties a property name to the two setters that take its parts. The setters are member function
// pointers, so they are called on a concrete system with the ->* operator.
struct VaryingProperty {
    std::string_view name;
    Setter base;
    Setter variance;
};

// To support another float property with a variance, add a row here; onHandlePropTypeFloatVariance
// needs no change. Names must be unique, because the search stops at the first match. Both setters
// have to fit the Setter signature, one float and no result.
constexpr VaryingProperty kVarying[] = {
    {"life", &ParticleSystem::setLife, &ParticleSystem::setLifeVariance},
    {"startSize", &ParticleSystem::setStartSize, &ParticleSystem::setStartSizeVariance},
    {"endSize", &ParticleSystem::setEndSize, &ParticleSystem::setEndSizeVariance},
    {"startSpin", &ParticleSystem::setStartSpin, &ParticleSystem::setStartSpinVariance},
    {"endSpin", &ParticleSystem::setEndSpin, &ParticleSystem::setEndSpinVariance},
    {"angle", &ParticleSystem::setAngle, &ParticleSystem::setAngleVariance},
    {"speed", &ParticleSystem::setSpeed, &ParticleSystem::setSpeedVariance},
    {"tangentialAccel", &ParticleSystem::setTangentialAcceleration,
     &ParticleSystem::setTangentialAccelerationVariance},
    {"radialAccel", &ParticleSystem::setRadialAcceleration,
     &ParticleSystem::setRadialAccelerationVariance},
    {"startRadius", &ParticleSystem::setStartRadius, &ParticleSystem::setStartRadiusVariance},
    {"endRadius", &ParticleSystem::setEndRadius, &ParticleSystem::setEndRadiusVariance},
    {"rotatePerSecond", &ParticleSystem::setRotatePerSecond,
     &ParticleSystem::setRotatePerSecondVariance},
};

}  // namespace

// Autoreleased, so whoever keeps the loader must retain it, as NodeLoaderLibrary does when
// registering it.
ParticleSystemQuadLoader* ParticleSystemQuadLoader::loader() {
    auto* loader = new ParticleSystemQuadLoader();
    loader->autorelease();
    return loader;
}

// Parent and reader are not needed to make the node; its properties come later through the
// handlers below.
Node* ParticleSystemQuadLoader::createNode(Node*, SceneReader*) {
    return ParticleSystemQuad::create();
}

void ParticleSystemQuadLoader::onHandlePropTypeIntegerLabeled(Node* node, Node* parent,
                                                              const char* name, int integer,
                                                              SceneReader* reader) {
    // The cast gives null when the node is not a particle system, and the property then goes to
    // the base class just like an unknown name.
    auto* system = dynamic_cast<ParticleSystem*>(node);
    // Wrapping the name in a string_view compares its text; comparing the bare const char*
    // pointers would compare addresses. The name must not be null.
    if (system && std::string_view(name) == "emitterMode") {
        system->setEmitterMode(static_cast<ParticleSystem::EmitterMode>(integer));
    } else {
        NodeLoader::onHandlePropTypeIntegerLabeled(node, parent, name, integer, reader);
    }
}

// Three outcomes: a property that is not ours goes to the base class, a negative capacity is
// logged and dropped, and the rest is applied. The dropped value is not forwarded, since the name
// was already recognised.
void ParticleSystemQuadLoader::onHandlePropTypeInteger(Node* node, Node* parent, const char* name,
                                                       int integer, SceneReader* reader) {
    auto* system = dynamic_cast<ParticleSystem*>(node);
    if (!system || std::string_view(name) != "totalParticles") {
        NodeLoader::onHandlePropTypeInteger(node, parent, name, integer, reader);
    } else if (integer < 0) {
        log("scene file: particle capacity %d is negative; ignored", integer);
    } else {
        // The sign has to be checked before this cast, because -1 would turn into 4294967295 where
        // unsigned has 32 bits.
        system->setTotalParticles(static_cast<unsigned>(integer));
    }
}

void ParticleSystemQuadLoader::onHandlePropTypeFloat(Node* node, Node* parent, const char* name,
                                                     float value, SceneReader* reader) {
    auto* system = dynamic_cast<ParticleSystem*>(node);
    std::string_view property(name);
    if (system && property == "emissionRate") {
        system->setEmissionRate(value);
    } else if (system && property == "duration") {
        system->setDuration(value);
    } else {
        NodeLoader::onHandlePropTypeFloat(node, parent, name, value, reader);
    }
}

// Looks the name up in kVarying and calls both setters of the matching row. For "angle" with value
// 90 and variance 10 that means setAngle(90) and then setAngleVariance(10).
void ParticleSystemQuadLoader::onHandlePropTypeFloatVariance(Node* node, Node* parent,
                                                             const char* name, FloatVariance value,
                                                             SceneReader* reader) {
    if (auto* system = dynamic_cast<ParticleSystem*>(node)) {
        for (const VaryingProperty& varying : kVarying) {
            if (varying.name != name)
                continue;
            (system->*varying.base)(value.value);
            (system->*varying.variance)(value.variance);
            // Returning here keeps a handled property from also reaching the base class below the
            // loop.
            return;
        }
    }
    // Reached both when the node is not a particle system and when no row has this name.
    NodeLoader::onHandlePropTypeFloatVariance(node, parent, name, value, reader);
}

void ParticleSystemQuadLoader::onHandlePropTypePoint(Node* node, Node* parent, const char* name,
                                                     Point point, SceneReader* reader) {
    auto* system = dynamic_cast<ParticleSystem*>(node);
    std::string_view property(name);
    // "posVar" is the variance of the emitter position and has no base value beside it, so it
    // comes as a plain point and not through kVarying.
    if (system && property == "posVar") {
        system->setPositionVariance(point);
    } else if (system && property == "gravity") {
        system->setGravity(point);
    } else {
        NodeLoader::onHandlePropTypePoint(node, parent, name, point, reader);
    }
}

// Colors carry their variance in the same value, but their setters do not take floats, so the two
// names are matched here and not in the table.
void ParticleSystemQuadLoader::onHandlePropTypeColor4Variance(Node* node, Node* parent,
                                                              const char* name,
                                                              Color4Variance color,
                                                              SceneReader* reader) {
    auto* system = dynamic_cast<ParticleSystem*>(node);
    std::string_view property(name);
    if (system && property == "startColor") {
        system->setStartColor(color.color);
        system->setStartColorVariance(color.variance);
    } else if (system && property == "endColor") {
        system->setEndColor(color.color);
        system->setEndColorVariance(color.variance);
    } else {
        NodeLoader::onHandlePropTypeColor4Variance(node, parent, name, color, reader);
    }
}

void ParticleSystemQuadLoader::onHandlePropTypeBlendMode(Node* node, Node* parent, const char* name,
                                                         BlendMode blend, SceneReader* reader) {
    auto* system = dynamic_cast<ParticleSystem*>(node);
    if (system && std::string_view(name) == "blendFunc") {
        system->setBlendMode(blend);
    } else {
        NodeLoader::onHandlePropTypeBlendMode(node, parent, name, blend, reader);
    }
}

void ParticleSystemQuadLoader::onHandlePropTypeTexture(Node* node, Node* parent, const char* name,
                                                       Texture2D* texture, SceneReader* reader) {
    // Casts to the quad class, unlike the other handlers, which are content with the
    // ParticleSystem base.
    auto* system = dynamic_cast<ParticleSystemQuad*>(node);
    if (system && std::string_view(name) == "texture") {
        // A null texture leaves the system's current one in place. It is not passed to the base
        // class either, as the name was recognised.
        if (texture)
            system->setTexture(texture);
    } else {
        NodeLoader::onHandlePropTypeTexture(node, parent, name, texture, reader);
    }
}

}  // namespace reef
