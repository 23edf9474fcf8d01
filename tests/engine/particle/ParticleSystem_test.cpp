/*
 * Checks how a particle system emits, ages, moves and stops, by stepping frames of 1/60 second and
 * comparing counts or drawn centres with values worked out by hand. Most tests start from the
 * fixture's still system, where particles live ten seconds and do not move, and change just the
 * settings under test. Positions are read back from the recorded drawing, so they include the node
 * transforms. The random seed is shared by all systems and the fixture resets it, which makes runs
 * repeatable.
 */
#include "reef/particle/ParticleSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "ParticleFixture.h"
#include "TestSupport.h"
#include "reef/base/RefPtr.h"

namespace {

using particle_testing::ParticleTest;
using reef::ParticleSystem;
using reef::Point;
using testing_support::stepFrames;

constexpr float kDegreesPerRadian = 180.0f / std::numbers::pi_v<float>;

// The count expected after the given number of frames at the given rate.
struct RateCase {
    float rate;
    int frames;
    unsigned expected;
};

class ParticleEmission : public ParticleTest, public ::testing::WithParamInterface<RateCase> {};

// The capacity of 500 is out of reach and no particle dies within the ten-second life, so the
// count depends on the rate alone.
TEST_P(ParticleEmission, EmitsAtItsRate) {
    auto* system = addStillSystem(500, GetParam().rate);
    stepFrames(GetParam().frames);
    EXPECT_EQ(system->getParticleCount(), GetParam().expected);
}

// The expected count is rate * frames / 60: 15 a second over 40 frames gives 10. Rates below 60
// check that fractions of a particle add up from frame to frame.
INSTANTIATE_TEST_SUITE_P(Rates, ParticleEmission,
                         ::testing::Values(RateCase{60, 30, 30}, RateCase{30, 60, 30},
                                           RateCase{15, 40, 10}, RateCase{0, 60, 0}));

// Ten particles fall due in the first frame, but five fit. Lowering the capacity drops living
// particles at once, without waiting for a frame, and the next frame must not fill them up again.
TEST_F(ParticleTest, NeverHoldsMoreThanItsCapacity) {
    auto* system = addStillSystem(5, 600);
    stepFrames(60);
    EXPECT_EQ(system->getParticleCount(), 5u);
    EXPECT_TRUE(system->isFull());
    system->setTotalParticles(3);
    EXPECT_EQ(system->getParticleCount(), 3u);
    stepFrames(1);
    EXPECT_EQ(system->getParticleCount(), 3u);
}

// In 120 frames 120 particles fall due and 4 find a place; the rest must be forgotten. With room
// for 10, the next frame therefore adds its own one particle, giving 5 and not 10.
TEST_F(ParticleTest, FullSystemBuildsUpNoBacklog) {
    auto* system = addStillSystem(4, 60);
    stepFrames(120);
    ASSERT_TRUE(system->isFull());
    system->setTotalParticles(10);
    stepFrames(1);
    EXPECT_EQ(system->getParticleCount(), 5u);
}

// 0.26 seconds are 15.6 frames, so the 16th frame is the last to emit and 16 particles exist. They
// live 30 frames, so all are still there at frame 20 and none at frame 60.
TEST_F(ParticleTest, FiniteDurationEndsEmissionAndAutoRemoveRemovesTheNode) {
    for (bool autoRemove : {true, false}) {
        SCOPED_TRACE(autoRemove ? "auto-remove" : "stays");
        // The extra reference keeps the system readable after it has removed itself from the
        // scene.
        auto system = reef::RefPtr<ParticleSystem>::retain(addStillSystem(100, 60));
        system->setLife(0.5f);
        system->setDuration(0.26f);
        system->setAutoRemoveOnFinish(autoRemove);
        stepFrames(20);
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->getParticleCount(), 16u);
        stepFrames(40);
        EXPECT_EQ(system->getParticleCount(), 0u);
        EXPECT_EQ(system->getParent() == nullptr, autoRemove);
        // Takes the system that stayed off the scene before the test ends.
        system->removeFromParent();
    }
}

