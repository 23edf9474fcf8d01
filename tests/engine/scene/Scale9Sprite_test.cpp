/*
 * Checks how a nine-slice sprite cuts its picture and places the pieces when it is resized. Each
 * test builds a sprite from a blank texture or an atlas frame, sets a preferred size, draws it and
 * examines the recorded calls, one per slice. A fixture helper turns those calls into pairs of
 * rectangles, where a slice lies and what it samples, for comparison within a small tolerance.
 * Further tests cover caps that do not fit, tinting, a frame stored turned, and pictures that
 * cannot be found.
 */
#include "reef/scene/Scale9Sprite.h"

#include <gtest/gtest.h>

#include "SpriteFixture.h"

namespace {

using reef::AffineTransform;
using reef::Rect;
using reef::Scale9Sprite;
using reef::Size;
using reef::SpriteFrame;
using reef::Texture2D;
using reef::Vertex;
using testing_support::LogCapture;
using testing_support::writePicture;

Texture2D* blankTexture(int width, int height) {
    return Texture2D::createWithPixels(width, height,
                                       std::vector<uint32_t>(size_t(width) * height, ~0u));
}

/// One drawn slice: where it is and which part of the texture it shows.
struct Slice {
    // Positions grow upwards from the bottom left corner, while the texture rectangle below is
    // measured downwards from the top.
    Rect drawn;   // in the sprite's space
    Rect source;  // texture coordinates: left, top, width, height
};

class Scale9SpriteTest : public testing_support::SpriteTest {
protected:
    // Rebuilds each rectangle from two opposite corners, vertex 0 at the bottom left and vertex 3
    // at the top right. This suits upright frames only: in a frame stored turned, v rises from the
    // first corner to the second and the source height would come out negative.
    std::vector<Slice> slices(Scale9Sprite* sprite) {
        renderer.calls.clear();
        sprite->draw(renderer, AffineTransform::identity(), 1);
        std::vector<Slice> result;
        for (const auto& call : renderer.calls) {
            const Vertex& bl = call.vertices[0];
            const Vertex& tr = call.vertices[3];
            result.push_back({{bl.position.x, bl.position.y, tr.position.x - bl.position.x,
                               tr.position.y - bl.position.y},
                              {bl.u, tr.v, tr.u - bl.u, bl.v - tr.v}});
        }
        return result;
    }
};

void expectRect(const Rect& actual, const Rect& expected, const char* what, size_t index) {
    EXPECT_NEAR(actual.origin.x, expected.origin.x, 1e-4) << what << " " << index;
    EXPECT_NEAR(actual.origin.y, expected.origin.y, 1e-4) << what << " " << index;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-4) << what << " " << index;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-4) << what << " " << index;
}

TEST_F(Scale9SpriteTest, NineSlicesStretchBetweenFixedCorners) {
    // A 40 x 30 picture: left 4, right 6, top 5, bottom 10 pixels stay as they are.
    auto* sprite = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::create(blankTexture(40, 30), Rect{0, 0, 40, 30}), Rect{4, 5, 30, 15});
    // The inset rectangle gives the stretching centre, so the right cap is 40 - 4 - 30 = 6 and the
    // bottom cap 30 - 5 - 15 = 10.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{40, 30}));
    sprite->setPreferredSize({100, 60});
    EXPECT_EQ(sprite->getContentSize(), (Size{100, 60}));
    EXPECT_FLOAT_EQ(sprite->getInsetRight(), 6);
    EXPECT_FLOAT_EQ(sprite->getInsetBottom(), 10);
    std::vector<Slice> drawn = slices(sprite);
    ASSERT_EQ(drawn.size(), 9u);
    // The caps keep their size and the centre takes the rest: 100 - 4 - 6 = 90 across and 60 - 10
    // - 5 = 45 up.
    float columnsAt[] = {0, 4, 94}, columnWidths[] = {4, 90, 6};
    float rowsAt[] = {0, 10, 55}, rowHeights[] = {10, 45, 5};
    float sourceLeft[] = {0, 4, 34}, sourceWidths[] = {4, 30, 6};
    float sourceTop[] = {20, 5, 0}, sourceHeights[] = {10, 15, 5};  // rows from the bottom
    for (size_t i = 0; i < 9; ++i) {
        // Slices come left to right, bottom row first: index 5 is column 2 of row 1, the right end
        // of the middle row.
        size_t column = i % 3, row = i / 3;
        expectRect(drawn[i].drawn,
                   {columnsAt[column], rowsAt[row], columnWidths[column], rowHeights[row]}, "drawn",
                   i);
        expectRect(drawn[i].source,
                   {sourceLeft[column] / 40, sourceTop[row] / 30, sourceWidths[column] / 40,
                    sourceHeights[row] / 30},
                   "source", i);
    }
}

