/*
 * Checks what a progress timer hands to the renderer: which part of its picture a percentage
 * shows, where those vertices lie and which texture coordinates they carry. The fixture wraps a
 * 100 x 20 sprite in a timer set up as a bar, and its draw helper clears the recorded calls, draws
 * once and returns the vertices of the first call. The parameterised suites send percentages and
 * directions through that helper and compare the result with listed outlines; the other tests
 * cover clamping, tinting and a frame stored turned.
 */
#include "reef/scene/ProgressTimer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "SpriteFixture.h"

namespace {

using reef::AffineTransform;
using reef::Point;
using reef::ProgressTimer;
using reef::ProgressTimerType;
using reef::Rect;
using reef::Size;
using reef::Sprite;
using reef::Texture2D;
using reef::Vertex;

Texture2D* blankTexture(int width, int height) {
    return Texture2D::createWithPixels(width, height,
                                       std::vector<uint32_t>(size_t(width) * height, ~0u));
}

// The experience bar: a 100 x 20 picture growing from its left edge.
class ProgressTimerTest : public testing_support::SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        texture = blankTexture(200, 40);
        // The region starts at (100, 20) of a 200 x 40 texture, so a bar that ignored the region's
        // origin would give the wrong u and v.
        timer = ProgressTimer::create(Sprite::createWithTexture(texture, Rect{100, 20, 100, 20}));
        ASSERT_NE(timer, nullptr);
        timer->setType(ProgressTimerType::Bar);
        timer->setMidpoint({0, 0.5f});
        timer->setBarChangeRate({1, 0});
    }
    /// The vertices the timer draws in its own space; empty when it draws nothing.
    std::vector<Vertex> drawn() {
        // Without this, calls[0] could belong to an earlier draw.
        renderer.calls.clear();
        timer->draw(renderer, AffineTransform::identity(), 1);
        return renderer.calls.empty() ? std::vector<Vertex>{} : renderer.calls[0].vertices;
    }
    Texture2D* texture = nullptr;
    ProgressTimer* timer = nullptr;
};

struct BarCase {
    float percentage;
    float midpointX;
    bool reverse;
    float left, right;  // the shown columns of the 100-point bar
};

class ProgressBar : public ProgressTimerTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBar, ShowsTheColumnsOfThePercentage) {
    const BarCase& c = GetParam();
    timer->setMidpoint({c.midpointX, 0.5f});
    timer->setReverseDirection(c.reverse);
    timer->setPercentage(c.percentage);
    std::vector<Vertex> quad = drawn();
    ASSERT_EQ(quad.size(), 4u);
    EXPECT_FLOAT_EQ(quad[0].position.x, c.left);
    EXPECT_FLOAT_EQ(quad[0].position.y, 0);
    EXPECT_FLOAT_EQ(quad[3].position.x, c.right);
    EXPECT_FLOAT_EQ(quad[3].position.y, 20);
    // The texture follows: the bar shows its columns of the picture at (100, 20).
    EXPECT_FLOAT_EQ(quad[0].u, (100 + c.left) / 200);
    EXPECT_FLOAT_EQ(quad[3].u, (100 + c.right) / 200);
    // v grows downwards: the bottom edge samples row 40 of 40, the top edge row 20.
    EXPECT_FLOAT_EQ(quad[0].v, 1);
    EXPECT_FLOAT_EQ(quad[3].v, 0.5f);
}

// The expected columns fit a window as wide as the percentage, centred on the midpoint and pushed
// back inside the bar: 80 at 0.75 would span 35 to 115, so it moves 15 left to 20..100. Reversing
// 30 at midpoint 0 gives the mirrored columns 70..100.
INSTANTIATE_TEST_SUITE_P(ProgressTimer, ProgressBar,
                         ::testing::Values(BarCase{30, 0, false, 0, 30},
                                           BarCase{100, 0, false, 0, 100},
                                           BarCase{30, 0, true, 70, 100},
                                           BarCase{30, 0.5f, false, 35, 65},
                                           BarCase{80, 0.75f, false, 20, 100}));

