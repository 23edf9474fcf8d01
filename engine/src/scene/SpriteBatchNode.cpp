/*
 * Makes batches of sprites that share one texture and refuses children that would break that. Both
 * factories end in createWithTexture, which returns an autoreleased batch, or null when the
 * texture is missing or init fails. addChild filters each child against the batch's texture before
 * passing it to Node.
 */
#include "reef/scene/SpriteBatchNode.h"

#include "reef/base/Log.h"
#include "reef/render/TextureCache.h"
#include "reef/scene/Sprite.h"

namespace reef {

SpriteBatchNode* SpriteBatchNode::create(const std::string& fileName, unsigned capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    return texture ? createWithTexture(texture, capacity) : nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity) {
    if (!texture) {
        log("SpriteBatchNode: no texture given; no batch made");
        return nullptr;
    }
    auto* batch = new SpriteBatchNode();
    if (!batch->initWithTexture(texture, capacity)) {
        delete batch;
        return nullptr;
    }
    batch->autorelease();
    return batch;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity) {
    if (!Node::init())
        return false;
    texture_.reset(texture);
    capacity_ = capacity;
    return true;
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (!child)
        return;
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log("SpriteBatchNode: only sprites can join the batch of '%s'; child not added",
            texture_->getName().c_str());
        return;
    }
    // A sprite that has no texture yet passes this check. Textures are compared by object, not by
    // name, so two texture objects made from the same image count as different.
    Texture2D* texture = sprite->getTexture();
    if (texture && texture != texture_.get()) {
        log("SpriteBatchNode: a sprite of texture '%s' cannot join the batch of '%s'; "
            "child not added",
            texture->getName().c_str(), texture_->getName().c_str());
        return;
    }
    // Reached only after the checks, so a refused child leaves the node's child list unchanged.
    Node::addChild(child, zOrder, tag);
}

}  // namespace reef
