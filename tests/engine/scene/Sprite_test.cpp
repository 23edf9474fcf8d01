/*
 * Checks sprites on two levels: the vertices they send to a recording renderer, and the pixels
 * that come out of an offscreen render. The geometry tests build sprites from blank textures and
 * frames, draw them and compare corner positions and texture coordinates, including trimmed,
 * turned and flipped frames. The picture tests set up a headless platform and a running scene, add
 * a sprite whose quadrants have different colours and sample points of the image. Both rely on
 * positions growing upwards and texture rows growing downwards.
 */
#include "reef/scene/Sprite.h"

#include <gtest/gtest.h>

#include <memory>

#include "PngImage.h"
#include "SpriteFixture.h"
#include "reef/core/Director.h"
#include "reef/platform/Platform.h"
#include "reef/scene/Scene.h"

namespace {

using reef::AffineTransform;
using reef::Point;
using reef::Rect;
using reef::Size;
using reef::Sprite;
using reef::SpriteFrame;
using reef::Texture2D;
using reef::Vertex;
using testing_support::LogCapture;
using testing_support::writePicture;

Texture2D* blankTexture(int width, int height) {
    return Texture2D::createWithPixels(width, height,
                                       std::vector<uint32_t>(size_t(width) * height, ~0u));
}

void expectCorner(const Vertex& vertex, Point position, float u, float v) {
    EXPECT_FLOAT_EQ(vertex.position.x, position.x);
    EXPECT_FLOAT_EQ(vertex.position.y, position.y);
    EXPECT_FLOAT_EQ(vertex.u, u);
    EXPECT_FLOAT_EQ(vertex.v, v);
}

class SpriteGeometry : public testing_support::SpriteTest {
protected:
    /// The corners of the one quad `sprite` draws in its own space (a quad showing its
    /// texture turned also sends its centre, after the corners).
    std::vector<Vertex> drawnQuad(Sprite* sprite) {
        // Drops calls left from earlier draws, so the count below speaks for this sprite alone.
        renderer.calls.clear();
        sprite->draw(renderer, AffineTransform::identity(), 1);
        EXPECT_EQ(renderer.calls.size(), 1u);
        // The expectation above does not stop the function, as a fatal assertion cannot be used
        // where a value is returned. If nothing was drawn, at() throws and the test fails there
        // instead of reading past the end.
        std::vector<Vertex> vertices = renderer.calls.at(0).vertices;
        EXPECT_GE(vertices.size(), 4u);
        // Leaves the four corners in the order bottom left, bottom right, top left, top right, and
        // cuts off a centre vertex if there is one.
        vertices.resize(4);
        return vertices;
    }
};

TEST_F(SpriteGeometry, TextureRectGivesContentSizeAndTextureCoordinates) {
    Texture2D* texture = blankTexture(64, 32);
    Sprite* sprite = Sprite::createWithTexture(texture, Rect{8, 4, 16, 8});
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{16, 8}));
    EXPECT_EQ(sprite->getAnchorPoint(), (Point{0.5f, 0.5f}));
    auto quad = drawnQuad(sprite);
    // Texture coordinates run from the top left: the quad's bottom edge samples row 12.
    expectCorner(quad[0], {0, 0}, 8 / 64.f, 12 / 32.f);
    expectCorner(quad[1], {16, 0}, 24 / 64.f, 12 / 32.f);
    expectCorner(quad[2], {0, 8}, 8 / 64.f, 4 / 32.f);
    expectCorner(quad[3], {16, 8}, 24 / 64.f, 4 / 32.f);
    EXPECT_EQ(renderer.calls[0].texture, texture);
}

TEST_F(SpriteGeometry, DrawsInWorldCoordinatesThroughTheTree) {
    Sprite* sprite = Sprite::createWithTexture(blankTexture(20, 10));
    sprite->setPosition(100, 50);
    sprite->setScale(2);
    sprite->visit(renderer, AffineTransform::translation(5, 0), 1);
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& quad = renderer.calls[0].vertices;
    // Scaled by 2, the 20 x 10 sprite covers 40 x 20 around (100, 50), from (80, 40) to (120, 60);
    // the parent's translation then adds 5 to x.
    EXPECT_EQ(quad[0].position, (Point{85, 40}));
    EXPECT_EQ(quad[3].position, (Point{125, 60}));
}