// Zero sends no draw call at all, rather than a quad without width; values outside 0 to 100 are
// kept as the nearer bound.
TEST_F(ProgressTimerTest, NothingAtZeroAndPercentageIsClamped) {
    timer->setPercentage(0);
    EXPECT_TRUE(drawn().empty());
    timer->setPercentage(-5);
    EXPECT_EQ(timer->getPercentage(), 0);
    timer->setPercentage(130);
    EXPECT_EQ(timer->getPercentage(), 100);
}

TEST_F(ProgressTimerTest, ContentSizeIsTheSpritesAndTintsCombine) {
    EXPECT_EQ(timer->getContentSize(), (Size{100, 20}));
    timer->getSprite()->setColor({255, 128, 0});
    timer->getSprite()->setOpacity(128);
    timer->setColor({128, 255, 255});
    timer->setPercentage(50);
    renderer.calls.clear();
    // Drawn directly because the helper fixes the inherited opacity at 1. The two colours multiply
    // per channel, as in red 255 * 128 / 255 = 128, and the sprite's opacity 128 times 0.5 gives
    // alpha 64.
    timer->draw(renderer, AffineTransform::identity(), 0.5f);
    ASSERT_EQ(renderer.calls.size(), 1u);
    EXPECT_EQ(renderer.calls[0].vertices[0].color, (reef::Color4B{128, 128, 0, 64}));
    EXPECT_EQ(renderer.calls[0].texture, texture);
}

TEST_F(ProgressTimerTest, BarOfARotatedFrameTakesTheRightTexturePart) {
    // A 100 x 20 picture stored turned clockwise as the 20 x 100 texture: the picture's
    // bottom edge runs down the texture's left column, its left edge along the top row.
    auto* frame = reef::SpriteFrame::create(blankTexture(20, 100), Rect{0, 0, 20, 100}, true, {},
                                            Size{100, 20});
    timer->setSprite(Sprite::createWithSpriteFrame(frame));
    timer->setPercentage(30);
    std::vector<Vertex> quad = drawn();
    ASSERT_GE(quad.size(), 4u);
    EXPECT_FLOAT_EQ(quad[1].position.x, 30);
    EXPECT_FLOAT_EQ(quad[1].u, 0);
    // Going right in the picture means going down the stored texture, so 30 of 100 points show up
    // in v while u stays 0.
    EXPECT_FLOAT_EQ(quad[1].v, 0.3f);
    EXPECT_FLOAT_EQ(quad[2].u, 1);
    EXPECT_FLOAT_EQ(quad[2].v, 0);
}

struct RadialCase {
    float percentage;
    bool reverse;
    std::vector<Point> outline;  // in unit coordinates, centre first
};

class ProgressRadial : public ProgressTimerTest,
                       public ::testing::WithParamInterface<RadialCase> {};

TEST_P(ProgressRadial, SweepsFromTwelveOClock) {
    const RadialCase& c = GetParam();
    timer->setType(ProgressTimerType::Radial);
    timer->setMidpoint({0.5f, 0.5f});
    timer->setReverseDirection(c.reverse);
    timer->setPercentage(c.percentage);
    std::vector<Vertex> fan = drawn();
    ASSERT_EQ(fan.size(), c.outline.size());
    for (size_t i = 0; i < fan.size(); ++i) {
        EXPECT_NEAR(fan[i].position.x, c.outline[i].x * 100, 1e-3) << i;
        EXPECT_NEAR(fan[i].position.y, c.outline[i].y * 20, 1e-3) << i;
    }
    // A fan of n vertices has n - 2 triangles: the 25 percent case has 4 vertices and 6 indices,
    // the full circle 7 and 15.
    EXPECT_EQ(renderer.calls[0].indices.size(), (fan.size() - 2) * 3);
}

// A corner joins the outline once the sweep has passed it. At 100 percent the top middle point
// comes twice, as start and end, which closes the shape.
INSTANTIATE_TEST_SUITE_P(
    ProgressTimer, ProgressRadial,
    ::testing::Values(
        RadialCase{25, false, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0.5f}}},
        RadialCase{50, false, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        RadialCase{25, true, {{0.5f, 0.5f}, {0.5f, 1}, {0, 1}, {0, 0.5f}}},
        RadialCase{
            100, false, {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {0.5f, 1}}}));

}  // namespace
