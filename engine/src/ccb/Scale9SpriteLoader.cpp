/*
 * Creates Scale9Sprite nodes and applies their frame, preferred size, insets and blend mode from a
 * scene file. Each handler first checks the type of the node and the name of the property, and
 * hands whatever it does not recognise to NodeLoader, so common node properties still take effect.
 */
#include "reef/ccb/Scale9SpriteLoader.h"

#include <string_view>

#include "reef/scene/Scale9Sprite.h"

namespace reef {

// Autoreleased; the caller must retain it to keep it.
Scale9SpriteLoader* Scale9SpriteLoader::loader() {
    auto* loader = new Scale9SpriteLoader();
    loader->autorelease();
    return loader;
}

Node* Scale9SpriteLoader::createNode(Node*, SceneReader*) {
    return Scale9Sprite::create();
}

void Scale9SpriteLoader::onHandlePropTypeSpriteFrame(Node* node, Node* parent, const char* name,
                                                     SpriteFrame* frame, SceneReader* reader) {
    auto* sprite = dynamic_cast<Scale9Sprite*>(node);
    if (sprite && std::string_view(name) == "spriteFrame") {
        // A null frame is swallowed here: the sprite keeps the frame it has and the base class is
        // not asked.
        if (frame)
            sprite->setSpriteFrame(frame);
    } else {
        NodeLoader::onHandlePropTypeSpriteFrame(node, parent, name, frame, reader);
    }
}

void Scale9SpriteLoader::onHandlePropTypeSize(Node* node, Node* parent, const char* name, Size size,
                                              SceneReader* reader) {
    auto* sprite = dynamic_cast<Scale9Sprite*>(node);
    // Other sizes, and sizes for nodes that are not a Scale9Sprite, take the base class path.
    if (sprite && std::string_view(name) == "preferredSize") {
        sprite->setPreferredSize(size);
    } else {
        NodeLoader::onHandlePropTypeSize(node, parent, name, size, reader);
    }
}

void Scale9SpriteLoader::onHandlePropTypeFloat(Node* node, Node* parent, const char* name,
                                               float value, SceneReader* reader) {
    auto* sprite = dynamic_cast<Scale9Sprite*>(node);
    // The four insets arrive as separate float properties, so one that is absent from the file
    // leaves that side as the sprite had it.
    std::string_view property(name);
    if (sprite && property == "insetLeft") {
        sprite->setInsetLeft(value);
    } else if (sprite && property == "insetTop") {
        sprite->setInsetTop(value);
    } else if (sprite && property == "insetRight") {
        sprite->setInsetRight(value);
    } else if (sprite && property == "insetBottom") {
        sprite->setInsetBottom(value);
    } else {
        NodeLoader::onHandlePropTypeFloat(node, parent, name, value, reader);
    }
}

void Scale9SpriteLoader::onHandlePropTypeBlendMode(Node* node, Node* parent, const char* name,
                                                   BlendMode blend, SceneReader* reader) {
    auto* sprite = dynamic_cast<Scale9Sprite*>(node);
    // The name is compared as text, and a null name is not allowed.
    if (sprite && std::string_view(name) == "blendFunc") {
        sprite->setBlendMode(blend);
    } else {
        NodeLoader::onHandlePropTypeBlendMode(node, parent, name, blend, reader);
    }
}

}  // namespace reef
