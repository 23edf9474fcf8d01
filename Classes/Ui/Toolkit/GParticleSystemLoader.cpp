/*
 * Applies the effect-file properties that the game treats in its own way and passes other names on
 * to the engine's quad particle loader. Handlers pick their property by name, except the two for
 * the particle image, which take whatever name comes. Those two share spriteFrameSeen_, so the
 * order in which image properties are read decides which picture the particles show.
 */
#include "Ui/Toolkit/GParticleSystemLoader.h"

#include <string_view>

#include "reef/base/Log.h"
#include "reef/render/SpriteFrame.h"

namespace {

// The string_view makes this compare characters; `==` between two char pointers would compare
// addresses. `propertyName` must not be null.
bool is(const char* propertyName, std::string_view expected) {
    return propertyName == expected;
}

}  // namespace

void GParticleSystemLoader::onHandlePropTypeIntegerLabeled(reef::Node* node, reef::Node* parent,
                                                           const char* propertyName, int integer,
                                                           reef::SceneReader* reader) {
    auto* system = dynamic_cast<reef::ParticleSystem*>(node);
    // A node that is no particle system goes to the engine loader as well, even when the name
    // matches.
    if (!system || !is(propertyName, "positionType")) {
        reef::ParticleSystemQuadLoader::onHandlePropTypeIntegerLabeled(node, parent, propertyName,
                                                                       integer, reader);
        return;
    }
    using PositionType = reef::ParticleSystem::PositionType;
    // The cast below needs a value that is one of the enumerators: 0, 1 and 2 pass, while -1 or 3
    // is logged and dropped without reaching the engine loader.
    if (integer < static_cast<int>(PositionType::Free) ||
        integer > static_cast<int>(PositionType::Grouped)) {
        reef::log(
            "GParticleSystem: position type %d is not free (0), relative (1) or grouped (2); "
            "the particles keep theirs",
            integer);
        return;
    }
    system->setPositionType(static_cast<PositionType>(integer));
}

void GParticleSystemLoader::onHandlePropTypeCheck(reef::Node* node, reef::Node* parent,
                                                  const char* propertyName, bool check,
                                                  reef::SceneReader* reader) {
    if (is(propertyName, "start")) {
        reef::GPlayOperation::DoPlay(node, check);
    } else {
        reef::ParticleSystemQuadLoader::onHandlePropTypeCheck(node, parent, propertyName, check,
                                                              reader);
    }
}

void GParticleSystemLoader::onHandlePropTypeSpriteFrame(reef::Node* node, reef::Node*, const char*,
                                                        reef::SpriteFrame* frame,
                                                        reef::SceneReader*) {
    // Set before the checks below, so even a null frame or a node of another kind turns later
    // texture properties off.
    spriteFrameSeen_ = true;
    auto* system = dynamic_cast<reef::ParticleSystemQuad*>(node);
    // The rectangle goes along with the texture because the frame is one part of an atlas; the
    // texture alone would not say which part to show.
    if (system && frame)
        system->setTextureWithRect(frame->getTexture(), frame->getRect());
}

void GParticleSystemLoader::onHandlePropTypeTexture(reef::Node* node, reef::Node* parent,
                                                    const char* propertyName,
                                                    reef::Texture2D* texture,
                                                    reef::SceneReader* reader) {
    // A null texture stops here too, so the particles keep the image they have.
    if (spriteFrameSeen_ || !texture)
        return;
    reef::ParticleSystemQuadLoader::onHandlePropTypeTexture(node, parent, propertyName, texture,
                                                            reader);
}

void GParticleSystemLoader::onHandlePropTypeExPos(reef::Node* node, reef::Node* parent,
                                                  const char* propertyName, reef::GExPos position,
                                                  reef::SceneReader* reader) {
    if (is(propertyName, "bezierPos")) {
        // Of the whole value only the first point is used here; the rest is not stored.
        node->setPosition(position.first);
    } else {
        reef::ParticleSystemQuadLoader::onHandlePropTypeExPos(node, parent, propertyName, position,
                                                              reader);
    }
}