TEST_F(SpriteGeometry, TrimmedFrameSitsAtItsOffsetInsideTheOriginalSize) {
    // A 10 x 6 picture trimmed from 20 x 12, moved 3 right and 1 down from the centre.
    auto* frame = SpriteFrame::create(blankTexture(64, 64), Rect{2, 2, 10, 6}, false, Point{3, -1},
                                      Size{20, 12});
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(sprite->getContentSize(), (Size{20, 12}));
    auto quad = drawnQuad(sprite);
    // The trimmed margin is (20 - 10) / 2 = 5 across and (12 - 6) / 2 = 3 up. With the offset (3,
    // -1) the corner lands on (8, 2).
    EXPECT_EQ(quad[0].position, (Point{8, 2}));
    EXPECT_EQ(quad[3].position, (Point{18, 8}));
}

TEST_F(SpriteGeometry, RotatedFrameIsTurnedBackUpright) {
    // Stored turned clockwise: an 8 x 30 region holds a 30 x 8 picture.
    auto* frame = SpriteFrame::create(blankTexture(64, 64), Rect{20, 4, 8, 30}, true,
                                      Point{-1.5f, 1}, Size{34, 10});
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    EXPECT_EQ(sprite->getContentSize(), (Size{34, 10}));
    auto quad = drawnQuad(sprite);
    // The region is given in its stored form, 8 wide and 30 high, so u spans 8 pixels and v spans
    // 30.
    float left = 20 / 64.f, right = 28 / 64.f, top = 4 / 64.f, bottom = 34 / 64.f;
    // Position: (34 - 30) / 2 - 1.5 = 0.5 and (10 - 8) / 2 + 1 = 2. Going right in the picture
    // raises v and going up raises u, which undoes the stored turn.
    expectCorner(quad[0], {0.5f, 2}, left, top);
    expectCorner(quad[1], {30.5f, 2}, left, bottom);
    expectCorner(quad[2], {0.5f, 10}, right, top);
    expectCorner(quad[3], {30.5f, 10}, right, bottom);
}

TEST_F(SpriteGeometry, FlipsMirrorTextureCoordinatesAndTrimOffset) {
    auto* frame = SpriteFrame::create(blankTexture(40, 40), Rect{0, 0, 10, 10}, false, Point{4, 2},
                                      Size{20, 20});
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setFlipX(true);
    auto flippedX = drawnQuad(sprite);
    // Unflipped, the corner would be at (5 + 4, 5 + 2) = (9, 7). Mirroring negates the x offset,
    // giving 5 - 4 = 1, and the left corner now samples the right edge, u = 10 / 40.
    expectCorner(flippedX[0], {1, 7}, 0.25f, 0.25f);
    expectCorner(flippedX[3], {11, 17}, 0, 0);
    // Undone first, so that the next quad shows the vertical flip alone: y becomes 5 - 2 = 3 while
    // x is back at 9.
    sprite->setFlipX(false);
    sprite->setFlipY(true);
    auto flippedY = drawnQuad(sprite);
    expectCorner(flippedY[0], {9, 3}, 0, 0);
    expectCorner(flippedY[3], {19, 13}, 0.25f, 0.25f);
    EXPECT_TRUE(sprite->isFlipY());
    EXPECT_FALSE(sprite->isFlipX());
}

TEST_F(SpriteGeometry, ColourOpacityAndBlendModeReachTheQuad) {
    Sprite* sprite = Sprite::createWithTexture(blankTexture(4, 4));
    sprite->setColor({255, 0, 10});
    sprite->setOpacity(128);
    sprite->setBlendMode(reef::BlendMode::Additive);
    sprite->visit(renderer, AffineTransform::identity(), 0.5f);
    ASSERT_EQ(renderer.calls.size(), 1u);
    // Covers whatever vertices were sent, a possible centre included. Alpha is the sprite's 128
    // times the inherited 0.5, so 64.
    for (const Vertex& corner : renderer.calls[0].vertices)
        EXPECT_EQ(corner.color, (reef::Color4B{255, 0, 10, 64}));
    EXPECT_EQ(renderer.calls[0].blend, reef::BlendMode::Additive);
}

