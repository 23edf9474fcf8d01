// A particle system that draws each particle as a textured square: the whole
// texture, or one rectangle of an atlas (a sprite frame's, say). All living
// particles go to the renderer in one triangle call; the vertex and index
// buffers are sized by the capacity, so drawing allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "reef/base/RefPtr.h"
#include "reef/particle/ParticleSystem.h"
#include "reef/render/Renderer.h"
#include "reef/render/Texture2D.h"

namespace reef {

class ParticleSystemQuad : public ParticleSystem {
public:
    ParticleSystemQuad();
    ~ParticleSystemQuad() override;
    /// The default system (see ParticleSystem::init), autoreleased.
    static ParticleSystemQuad* create();
    /// A default system with room for `totalParticles`, autoreleased.
    static ParticleSystemQuad* createWithTotalParticles(unsigned totalParticles);

    void setTotalParticles(unsigned totalParticles) override;

    /// Every particle shows the whole texture; null draws flat-coloured squares.
    virtual void setTexture(Texture2D* texture);
    /// Every particle shows `rect` of the texture (pixels, origin top left), clamped to it.
    virtual void setTextureWithRect(Texture2D* texture, const Rect& rect);
    Texture2D* getTexture() const { return texture_.get(); }
    /// The part of the texture a particle shows, in pixels, origin top left.
    const Rect& getTextureRect() const { return textureRect_; }

    void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

private:
    void fillQuad(Vertex* corners, const Particle& particle, const Placement& placement,
                  const AffineTransform& toWorld, const Color4F& tint) const;

    RefPtr<Texture2D> texture_;
    Rect textureRect_;
    float left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;  // texture coordinates of the rect
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace reef
