// A parent for many sprites of one texture (the battle's bullets, nets and
// coins all come from one atlas). Its direct children must be sprites showing
// that texture, so that the renderer can send them to the screen together.
#pragma once

#include <string>

#include "reef/base/RefPtr.h"
#include "reef/render/Texture2D.h"
#include "reef/scene/Node.h"

namespace reef {

class SpriteBatchNode : public Node {
public:
    static constexpr unsigned kDefaultCapacity = 29;

    SpriteBatchNode() = default;
    /// A batch of the picture of a file found by name; null (logged) when it cannot be loaded.
    static SpriteBatchNode* create(const std::string& fileName,
                                   unsigned capacity = kDefaultCapacity);
    /// Null when `texture` is null.
    static SpriteBatchNode* createWithTexture(Texture2D* texture,
                                              unsigned capacity = kDefaultCapacity);
    virtual bool initWithTexture(Texture2D* texture, unsigned capacity);

    Texture2D* getTexture() const { return texture_.get(); }
    /// How many sprites the batch was made for; it takes more when asked.
    unsigned getCapacity() const { return capacity_; }

    using Node::addChild;
    /// Takes a sprite of the batch's texture (or one with no texture yet). Anything else is
    /// refused with a log line and not added.
    void addChild(Node* child, int zOrder, int tag) override;

private:
    RefPtr<Texture2D> texture_;
    unsigned capacity_ = 0;
};

}  // namespace reef