// Two separate reasons to send nothing: no texture, and an opacity of 0.
TEST_F(SpriteGeometry, EmptyOrInvisibleSpriteDrawsNothing) {
    Sprite* empty = Sprite::create();
    empty->visit(renderer, AffineTransform::identity(), 1);
    Sprite* clear = Sprite::createWithTexture(blankTexture(4, 4));
    clear->setOpacity(0);
    clear->visit(renderer, AffineTransform::identity(), 1);
    EXPECT_TRUE(renderer.calls.empty());
}

TEST_F(SpriteGeometry, DisplayFrameSwitchesAndIsRecognised) {
    Texture2D* atlas = blankTexture(32, 32);
    auto* first = SpriteFrame::create(atlas, Rect{0, 0, 8, 8});
    auto* second = SpriteFrame::create(atlas, Rect{8, 0, 4, 6});
    Sprite* sprite = Sprite::createWithSpriteFrame(first);
    EXPECT_TRUE(sprite->isFrameDisplayed(first));
    sprite->setDisplayFrame(second);
    EXPECT_FALSE(sprite->isFrameDisplayed(first));
    EXPECT_TRUE(sprite->isFrameDisplayed(second));
    // Switching frames also resizes the sprite, from 8 x 8 to 4 x 6.
    EXPECT_EQ(sprite->getContentSize(), (Size{4, 6}));
    SpriteFrame* shown = sprite->displayFrame();
    // Compared by region and texture, not by pointer, so the sprite is free to return a different
    // frame object.
    EXPECT_EQ(shown->getRect(), second->getRect());
    EXPECT_EQ(shown->getTexture(), atlas);
}

TEST_F(SpriteGeometry, MissingPicturesAndFramesGiveNullWithALogLine) {
    LogCapture log;
    EXPECT_EQ(Sprite::create("absent.png"), nullptr);
    EXPECT_TRUE(log.contains("absent.png"));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("absent_frame.PNG"), nullptr);
    EXPECT_TRUE(log.contains("absent_frame.PNG"));
}

