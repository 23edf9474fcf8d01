// A particle emitter: a node that emits particles at a rate, moves them by
// one of two emitter modes and lets them die when their life runs out.
//
// Gravity mode moves each particle from its emission point with a speed and a
// direction (the angle), under gravity and under radial and tangential
// accelerations around the source position. Radius mode turns each particle
// on a circle around the source position whose radius goes from the start to
// the end radius over the particle's life.
//
// Every "± variance" property draws value + variance × r, r uniform in [-1, 1),
// once per particle when it is emitted. Angles are degrees counter-clockwise
// from the +x axis (90 is straight up); spins are degrees clockwise, as node
// rotations are. Times are seconds, lengths points in the emitter's space.
//
// The system updates itself every frame while on stage (it schedules its
// update on enter). Emission and particle motion allocate nothing: the
// particle store is sized by the capacity.
#pragma once

#include <cstdint>
#include <vector>

#include "reef/base/Color.h"
#include "reef/base/Geometry.h"
#include "reef/scene/Node.h"

namespace reef {

class ParticleSystem : public Node {
public:
    /// How emitted particles move.
    enum class EmitterMode : int {
        Gravity = 0,
        Radius = 1,
    };

    /// How emitted particles follow a moving emitter (the values effect files store).
    enum class PositionType : int {
        Free = 0,      ///< particles stay where they were emitted in the world
        Relative = 1,  ///< particles follow the emitter's parent, not the emitter's own movement
        Grouped = 2,   ///< particles move with the emitter
    };

    /// A duration that never ends.
    static constexpr float kDurationForever = -1;
    /// An end size or end radius that keeps the particle's start value for its whole life.
    static constexpr float kSameAsStart = -1;
    static constexpr unsigned kDefaultTotalParticles = 150;
    /// Capacity limit: four 16-bit-indexed vertices per particle.
    static constexpr unsigned kMaxTotalParticles = 16383;

    ParticleSystem();
    ~ParticleSystem() override;

    /// Default set-up: kDefaultTotalParticles particles, emitting forever (see the defaults below).
    bool init() override;
    /// Default set-up with room for `totalParticles`; the system starts active.
    virtual bool initWithTotalParticles(unsigned totalParticles);

    // --- Running ---
    /// Removes the living particles and starts emitting again from the beginning of the duration.
    virtual void resetSystem();
    /// Emits no more particles; the living ones run out their lives.
    virtual void stopSystem();
    /// Whether the system is still emitting.
    bool isActive() const { return active_; }
    /// The particles alive right now.
    unsigned getParticleCount() const { return particleCount_; }
    /// Whether the living particles fill the capacity.
    bool isFull() const { return particleCount_ >= totalParticles_; }
    /// Seconds emitted since the start or the last reset.
    float getElapsed() const { return elapsed_; }
    /// Removes this node from its parent once it has stopped and its last particle has died.
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    /// Seeds the generator every particle system draws its variances from (repeatable runs).
    static void setRandomSeed(uint64_t seed);

    // --- Emission (default: forever, capacity ÷ life particles a second, life 1 s ± 0) ---
    /// The most particles alive at once; particles beyond a smaller capacity are dropped.
    virtual void setTotalParticles(unsigned totalParticles);
    unsigned getTotalParticles() const { return totalParticles_; }
    /// Seconds of emission after a start or reset; kDurationForever (any negative) for no end.
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    /// Particles emitted per second.
    void setEmissionRate(float perSecond);
    float getEmissionRate() const { return emissionRate_; }
    void setLife(float seconds) { life_.base = seconds; }
    float getLife() const { return life_.base; }
    void setLifeVariance(float seconds) { life_.variance = seconds; }
    float getLifeVariance() const { return life_.variance; }
    void setEmitterMode(EmitterMode mode);
    EmitterMode getEmitterMode() const { return emitterMode_; }
    void setPositionType(PositionType type);
    PositionType getPositionType() const { return positionType_; }
    /// Where particles are emitted, in this node's space (default the origin).
    void setSourcePosition(const Point& position) { sourcePosition_ = position; }
    const Point& getSourcePosition() const { return sourcePosition_; }
    /// Gravity mode: the emission point varies by ± this on each axis.
    void setPositionVariance(const Point& variance) { positionVariance_ = variance; }
    const Point& getPositionVariance() const { return positionVariance_; }
    /// Degrees counter-clockwise from +x: the direction in gravity mode, the start angle on
    /// the circle in radius mode.
    void setAngle(float degrees) { angle_.base = degrees; }
    float getAngle() const { return angle_.base; }
    void setAngleVariance(float degrees) { angle_.variance = degrees; }
    float getAngleVariance() const { return angle_.variance; }

