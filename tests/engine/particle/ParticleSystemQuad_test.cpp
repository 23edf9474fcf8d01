/*
 * Checks the geometry a quad particle system hands to the renderer: texture coordinates, colours,
 * corner positions and batching. The tests set up a still system from the fixture, step some
 * frames and read the recorded triangle calls. A particle takes four consecutive vertices, ordered
 * bottom-left, bottom-right, top-left, top-right, and six indices. Drawing does not advance time,
 * so a test can change a setting and draw the same particles again.
 */
#include "reef/particle/ParticleSystemQuad.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "ParticleFixture.h"
#include "TestSupport.h"
#include "reef/render/SpriteFrame.h"

namespace {

using particle_testing::ParticleTest;
using reef::Point;
using testing_support::stepFrames;

// A fully white, opaque texture; the tests look at its size and identity, not at its pixels.
reef::Texture2D* makeTexture(int width, int height) {
    return reef::Texture2D::createWithPixels(width, height,
                                             std::vector<uint32_t>(width * height, 0xffffffffu));
}

// Fractions of the texture's width and height, from 0 to 1.
struct TexturePoint {
    float u, v;
};

// Bottom-left, bottom-right, top-left, top-right corners of the first quad drawn.
void expectCorners(const std::vector<reef::Vertex>& vertices, const TexturePoint (&expected)[4]) {
    // Stops this helper before it reads corners that are not there; the calling test itself goes
    // on.
    ASSERT_GE(vertices.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FLOAT_EQ(vertices[k].u, expected[k].u);
        EXPECT_FLOAT_EQ(vertices[k].v, expected[k].v);
    }
}

TEST_F(ParticleTest, TextureRectGivesTheQuadsTextureCoordinates) {
    auto* system = addStillSystem(3, 60);
    reef::Texture2D* atlas = makeTexture(64, 32);
    auto* frame = reef::SpriteFrame::create(atlas, {16, 8, 16, 8});
    system->setTextureWithRect(frame->getTexture(), frame->getRect());
    stepFrames(3);
    auto calls = drawCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].texture, atlas);
    // Rows run from the top of the picture, so the quad's bottom takes the rect's bottom row.
    expectCorners(calls[0].vertices, {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.25f}, {0.5f, 0.25f}});
    // The remaining quads must repeat the first one, corner by corner; i % 4 picks the matching
    // corner.
    for (size_t i = 4; i < calls[0].vertices.size(); ++i) {
        EXPECT_FLOAT_EQ(calls[0].vertices[i].u, calls[0].vertices[i % 4].u);
        EXPECT_FLOAT_EQ(calls[0].vertices[i].v, calls[0].vertices[i % 4].v);
    }

    // Setting a texture alone widens the rect to the whole picture. No frame is stepped before the
    // draw, so the change must also reach particles that are already alive.
    system->setTexture(atlas);
    EXPECT_EQ(system->getTextureRect(), reef::Rect(0, 0, 64, 32));
    expectCorners(drawCalls()[0].vertices, {{0, 1}, {1, 1}, {0, 0}, {1, 0}});
}

// The rect would reach x = 80 and y = 48 in a 64 by 32 texture, so its size is cut to 16 by 16
// while its origin stays. That gives u from 48/64 = 0.75 and v from 16/32 = 0.5, both up to 1.
TEST_F(ParticleTest, RectOutsideTheTextureIsClampedWithALogLine) {
    testing_support::LogCapture capture;
    auto* system = addStillSystem(1, 60);
    reef::Texture2D* atlas = makeTexture(64, 32);
    atlas->setName("sparks.png");
    system->setTextureWithRect(atlas, {48, 16, 32, 32});
    EXPECT_EQ(system->getTextureRect(), reef::Rect(48, 16, 16, 16));
    EXPECT_TRUE(capture.contains("reaches outside texture 'sparks.png'"));
    stepFrames(1);
    expectCorners(drawCalls()[0].vertices, {{0.75f, 1}, {1, 1}, {0.75f, 0.5f}, {1, 0.5f}});
}

