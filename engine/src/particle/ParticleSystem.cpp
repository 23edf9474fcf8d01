/*
 * Simulates the particles of one emitter; drawing is left to derived classes. Each update emits
 * new particles while the system is active, then ages and moves the living ones. These fill the
 * front of particles_, up to particleCount_, and a dead one is replaced by the last. A particle
 * keeps its origin apart from its moving offset, in a space chosen by the position type, and
 * placementFor supplies the transforms that bring both into the world. Random values come from the
 * shared generator, so the order of the draws is part of a repeatable run.
 */
#include "reef/particle/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "particle/ParticleRandom.h"
#include "reef/base/Log.h"

namespace reef {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

float clampUnit(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Braced lists are evaluated left to right, so the draws go r, g, b, a. A base of 0.9 with
// variance 0.2 ranges from 0.7 to 1.1 and is cut at 1.
Color4F sampleColor(const Color4F& base, const Color4F& variance) {
    ParticleRandom& random = ParticleRandom::shared();
    return {clampUnit(base.r + variance.r * random.signedUnit()),
            clampUnit(base.g + variance.g * random.signedUnit()),
            clampUnit(base.b + variance.b * random.signedUnit()),
            clampUnit(base.a + variance.a * random.signedUnit())};
}

// The change per second that takes `from` to `to` over a life of 1 / `perLife` seconds.
Color4F colorRate(const Color4F& from, const Color4F& to, float perLife) {
    return {(to.r - from.r) * perLife, (to.g - from.g) * perLife, (to.b - from.b) * perLife,
            (to.a - from.a) * perLife};
}

void addScaled(Color4F& color, const Color4F& rate, float dt) {
    color.r += rate.r * dt;
    color.g += rate.g * dt;
    color.b += rate.b * dt;
    color.a += rate.a * dt;
}

Point fromPolar(float radians, float length) {
    return Point{std::cos(radians), std::sin(radians)} * length;
}

// Without its translation the transform only turns, scales or skews, which is what an offset
// needs.
AffineTransform linearPart(AffineTransform transform) {
    transform.tx = 0;
    transform.ty = 0;
    return transform;
}

}  // namespace

ParticleSystem::ParticleSystem() = default;
ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::init() {
    return initWithTotalParticles(kDefaultTotalParticles);
}

bool ParticleSystem::initWithTotalParticles(unsigned totalParticles) {
    if (!Node::init())
        return false;
    // Comes before the rate is worked out, as it may cap the count. With a life of 2 s, 100
    // particles give a rate of 50 per second.
    setTotalParticles(totalParticles);
    // Keeps a system of the default life just about full.
    emissionRate_ = static_cast<float>(totalParticles_) / life_.base;
    active_ = true;
    return true;
}

void ParticleSystem::setRandomSeed(uint64_t seed) {
    ParticleRandom::shared().seed(seed);
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    // Drops the living particles at once; their slots are overwritten as new ones are emitted.
    particleCount_ = 0;
}

// Living particles are kept and age out in later updates. Clearing the counter keeps a leftover
// fraction from counting towards the next start.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

void ParticleSystem::setTotalParticles(unsigned totalParticles) {
    if (totalParticles > kMaxTotalParticles) {
        log("particle system: capacity %u is over the limit; using %u\n", totalParticles,
            kMaxTotalParticles);
        totalParticles = kMaxTotalParticles;
    }
    totalParticles_ = totalParticles;
    particles_.resize(totalParticles);
    // When the capacity shrinks, particles beyond it are dropped, so the count never points past
    // the array.
    particleCount_ = std::min(particleCount_, totalParticles);
}

void ParticleSystem::setEmissionRate(float perSecond) {
    // Written as a negation so that NaN, which fails every comparison, is refused along with
    // negative rates.
    if (!(perSecond >= 0)) {
        log("particle system: emission rate %g is not a count per second; emitting none\n",
            perSecond);
        perSecond = 0;
    }
    emissionRate_ = perSecond;
}

void ParticleSystem::setEmitterMode(EmitterMode mode) {
    // A cast can put a number with no name into an enum; the current mode then stays.
    if (mode != EmitterMode::Gravity && mode != EmitterMode::Radius) {
        log("particle system: unknown emitter mode %d; keeping %d\n", static_cast<int>(mode),
            static_cast<int>(emitterMode_));
        return;
    }
    emitterMode_ = mode;
}

void ParticleSystem::setPositionType(PositionType type) {
    if (type != PositionType::Free && type != PositionType::Relative &&
        type != PositionType::Grouped) {
        log("particle system: unknown position type %d; keeping %d\n", static_cast<int>(type),
            static_cast<int>(positionType_));
        return;
    }
    positionType_ = type;
}

// Updates are scheduled only between onEnter and onExit, so a system outside the running scene
// stands still.
void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

// New particles are emitted first and so age by the whole dt in the same frame. The removal has to
// stay last: it may release this object, and no member may be used after it.
void ParticleSystem::update(float dt) {
    if (active_)
        emit(dt);
    advanceParticles(dt);
    if (autoRemoveOnFinish_ && !active_ && particleCount_ == 0)
        removeFromParentAndCleanup(true);
}

void ParticleSystem::emit(float dt) {
    if (isFull()) {
        emitCounter_ = 0;  // a full system builds up no backlog to burst out later
    } else {
        // Fractions carry over between frames: at 50 per second and a dt of 0.05 the counter
        // reaches 2.5, two particles are born and 0.5 remains.
        emitCounter_ += dt * emissionRate_;
        while (emitCounter_ >= 1 && !isFull()) {
            emitParticle();
            emitCounter_ -= 1;
        }
    }
    elapsed_ += dt;
    // A negative duration means the system emits without end.
    if (duration_ >= 0 && elapsed_ > duration_)
        stopSystem();
}

// Uniform around the base: 10 with variance 2 gives values from 8 up to, but not including, 12.
float ParticleSystem::sample(const Varying& value) {
    return value.base + value.variance * ParticleRandom::shared().signedUnit();
}

// Fixes the space a particle's origin is stored in: world for Free, the parent's for Relative, the
// node's own for Grouped. placementFor must use the same spaces, so change the two together.
Point ParticleSystem::emissionOrigin() const {
    switch (positionType_) {
        case PositionType::Free:
            return convertToWorldSpace(sourcePosition_);
        case PositionType::Relative:
            return nodeToParentTransform().apply(sourcePosition_);
        case PositionType::Grouped:
            break;
    }
    return sourcePosition_;
}

// The caller must have checked that the system is not full, since the next slot is taken without a
// test.
void ParticleSystem::emitParticle() {
    Particle& particle = particles_[particleCount_++];
    // The slot may hold a dead particle; rates that are not set below have to start from their
    // defaults.
    particle = Particle{};
    particle.timeToLive = std::max(0.0f, sample(life_));
    // A particle born dead is retired in this frame's advance; its rates stay finite.
    float perLife = particle.timeToLive > 0 ? 1.0f / particle.timeToLive : 0.0f;
    particle.origin = emissionOrigin();

    particle.color = sampleColor(startColor_, startColorVariance_);
    particle.colorPerSecond =
        colorRate(particle.color, sampleColor(endColor_, endColorVariance_), perLife);

    particle.size = std::max(0.0f, sample(startSize_));
    // This base value is a marker, not a size: the rate keeps its default and no random number is
    // drawn for the end size.
    if (endSize_.base != kSameAsStart) {
        float endSize = std::max(0.0f, sample(endSize_));
        particle.sizePerSecond = (endSize - particle.size) * perLife;
    }
    particle.rotation = sample(startSpin_);
    particle.rotationPerSecond = (sample(endSpin_) - particle.rotation) * perLife;

    if (emitterMode_ == EmitterMode::Gravity) {
        initGravityMotion(particle);
    } else {
        initRadiusMotion(particle, perLife);
    }
}

// The position is an offset from the origin, starting anywhere within the variance on each axis.
// An angle of 0 degrees points along +x, 90 along +y.
void ParticleSystem::initGravityMotion(Particle& particle) {
    ParticleRandom& random = ParticleRandom::shared();
    particle.position = {positionVariance_.x * random.signedUnit(),
                         positionVariance_.y * random.signedUnit()};
    float angle = sample(angle_) * kRadiansPerDegree;
    particle.velocity = fromPolar(angle, sample(speed_));
    particle.radialAcceleration = sample(radialAcceleration_);
    particle.tangentialAcceleration = sample(tangentialAcceleration_);
}

void ParticleSystem::initRadiusMotion(Particle& particle, float perLife) {
    particle.angle = sample(angle_) * kRadiansPerDegree;
    particle.angularVelocity = sample(rotatePerSecond_) * kRadiansPerDegree;
    particle.radius = sample(startRadius_);
    if (endRadius_.base != kSameAsStart)
        particle.radiusPerSecond = (sample(endRadius_) - particle.radius) * perLife;
    // Set here too, so that angle, radius and position agree from birth.
    particle.position = fromPolar(particle.angle, particle.radius);
}

void ParticleSystem::advanceParticles(float dt) {
    unsigned i = 0;
    while (i < particleCount_) {
        Particle& particle = particles_[i];
        particle.timeToLive -= dt;
        // A particle moved into slot i comes from further back and has not been aged yet, so i
        // stays put and the next pass handles it. With three alive and slot 0 dead, slot 2 moves
        // to 0 and the count becomes 2.
        if (particle.timeToLive > 0) {
            advance(particle, dt);
            ++i;
        } else {
            // Order does not matter: the last living particle fills the gap.
            particle = particles_[--particleCount_];
        }
    }
}

void ParticleSystem::advance(Particle& particle, float dt) const {
    if (emitterMode_ == EmitterMode::Gravity) {
        Point radial = particle.position.normalized();
        // The radial direction turned a quarter counterclockwise: (1, 0) gives (0, 1).
        Point tangential{-radial.y, radial.x};
        Point acceleration = radial * particle.radialAcceleration +
                             tangential * particle.tangentialAcceleration + gravity_;
        // Velocity is updated first, so the move below already uses this frame's acceleration.
        particle.velocity += acceleration * dt;
        particle.position += particle.velocity * dt;
    } else {
        particle.angle += particle.angularVelocity * dt;
        particle.radius += particle.radiusPerSecond * dt;
        particle.position = fromPolar(particle.angle, particle.radius);
    }
    addScaled(particle.color, particle.colorPerSecond, dt);
    // Sizes are held at 0 because a long last step could carry a shrinking particle below it.
    particle.size = std::max(0.0f, particle.size + particle.sizePerSecond * dt);
    particle.rotation += particle.rotationPerSecond * dt;
}

// The first transform takes the stored origin's space into the world, the second turns and scales
// the offset within that space. Free origins are already in the world, hence the identity. For
// Relative, undoing the node's own transform leaves the one from parent to world, so moving the
// node does not drag along particles already born.
ParticleSystem::Placement ParticleSystem::placementFor(const AffineTransform& toWorld) const {
    switch (positionType_) {
        case PositionType::Free:
            return {AffineTransform::identity(), linearPart(toWorld)};
        case PositionType::Relative: {
            AffineTransform toParent = nodeToParentTransform();
            return {toWorld * toParent.inverted(), linearPart(toParent)};
        }
        case PositionType::Grouped:
            break;
    }
    return {toWorld, AffineTransform::identity()};
}

}  // namespace reef