TEST_F(Scale9SpriteTest, NoInsetsCutInThirds) {
    auto* sprite = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::create(blankTexture(30, 30), Rect{0, 0, 30, 30}));
    sprite->setPreferredSize({90, 30});
    std::vector<Slice> drawn = slices(sprite);
    ASSERT_EQ(drawn.size(), 9u);
    // Without insets each cap is a third of 30, so the centre gets 90 - 20 = 70 across and 30 - 20
    // = 10 up.
    expectRect(drawn[4].drawn, {10, 10, 70, 10}, "centre", 4);
    expectRect(drawn[4].source, {1 / 3.f, 1 / 3.f, 1 / 3.f, 1 / 3.f}, "centre", 4);
}

TEST_F(Scale9SpriteTest, CapsShrinkWhenThePreferredSizeIsSmall) {
    auto* sprite = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::create(blankTexture(30, 30), Rect{0, 0, 30, 30}), Rect{10, 10, 10, 10});
    sprite->setPreferredSize({10, 40});
    std::vector<Slice> drawn = slices(sprite);
    // Two caps of 10 do not fit in a width of 10, so each shrinks to 5 and nothing is left between
    // them. Three rows of two slices remain, which makes the bottom right slice number 1 instead
    // of 2.
    ASSERT_EQ(drawn.size(), 6u);  // the middle column is gone
    expectRect(drawn[0].drawn, {0, 0, 5, 10}, "bottom left", 0);
    expectRect(drawn[1].drawn, {5, 0, 5, 10}, "bottom right", 1);
}

TEST_F(Scale9SpriteTest, SlicesAnAtlasFrameByNameWithColourAndOpacity) {
    ASSERT_TRUE(writePicture(file("ui.png"), 64, 64));
    testing_support::writeText(
        file("ui.atlas"), "reef-atlas 1\ntexture ui.png\nframe panel.png 32 0 32 16 0 0 0 32 16\n");
    // The frames have to be in the cache before a sprite can be created by frame name.
    ASSERT_TRUE(reef::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui.atlas"));
    auto* sprite = Scale9Sprite::createWithSpriteFrameName("panel.png", Rect{8, 4, 16, 8});
    ASSERT_NE(sprite, nullptr);
    sprite->setPreferredSize({64, 32});
    sprite->setColor({10, 20, 30});
    sprite->setOpacity(51);
    renderer.calls.clear();
    sprite->visit(renderer, AffineTransform::identity(), 1);
    ASSERT_EQ(renderer.calls.size(), 9u);
    EXPECT_EQ(renderer.calls[0].vertices[0].color, (reef::Color4B{10, 20, 30, 51}));
    // This clears the recorded calls and draws again, so the colour has to be checked first.
    std::vector<Slice> drawn = slices(sprite);
    // The frame starts at column 32 and its right cap at 32 + 8 + 16 = 56. The source stays 8 x 4
    // pixels however large the sprite is made.
    expectRect(drawn[8].source, {56 / 64.f, 0, 8 / 64.f, 4 / 64.f}, "top right", 8);
}

TEST_F(Scale9SpriteTest, RotatedFrameSlicesItsUprightPicture) {
    // A 30 x 10 picture stored turned as 10 x 30: its bottom-left corner is the stored top left.
    auto* sprite = Scale9Sprite::createWithSpriteFrame(
        SpriteFrame::create(blankTexture(10, 30), Rect{0, 0, 10, 30}, true, {}, Size{30, 10}),
        Rect{5, 2, 20, 6});
    sprite->setPreferredSize({60, 10});
    renderer.calls.clear();
    sprite->draw(renderer, AffineTransform::identity(), 1);
    ASSERT_EQ(renderer.calls.size(), 9u);
    const Vertex& bottomLeft = renderer.calls[0].vertices[0];
    const Vertex& bottomLeftSliceEnd = renderer.calls[0].vertices[1];
    EXPECT_FLOAT_EQ(bottomLeft.u, 0);
    EXPECT_FLOAT_EQ(bottomLeft.v, 0);
    EXPECT_FLOAT_EQ(bottomLeftSliceEnd.position.x, 5);
    EXPECT_FLOAT_EQ(bottomLeftSliceEnd.u, 0);
    // The left inset of 5 runs along the upright picture's width, which is the stored texture's
    // height of 30.
    EXPECT_FLOAT_EQ(bottomLeftSliceEnd.v, 5 / 30.f);
}

TEST_F(Scale9SpriteTest, MissingPictureOrFrameGivesNull) {
    LogCapture log;
    EXPECT_EQ(Scale9Sprite::create("absent.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("absent.PNG"), nullptr);
    EXPECT_TRUE(log.contains("absent.png"));
    EXPECT_TRUE(log.contains("absent.PNG"));
    // A sprite created without a picture is a usable object that draws nothing, unlike a failed
    // load, which gives null.
    auto* empty = Scale9Sprite::create();
    empty->draw(renderer, AffineTransform::identity(), 1);
    EXPECT_TRUE(renderer.calls.empty());
}

}  // namespace