// At 600 a second 10 particles fall due per frame, so 10 frames are more than enough to fill the
// 50 places. One call then holds 50 * 4 = 200 vertices and 50 * 6 = 300 indices.
TEST_F(ParticleTest, AllParticlesGoOutInOneCallOfTwoTrianglesEach) {
    auto* system = addStillSystem(50, 600);
    system->setPositionVariance({100, 100});
    system->setBlendMode(reef::BlendMode::Additive);
    system->setTexture(nullptr);
    stepFrames(10);
    ASSERT_EQ(system->getParticleCount(), 50u);
    auto calls = drawCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].texture, nullptr);
    EXPECT_EQ(calls[0].blend, reef::BlendMode::Additive);
    ASSERT_EQ(calls[0].vertices.size(), 200u);
    ASSERT_EQ(calls[0].indices.size(), 300u);
    for (size_t i = 0; i < calls[0].indices.size(); ++i) {
        // Six indices belong to one quad and must stay within its own four vertices: index 13
        // belongs to quad 2, so its value lies from 8 to 11.
        size_t quad = i / 6;
        EXPECT_GE(calls[0].indices[i], quad * 4);
        EXPECT_LT(calls[0].indices[i], quad * 4 + 4);
    }

    system->stopSystem();
    // 700 frames are over 11 seconds, longer than the ten-second life. An empty system must make
    // no draw call at all.
    stepFrames(700);
    EXPECT_TRUE(drawCalls().empty());
}

// After 30 frames the single particle is half way through its one-second life: size 20 between 10
// and 30, spin 90 between 0 and 180. The settings are made before the first frame, so it is born
// with them.
TEST_F(ParticleTest, ColourSizeAndSpinChangeOverALife) {
    auto* system = addStillSystem(1, 60);
    system->setPosition(100, 100);
    system->setLife(1);
    system->setStartColor({1, 0, 0, 1});
    system->setEndColor({0, 0, 1, 0});
    system->setStartSize(10);
    system->setEndSize(30);
    system->setStartSpin(0);
    system->setEndSpin(180);
    system->setOpacity(128);
    stepFrames(30);
    auto calls = drawCalls();
    ASSERT_EQ(calls.size(), 1u);
    const auto& corners = calls[0].vertices;
    ASSERT_EQ(corners.size(), 4u);

    // Half way: half red, half blue, half transparent and then halved again by the opacity.
    reef::Color4B colour = corners[0].color;
    EXPECT_NEAR(colour.r, 128, 1);
    EXPECT_EQ(colour.g, 0);
    EXPECT_NEAR(colour.b, 128, 1);
    EXPECT_NEAR(colour.a, 64, 1);

    // A square of side 20 turned 90° clockwise: its bottom-left corner is now top left.
    EXPECT_NEAR(corners[0].position.x, 90, 1e-2);
    EXPECT_NEAR(corners[0].position.y, 110, 1e-2);
    EXPECT_NEAR(corners[3].position.x, 110, 1e-2);
    EXPECT_NEAR(corners[3].position.y, 90, 1e-2);
}

// Sizes are drawn from 10 ± 5, so the sides differ from particle to particle but lie between 5 and
// 15. Two seconds later the corners must be exactly where they were, which rules out any drift
// towards a common end size.
TEST_F(ParticleTest, EndSizeSameAsStartKeepsEachParticlesOwnSize) {
    auto* system = addStillSystem(10, 600);
    system->setStartSize(10);
    system->setStartSizeVariance(5);
    system->setEndSize(reef::ParticleSystem::kSameAsStart);
    stepFrames(1);
    auto first = drawCalls()[0].vertices;
    stepFrames(120);
    auto later = drawCalls()[0].vertices;
    ASSERT_EQ(first.size(), 40u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].position, later[i].position);
        // Side length from the bottom-left to the top-right corner of the quad that vertex i
        // belongs to: for i = 6 these are vertices 4 and 7.
        float side = first[i - i % 4 + 3].position.x - first[i - i % 4].position.x;
        EXPECT_GE(side, 5 - 1e-3);
        EXPECT_LE(side, 15 + 1e-3);
    }
}

}  // namespace