    // --- Gravity mode ---
    /// Points per second at emission.
    void setSpeed(float speed) { speed_.base = speed; }
    float getSpeed() const { return speed_.base; }
    void setSpeedVariance(float speed) { speed_.variance = speed; }
    float getSpeedVariance() const { return speed_.variance; }
    /// Points per second squared, the same for every particle.
    void setGravity(const Point& gravity) { gravity_ = gravity; }
    const Point& getGravity() const { return gravity_; }
    /// Away from the source position (negative pulls towards it).
    void setRadialAcceleration(float acceleration) { radialAcceleration_.base = acceleration; }
    float getRadialAcceleration() const { return radialAcceleration_.base; }
    void setRadialAccelerationVariance(float variance) { radialAcceleration_.variance = variance; }
    float getRadialAccelerationVariance() const { return radialAcceleration_.variance; }
    /// Perpendicular to the radial direction, counter-clockwise around the source position.
    void setTangentialAcceleration(float acceleration) {
        tangentialAcceleration_.base = acceleration;
    }
    float getTangentialAcceleration() const { return tangentialAcceleration_.base; }
    void setTangentialAccelerationVariance(float variance) {
        tangentialAcceleration_.variance = variance;
    }
    float getTangentialAccelerationVariance() const { return tangentialAcceleration_.variance; }

    // --- Radius mode ---
    void setStartRadius(float radius) { startRadius_.base = radius; }
    float getStartRadius() const { return startRadius_.base; }
    void setStartRadiusVariance(float variance) { startRadius_.variance = variance; }
    float getStartRadiusVariance() const { return startRadius_.variance; }
    /// kSameAsStart keeps each particle on its start radius.
    void setEndRadius(float radius) { endRadius_.base = radius; }
    float getEndRadius() const { return endRadius_.base; }
    void setEndRadiusVariance(float variance) { endRadius_.variance = variance; }
    float getEndRadiusVariance() const { return endRadius_.variance; }
    /// Degrees per second counter-clockwise around the source position.
    void setRotatePerSecond(float degrees) { rotatePerSecond_.base = degrees; }
    float getRotatePerSecond() const { return rotatePerSecond_.base; }
    void setRotatePerSecondVariance(float degrees) { rotatePerSecond_.variance = degrees; }
    float getRotatePerSecondVariance() const { return rotatePerSecond_.variance; }