// With a life of 30 frames and one birth per frame the count settles near 30; the tolerance allows
// for rounding at the moment of death. Stopping ends the births and leaves the living alone.
TEST_F(ParticleTest, StoppedSystemLetsItsParticlesRunOut) {
    auto* system = addStillSystem(100, 60);
    system->setLife(0.5f);
    stepFrames(60);
    unsigned previous = system->getParticleCount();
    EXPECT_NEAR(previous, 30, 1);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), previous);
    // 25 frames are fewer than a life of 30, so the count may only fall and must not reach zero.
    // The 10 frames after the loop take it past the last death.
    for (int frame = 0; frame < 25; ++frame) {
        stepFrames(1);
        EXPECT_LE(system->getParticleCount(), previous);
        previous = system->getParticleCount();
    }
    EXPECT_GT(system->getParticleCount(), 0u);
    stepFrames(10);
    EXPECT_EQ(system->getParticleCount(), 0u);
    // Without auto-remove an empty, stopped system stays in the scene.
    EXPECT_NE(system->getParent(), nullptr);
}

// The duration of 0.5 seconds ends after 30 of the 60 frames, but the ten-second particles remain.
// The reset has to clear them and set the elapsed time back, or emission would end again straight
// away.
TEST_F(ParticleTest, ResetClearsTheParticlesAndRestartsTheDuration) {
    auto* system = addStillSystem(100, 60);
    system->setDuration(0.5f);
    stepFrames(60);
    ASSERT_FALSE(system->isActive());
    ASSERT_GT(system->getParticleCount(), 0u);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getElapsed(), 0.0f);
    stepFrames(10);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 10u);
    stepFrames(30);
    EXPECT_FALSE(system->isActive());
    // Emission covers the half second anew, about 30 births; the tolerance leaves room for
    // rounding at its last frame.
    EXPECT_NEAR(system->getParticleCount(), 31, 1);
}

// The integers are what effect files store for the position type.
struct FollowCase {
    const char* name;
    int positionType;
    // Given in the parent's space, where the scale of 2 applies.
    Point emitterMove;
    // Given in the scene's space, so it is not scaled.
    Point parentMove;
    Point expectedShift;  // of an emitted particle, in the world
};

class ParticleFollowing : public ParticleTest, public ::testing::WithParamInterface<FollowCase> {};

// The parent's offset and scale, the emitter's rotation and the source offset are all in play, so
// a transform left out or applied twice shows up in the first comparison.
TEST_P(ParticleFollowing, PositionTypeDecidesWhatParticlesFollow) {
    const FollowCase& c = GetParam();
    reef::Node* parent = reef::Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    scene->addChild(parent);
    auto* system = addStillSystem(1, 60, parent);
    system->setPosition(50, 20);
    system->setRotation(30);
    system->setSourcePosition({5, 5});
    system->setPositionType(static_cast<ParticleSystem::PositionType>(c.positionType));
    stepFrames(1);
    ASSERT_EQ(system->getParticleCount(), 1u);
    // Taken before anything moves, this is the world point where the particle was born.
    Point emitted = system->convertToWorldSpace({5, 5});
    auto before = drawnCentres();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_NEAR(before[0].x, emitted.x, 1e-3);
    EXPECT_NEAR(before[0].y, emitted.y, 1e-3);

    // No frame is stepped between the two draws, so a shift comes from how the stored positions
    // are transformed and not from motion.
    system->setPosition(system->getPosition() + c.emitterMove);
    parent->setPosition(parent->getPosition() + c.parentMove);
    auto after = drawnCentres();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after[0].x - before[0].x, c.expectedShift.x, 1e-3);
    EXPECT_NEAR(after[0].y - before[0].y, c.expectedShift.y, 1e-3);
}