TEST_F(SpriteGeometry, LoadsFromFilesAndFrameNames) {
    ASSERT_TRUE(writePicture(file("ui.png"), 32, 16));
    testing_support::writeText(file("ui.atlas"),
                               "reef-atlas 1\ntexture ui.png\nframe none.png 4 4 2 3 0 0 0 2 3\n");
    ASSERT_TRUE(reef::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui.atlas"));
    Sprite* whole = Sprite::create("ui.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getContentSize(), (Size{32, 16}));
    Sprite* part = Sprite::create("ui.png", Rect{0, 0, 5, 5});
    // The same texture object must come back, which shows that the picture is shared between
    // sprites and not loaded once for each.
    EXPECT_EQ(part->getTexture(), whole->getTexture());
    Sprite* named = Sprite::createWithSpriteFrameName("none.png");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->getTexture(), whole->getTexture());
    EXPECT_EQ(named->getTextureRect(), (Rect{4, 4, 2, 3}));
}

// A rotated, flipped frame drawn for real: the picture's quadrants must land where they belong.
class SpritePicture : public testing_support::SpriteTest {
protected:
    // Frame and design size are equal, so the points sampled in the tests need no scaling. The
    // base class sets up first, and the scene is running before a test adds its sprite.
    void SetUp() override {
        SpriteTest::SetUp();
        platform = reef::Platform::createHeadless({200, 100});
        director->setFrameSize({200, 100});
        director->setDesignResolutionSize(200, 100, reef::ResolutionPolicy::ShowAll);
        scene = reef::Scene::create();
        director->runWithScene(scene);
        testing_support::stepFrames(1);
    }
    testing_support::PngImage render() { return testing_support::renderOffscreen(*platform); }
    reef::Director* director = reef::Director::getInstance();
    std::unique_ptr<reef::Platform> platform;
    reef::Scene* scene = nullptr;
};

// The upright 12 x 6 picture: red top left, green top right, blue bottom left, white bottom right.
testing_support::Pixel quadrantColour(int x, int y) {
    // Rows count from the top here, as in the picture file, so y >= 3 is the lower half.
    bool right = x >= 6;
    bool bottom = y >= 3;
    if (!bottom)
        return right ? testing_support::Pixel{0, 255, 0} : testing_support::Pixel{255, 0, 0};
    return right ? testing_support::Pixel{255, 255, 255} : testing_support::Pixel{0, 0, 255};
}

TEST_F(SpritePicture, RotatedFrameShowsUprightAndFlipsMirror) {
    // Stored turned clockwise at (4, 2): stored (sx, sy) holds upright (sy, 5 - sx).
    ASSERT_TRUE(writePicture(file("turned.png"), 32, 32, testing_support::PictureKind::Png,
                             [](int x, int y) {
                                 // Takes the pixel relative to the region's corner at (4, 2).
                                 // Pixels outside the region become transparent, so sampling the
                                 // wrong part of the atlas would show.
                                 int sx = x - 4, sy = y - 2;
                                 if (sx < 0 || sx >= 6 || sy < 0 || sy >= 12)
                                     return testing_support::Pixel{0, 0, 0, 0};
                                 // For example, the stored top left pixel (0, 0) holds upright (0,
                                 // 5), a blue one from the bottom left quadrant.
                                 return quadrantColour(sy, 5 - sx);
                             }));
    Texture2D* atlas = reef::TextureCache::getInstance()->addImage("turned.png");
    ASSERT_NE(atlas, nullptr);
    Sprite* sprite = Sprite::createWithSpriteFrame(
        SpriteFrame::create(atlas, Rect{4, 2, 6, 12}, true, Point{}, Size{12, 6}));
    sprite->setPosition(100, 50);
    sprite->setScale(10);  // 120 x 60 points around the centre
    scene->addChild(sprite);
    using testing_support::Rgba;
    auto image = render();
    // The sprite covers x 40..160 and y 20..80, and the four sample points lie well inside its
    // quadrants, away from edges blended by filtering. The tolerance of 16 allows for small colour
    // differences.
    EXPECT_TRUE(near(image.atPoint(60, 70), Rgba{255, 0, 0, 255}, 16));
    EXPECT_TRUE(near(image.atPoint(140, 70), Rgba{0, 255, 0, 255}, 16));
    EXPECT_TRUE(near(image.atPoint(60, 30), Rgba{0, 0, 255, 255}, 16));
    EXPECT_TRUE(near(image.atPoint(140, 30), Rgba{255, 255, 255, 255}, 16));
    // Both flips together amount to a half turn, so red and white change places; the sprite is
    // already in the scene and only needs rendering again.
    sprite->setFlipX(true);
    sprite->setFlipY(true);
    image = render();
    EXPECT_TRUE(near(image.atPoint(60, 70), Rgba{255, 255, 255, 255}, 16));
    EXPECT_TRUE(near(image.atPoint(140, 30), Rgba{255, 0, 0, 255}, 16));
}

TEST_F(SpritePicture, NodeTurnedByAQuarterShowsThePictureTurned) {
    ASSERT_TRUE(writePicture(file("upright.png"), 12, 6, testing_support::PictureKind::Png,
                             quadrantColour));
    Sprite* sprite = Sprite::create("upright.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(100, 50);
    sprite->setScale(6);
    sprite->setRotation(90);  // clockwise: the top-left quadrant ends at the top right
    scene->addChild(sprite);
    using testing_support::Rgba;
    auto image = render();
    // Scaled by 6 the picture is 72 x 36 and, once turned, covers x 82..118 and y 14..86.
    // Clockwise, green moves from the top right to the bottom right and blue from the bottom left
    // to the top left.
    EXPECT_TRUE(near(image.atPoint(110, 70), Rgba{255, 0, 0, 255}, 16));
    EXPECT_TRUE(near(image.atPoint(110, 30), Rgba{0, 255, 0, 255}, 16));
    EXPECT_TRUE(near(image.atPoint(90, 70), Rgba{0, 0, 255, 255}, 16));
    EXPECT_TRUE(near(image.atPoint(90, 30), Rgba{255, 255, 255, 255}, 16));
}

}  // namespace