    // --- Look (default: 16 points, no spin, opaque white throughout, alpha blending) ---
    /// The side of a particle's square, in points.
    void setStartSize(float size) { startSize_.base = size; }
    float getStartSize() const { return startSize_.base; }
    void setStartSizeVariance(float variance) { startSize_.variance = variance; }
    float getStartSizeVariance() const { return startSize_.variance; }
    /// kSameAsStart keeps each particle at its start size.
    void setEndSize(float size) { endSize_.base = size; }
    float getEndSize() const { return endSize_.base; }
    void setEndSizeVariance(float variance) { endSize_.variance = variance; }
    float getEndSizeVariance() const { return endSize_.variance; }
    void setStartSpin(float degrees) { startSpin_.base = degrees; }
    float getStartSpin() const { return startSpin_.base; }
    void setStartSpinVariance(float degrees) { startSpin_.variance = degrees; }
    float getStartSpinVariance() const { return startSpin_.variance; }
    void setEndSpin(float degrees) { endSpin_.base = degrees; }
    float getEndSpin() const { return endSpin_.base; }
    void setEndSpinVariance(float degrees) { endSpin_.variance = degrees; }
    float getEndSpinVariance() const { return endSpin_.variance; }
    /// Colours vary per component; the results are clamped to 0..1.
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVariance(const Color4F& variance) { startColorVariance_ = variance; }
    const Color4F& getStartColorVariance() const { return startColorVariance_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVariance(const Color4F& variance) { endColorVariance_ = variance; }
    const Color4F& getEndColorVariance() const { return endColorVariance_; }
    void setBlendMode(BlendMode mode) { blendMode_ = mode; }
    BlendMode getBlendMode() const { return blendMode_; }

    // --- Node ---
    void onEnter() override;
    void onExit() override;
    /// Emits, moves and retires particles; called every frame while on stage.
    void update(float dt) override;

protected:
    /// A value and its ± variance.
    struct Varying {
        float base = 0;
        float variance = 0;
    };

    struct Particle {
        Point origin;    // the emission point, in the position type's reference space
        Point position;  // offset from the origin, in this node's units
        Point velocity;  // gravity mode
        float radialAcceleration = 0;
        float tangentialAcceleration = 0;
        float angle = 0;  // radius mode: radians counter-clockwise
        float angularVelocity = 0;
        float radius = 0;
        float radiusPerSecond = 0;
        Color4F color;
        Color4F colorPerSecond;
        float size = 0;
        float sizePerSecond = 0;
        float rotation = 0;  // degrees clockwise
        float rotationPerSecond = 0;
        float timeToLive = 0;
    };

    /// Maps particles to the world for one draw, by the position type.
    struct Placement {
        AffineTransform reference;  // the reference space to the world
        AffineTransform local;      // this node's units to the reference space, linear only
        Point centre(const Particle& particle) const {
            return reference.apply(particle.origin + local.applyToVector(particle.position));
        }
    };
    /// The placement for a draw in which `toWorld` maps this node's space to the world.
    Placement placementFor(const AffineTransform& toWorld) const;

    /// The living particles are the first getParticleCount() entries.
    const Particle& particleAt(unsigned index) const { return particles_[index]; }

private:
    void emit(float dt);
    void emitParticle();
    void initGravityMotion(Particle& particle);
    void initRadiusMotion(Particle& particle, float perLife);
    void advanceParticles(float dt);
    void advance(Particle& particle, float dt) const;
    Point emissionOrigin() const;
    static float sample(const Varying& value);

    std::vector<Particle> particles_;
    unsigned particleCount_ = 0;
    unsigned totalParticles_ = 0;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;  // particles owed, in fractions of one

    float duration_ = kDurationForever;
    float emissionRate_ = 0;
    Varying life_{1, 0};
    EmitterMode emitterMode_ = EmitterMode::Gravity;
    PositionType positionType_ = PositionType::Free;
    Point sourcePosition_;
    Point positionVariance_;
    Varying angle_;

    Varying speed_;
    Point gravity_;
    Varying radialAcceleration_;
    Varying tangentialAcceleration_;

    Varying startRadius_;
    Varying endRadius_{kSameAsStart, 0};
    Varying rotatePerSecond_;

    Varying startSize_{16, 0};
    Varying endSize_{kSameAsStart, 0};
    Varying startSpin_;
    Varying endSpin_;
    Color4F startColor_;
    Color4F startColorVariance_{0, 0, 0, 0};
    Color4F endColor_;
    Color4F endColorVariance_{0, 0, 0, 0};
    BlendMode blendMode_ = BlendMode::Alpha;
};

}  // namespace reef
