/*
 * Builds a plain Sprite while a scene is read and applies its frame, flip and blend settings as
 * the reader hands them over. Each handler takes one property name, and only on a node that really
 * is a Sprite; another name or node type goes on to the NodeLoader handler with its arguments
 * unchanged.
 */
#include "reef/ccb/SpriteLoader.h"

#include <string_view>

#include "reef/scene/Sprite.h"

namespace reef {

SpriteLoader* SpriteLoader::loader() {
    auto* loader = new SpriteLoader();
    loader->autorelease();
    return loader;
}

Node* SpriteLoader::createNode(Node*, SceneReader*) {
    return Sprite::create();
}

void SpriteLoader::onHandlePropTypeSpriteFrame(Node* node, Node* parent, const char* name,
                                               SpriteFrame* frame, SceneReader* reader) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (sprite && std::string_view(name) == "displayFrame") {
        // A null frame leaves the sprite's current picture alone, and the property still counts as
        // handled: it does not reach NodeLoader.
        if (frame)
            sprite->setDisplayFrame(frame);
    } else {
        NodeLoader::onHandlePropTypeSpriteFrame(node, parent, name, frame, reader);
    }
}

void SpriteLoader::onHandlePropTypeFlip(Node* node, Node* parent, const char* name, FlipValue flip,
                                        SceneReader* reader) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (sprite && std::string_view(name) == "flip") {
        sprite->setFlipX(flip.x);
        sprite->setFlipY(flip.y);
    } else {
        NodeLoader::onHandlePropTypeFlip(node, parent, name, flip, reader);
    }
}

void SpriteLoader::onHandlePropTypeBlendMode(Node* node, Node* parent, const char* name,
                                             BlendMode blend, SceneReader* reader) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (sprite && std::string_view(name) == "blendFunc") {
        sprite->setBlendMode(blend);
    } else {
        NodeLoader::onHandlePropTypeBlendMode(node, parent, name, blend, reader);
    }
}

}  // namespace reef