// The parent is scaled by 2, so a move of the emitter in its parent doubles in the world.
INSTANTIATE_TEST_SUITE_P(
    PositionTypes, ParticleFollowing,
    ::testing::Values(FollowCase{"FreeEmitterMoves", 0, {30, 0}, {}, {0, 0}},
                      FollowCase{"FreeParentMoves", 0, {}, {0, 40}, {0, 0}},
                      FollowCase{"RelativeEmitterMoves", 1, {30, 0}, {}, {0, 0}},
                      FollowCase{"RelativeParentMoves", 1, {}, {0, 40}, {0, 40}},
                      FollowCase{"GroupedEmitterMoves", 2, {30, 0}, {}, {60, 0}},
                      FollowCase{"GroupedParentMoves", 2, {}, {0, 40}, {0, 40}}),
    [](const auto& test) { return std::string(test.param.name); });

// The circle's centre is the position plus the source offset, (200 + 10, 150). At 90 degrees a
// second the particle turns 1.5 degrees per frame and reaches 90 at frame 60, well short of where
// atan2 would wrap. The radius has to stay at 50 throughout.
TEST_F(ParticleTest, RadiusModeTurnsParticlesOnACircle) {
    auto* system = addStillSystem(1, 60);
    system->setPosition(200, 150);
    system->setSourcePosition({10, 0});
    system->setEmitterMode(ParticleSystem::EmitterMode::Radius);
    system->setStartRadius(50);
    system->setRotatePerSecond(90);
    Point centre{210, 150};
    for (int frame = 1; frame <= 60; ++frame) {
        stepFrames(1);
        auto drawn = drawnCentres();
        ASSERT_EQ(drawn.size(), 1u);
        Point offset = drawn[0] - centre;
        EXPECT_NEAR(offset.length(), 50, 1e-3);
        EXPECT_NEAR(std::atan2(offset.y, offset.x) * kDegreesPerRadian, 1.5f * frame, 1e-2);
    }
}

// One second is half of the two-second life, so the radius is half way from 50 to 100. At 90
// degrees that puts the particle straight above the origin at y = 75.
TEST_F(ParticleTest, RadiusModeMovesFromTheStartToTheEndRadius) {
    auto* system = addStillSystem(1, 60);
    system->setEmitterMode(ParticleSystem::EmitterMode::Radius);
    system->setLife(2);
    system->setAngle(90);
    system->setStartRadius(50);
    system->setEndRadius(100);
    stepFrames(60);
    auto drawn = drawnCentres();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].x, 0, 1e-3);
    EXPECT_NEAR(drawn[0].y, 75, 1e-2);
}

TEST_F(ParticleTest, GravityModeThrowsParticlesAlongTheAngle) {
    auto* system = addStillSystem(1, 60);
    system->setAngle(90);
    system->setSpeed(100);
    system->setGravity({0, -100});
    stepFrames(30);
    auto drawn = drawnCentres();
    ASSERT_EQ(drawn.size(), 1u);
    // Half a second up at 100 points a second, falling back by g t² / 2.
    EXPECT_NEAR(drawn[0].x, 0, 1e-3);
    // The exact curve gives 37.5. Adding up velocity in 30 steps misses it by about 100 * 0.5 / 60
    // / 2 = 0.42, which the tolerance covers.
    EXPECT_NEAR(drawn[0].y, 50 - 12.5, 0.6);
}

// The unaccelerated case ends near x = 10. A radial push of 100 adds about 100 / 2 = 50, so x is
// near 60, inside the range of 50 to 65. For the sideways pushes the box is wide and mainly checks
// the side to which the path bends.
TEST_F(ParticleTest, RadialAndTangentialAccelerationsActAroundTheSource) {
    struct Case {
        float radial;
        float tangential;
        // The low and high points are opposite corners of the box in which the particle must end.
        Point low;
        Point high;
    };
    // A particle leaves along +x at 10 points a second for one second: pushed outwards it
    // keeps to the axis, pushed sideways it turns counter-clockwise (or clockwise if negative).
    for (const Case& c :
         {Case{0, 0, {9.9f, -0.01f}, {10.1f, 0.01f}}, Case{100, 0, {50, -0.01f}, {65, 0.01f}},
          Case{0, 100, {-100, 5}, {100, 100}}, Case{0, -100, {-100, -100}, {100, -5}}}) {
        SCOPED_TRACE(testing::Message() << "radial " << c.radial << " tangential " << c.tangential);
        auto system = reef::RefPtr<ParticleSystem>::retain(addStillSystem(1, 60));
        system->setSpeed(10);
        system->setRadialAcceleration(c.radial);
        system->setTangentialAcceleration(c.tangential);
        stepFrames(60);
        auto drawn = drawnCentres();
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_GE(drawn[0].x, c.low.x);
        EXPECT_LE(drawn[0].x, c.high.x);
        EXPECT_GE(drawn[0].y, c.low.y);
        EXPECT_LE(drawn[0].y, c.high.y);
        // The drawn centres cover the whole scene, so a system left over from one case would add a
        // second particle to the next.
        system->removeFromParent();
    }
}

