/*
 * Draws a particle system as textured squares in a single call to the renderer. Capacity changes
 * size the vertex and index arrays, and the indices are written only then, as they do not depend
 * on the particles. Each draw refills the vertices of the living particles from their position,
 * size, spin and colour. Texture edges are worked out when the texture is set and shared by all
 * squares.
 */
#include "reef/particle/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "reef/base/Log.h"

namespace reef {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// Clamped first, as a value outside 0 to 255 would wrap in the cast. Rounds to nearest: 0.5 gives
// 127.5 and so 128.
uint8_t toByte(float unit) {
    return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

ParticleSystemQuad::ParticleSystemQuad() = default;
ParticleSystemQuad::~ParticleSystemQuad() = default;

ParticleSystemQuad* ParticleSystemQuad::create() {
    return createAutoreleased<ParticleSystemQuad>();
}

// Until autorelease the object belongs to this function, so a failed init has to delete it.
ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(unsigned totalParticles) {
    auto* system = new ParticleSystemQuad();
    if (!system->initWithTotalParticles(totalParticles)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

void ParticleSystemQuad::setTotalParticles(unsigned totalParticles) {
    ParticleSystem::setTotalParticles(totalParticles);
    // Read back because the base class may have capped the request. Indices are 16 bits wide, so
    // the capacity must not exceed 16384 (4 vertices each, highest index 65535).
    unsigned capacity = getTotalParticles();
    vertices_.resize(size_t{capacity} * 4);
    indices_.resize(size_t{capacity} * 6);
    // Corners go bottom-left, bottom-right, top-left, top-right, as Renderer::drawQuad's.
    static constexpr uint16_t kQuad[6] = {0, 1, 2, 2, 1, 3};
    // Particle 1 gets 4, 5, 6 and 6, 5, 7: two triangles sharing the edge between corners 5 and 6.
    for (unsigned i = 0; i < capacity; ++i) {
        for (int k = 0; k < 6; ++k)
            indices_[i * 6 + k] = static_cast<uint16_t>(i * 4 + kQuad[k]);
    }
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    Rect whole = texture ? Rect{Point{}, texture->getContentSize()} : Rect{};
    setTextureWithRect(texture, whole);
}

void ParticleSystemQuad::setTextureWithRect(Texture2D* texture, const Rect& rect) {
    texture_.reset(texture);
    textureRect_ = rect;
    // Without a texture, or with one of no pixels, the divisions below have no usable size, so the
    // edges span the full 0 to 1.
    if (!texture || texture->getPixelsWide() == 0 || texture->getPixelsHigh() == 0) {
        left_ = top_ = 0;
        right_ = bottom_ = 1;
        return;
    }
    Size size = texture->getContentSize();
    Rect inside{std::clamp(rect.getMinX(), 0.0f, size.width),
                std::clamp(rect.getMinY(), 0.0f, size.height), 0, 0};
    // The far edge is clamped to no less than the near one, so the size cannot turn negative. On a
    // texture 64 wide, a rect from 50 to 80 ends at 64 and is 14 wide.
    inside.size = {std::clamp(rect.getMaxX(), inside.getMinX(), size.width) - inside.getMinX(),
                   std::clamp(rect.getMaxY(), inside.getMinY(), size.height) - inside.getMinY()};
    if (!(inside == rect)) {
        log("particle system: rect (%g, %g, %g, %g) reaches outside texture '%s' (%g x %g); "
            "clamped\n",
            rect.origin.x, rect.origin.y, rect.size.width, rect.size.height,
            texture->getName().c_str(), size.width, size.height);
        textureRect_ = inside;
    }
    // Edges become fractions of the texture: 50 of 64 gives 0.78125. The rect's smallest y is the
    // top edge of the picture.
    left_ = textureRect_.getMinX() / size.width;
    right_ = textureRect_.getMaxX() / size.width;
    top_ = textureRect_.getMinY() / size.height;
    bottom_ = textureRect_.getMaxY() / size.height;
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
    unsigned count = getParticleCount();
    if (count == 0)
        return;
    Placement placement = placementFor(toWorld);
    const Color3B& color = getColor();
    // Opacity goes into alpha alone; red, green and blue are not multiplied by it.
    Color4F tint{color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, opacity};
    for (unsigned i = 0; i < count; ++i)
        fillQuad(&vertices_[size_t{i} * 4], particleAt(i), placement, toWorld, tint);
    // Living particles are packed at the front, so the first count * 6 indices cover exactly those
    // squares.
    renderer.drawTriangles(texture_.get(), vertices_.data(), size_t{count} * 4, indices_.data(),
                           size_t{count} * 6, getBlendMode());
}

// Writes four vertices starting at corners, in the order the indices expect.
void ParticleSystemQuad::fillQuad(Vertex* corners, const Particle& particle,
                                  const Placement& placement, const AffineTransform& toWorld,
                                  const Color4F& tint) const {
    float half = particle.size / 2;
    float radians = particle.rotation * kRadiansPerDegree;
    float cosine = std::cos(radians);
    float sine = std::sin(radians);
    // The square's half axes, turned clockwise by the spin, then into the world.
    Point across = toWorld.applyToVector(Point{cosine, -sine} * half);
    // At spin 0, up is (0, half); at 90 degrees it is (half, 0), a clockwise turn. Both axes use
    // the full world transform for every position type, so squares scale and turn with the node.
    Point up = toWorld.applyToVector(Point{sine, cosine} * half);
    Point centre = placement.centre(particle);
    // Particle colours drift unclamped while they age, so toByte is what keeps the product in
    // range.
    Color4B shade{toByte(particle.color.r * tint.r), toByte(particle.color.g * tint.g),
                  toByte(particle.color.b * tint.b), toByte(particle.color.a * tint.a)};
    corners[0] = {centre - across - up, left_, bottom_, shade};
    corners[1] = {centre + across - up, right_, bottom_, shade};
    corners[2] = {centre - across + up, left_, top_, shade};
    corners[3] = {centre + across + up, right_, top_, shade};
}

}  // namespace reef