// At 1200 a second all 20 particles are born in the first frame and share one age. After a second
// at speeds of 100 ± 50 they lie 50 to 150 from the origin, in any direction.
TEST_F(ParticleTest, VariancesStayInRangeAndRepeatWithTheSeed) {
    auto* system = addStillSystem(20, 1200);
    system->setSpeed(100);
    system->setSpeedVariance(50);
    system->setAngleVariance(180);
    auto run = [&](uint64_t seed) {
        // The seed goes in before the reset and the frames, because the new particles draw their
        // random values from it as they are born.
        ParticleSystem::setRandomSeed(seed);
        system->resetSystem();
        stepFrames(60);
        return drawnCentres();
    };
    auto first = run(7);
    ASSERT_EQ(first.size(), 20u);
    // Starting values outside the possible range, so the first particle replaces both.
    float shortest = 1000, longest = 0;
    for (Point p : first) {
        shortest = std::min(shortest, p.length());
        longest = std::max(longest, p.length());
    }
    EXPECT_GE(shortest, 50 - 1e-3);
    EXPECT_LE(longest, 150 + 1e-3);
    EXPECT_GT(longest - shortest, 10);  // the speeds really vary

    // Exact equality is meant: the same seed and the same frames must give the same positions to
    // the last bit.
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

// An unknown enum value leaves the setting as it was, while a number out of range is brought to
// the nearest limit: the capacity to its maximum, the rate of -5 to 0. Each case leaves a log line
// with the value that was asked for.
TEST_F(ParticleTest, BadValuesAreLoggedAndRefused) {
    testing_support::LogCapture capture;
    auto* system = addStillSystem(10, 60);
    // Sets a known value first, so that the check after the bad one shows it was kept.
    system->setPositionType(ParticleSystem::PositionType::Grouped);
    system->setPositionType(static_cast<ParticleSystem::PositionType>(7));
    EXPECT_EQ(system->getPositionType(), ParticleSystem::PositionType::Grouped);
    EXPECT_TRUE(capture.contains("unknown position type 7"));

    system->setEmitterMode(static_cast<ParticleSystem::EmitterMode>(-1));
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::EmitterMode::Gravity);
    EXPECT_TRUE(capture.contains("unknown emitter mode -1"));

    system->setTotalParticles(1000000);
    EXPECT_EQ(system->getTotalParticles(), ParticleSystem::kMaxTotalParticles);
    EXPECT_TRUE(capture.contains("capacity 1000000 is over the limit"));

    system->setEmissionRate(-5);
    EXPECT_EQ(system->getEmissionRate(), 0.0f);
    EXPECT_TRUE(capture.contains("emission rate -5"));
}

// The reference held here keeps the system alive while it has no parent. The default rate is not
// fixed by this test, so on stage it just asks for more than zero.
TEST_F(ParticleTest, EmitsOnlyWhileOnStage) {
    auto system =
        reef::RefPtr<reef::ParticleSystemQuad>::retain(reef::ParticleSystemQuad::create());
    stepFrames(10);
    EXPECT_EQ(system->getParticleCount(), 0u);
    scene->addChild(system.get());
    stepFrames(10);
    unsigned onStage = system->getParticleCount();
    EXPECT_GT(onStage, 0u);
    // Takes the system off the stage without cleanup. The count must then stand still: nothing is
    // born and nothing ages to its end.
    system->removeFromParentAndCleanup(false);
    stepFrames(10);
    EXPECT_EQ(system->getParticleCount(), onStage);
}

}  // namespace
