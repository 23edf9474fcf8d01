// Picture tests of the offscreen platform: draw with its software renderer, save a PNG,
// and look at the pixels that must be there.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "PngImage.h"
#include "TestSupport.h"
#include "reef/core/Director.h"
#include "reef/platform/Platform.h"
#include "reef/render/Renderer.h"
#include "reef/render/SoftwareRenderer.h"
#include "reef/render/Texture2D.h"
#include "reef/scene/LayerColor.h"
#include "reef/scene/Scene.h"

namespace {

using testing_support::PngImage;
using testing_support::Rgba;

/// A texture drawn over the whole 200 x 100 frame.
class WholeFrameQuad : public reef::Node {
public:
    reef::Texture2D* texture = nullptr;
    // The transform is ignored: the corners below are given straight in frame points, so the
    // node's own position has no effect on where the quad lands.
    void draw(reef::Renderer& renderer, const reef::AffineTransform&, float) override {
        reef::Color4B white;
        // The corners run bottom left, bottom right, top left, top right. The second texture
        // coordinate is 1 at the bottom and 0 at the top, which puts the texture's first row at
        // the top of the frame.
        reef::Vertex v[4] = {{{0, 0}, 0, 1, white},
                             {{200, 0}, 1, 1, white},
                             {{0, 100}, 0, 0, white},
                             {{200, 100}, 1, 0, white}};
        renderer.drawQuad(texture, v, reef::BlendMode::Alpha);
    }
};

// Gives each test a 200 x 100 headless platform and a running, empty scene. Frame and design
// resolution have the same size, so one point is one pixel and there are no bars.
class OffscreenRendererTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        platform = reef::Platform::createHeadless({200, 100});
        director->setFrameSize({200, 100});
        director->setDesignResolutionSize(200, 100, reef::ResolutionPolicy::ShowAll);
        scene = reef::Scene::create();
        director->runWithScene(scene);
        testing_support::stepFrames(1);
    }
    // Reads the member at the time of the call, so a test that replaces `platform` gets its
    // picture from the new one.
    PngImage render() { return testing_support::renderOffscreen(*platform); }
    reef::Director* director = reef::Director::getInstance();
    std::unique_ptr<reef::Platform> platform;
    reef::Scene* scene = nullptr;
};

TEST_F(OffscreenRendererTest, ColourLayerFillsItsRectangleWithOriginAtTheBottomLeft) {
    // The layer covers x 10 to 60 and y 20 to 60, counted from the bottom left. The point (5, 40)
    // lies left of it and (30, 65) just above it. Were y counted from the top, the layer would
    // span 40 to 80 from the bottom and the last point would be red.
    auto* layer = reef::LayerColor::create({255, 0, 0, 255}, 50, 40);
    layer->setPosition(10, 20);
    scene->addChild(layer);
    PngImage image = render();
    ASSERT_EQ(image.width(), 200);
    EXPECT_TRUE(near(image.atPoint(30, 40), Rgba{255, 0, 0, 255}));
    EXPECT_TRUE(near(image.atPoint(5, 40), Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(near(image.atPoint(30, 65), Rgba{0, 0, 0, 255}));
}

TEST_F(OffscreenRendererTest, OpacityBlendsAndAdditiveAdds) {
    auto* base = reef::LayerColor::create({0, 0, 255, 255}, 200, 100);
    // An alpha of 128 is about half: red gives 255 * 128 / 255 = 128 and the blue below keeps 255
    // * 127 / 255 = 127.
    auto* half = reef::LayerColor::create({255, 0, 0, 128}, 100, 100);
    auto* glow = reef::LayerColor::create({0, 255, 0, 255}, 100, 100);
    // The glow takes the right half and the red layer the left, so each is measured over the blue
    // base alone. Adding green to blue gives (0, 255, 255), where alpha blending would leave plain
    // green.
    glow->setPosition(100, 0);
    glow->setBlendMode(reef::BlendMode::Additive);
    scene->addChild(base);
    scene->addChild(half);
    scene->addChild(glow);
    PngImage image = render();
    EXPECT_TRUE(near(image.atPoint(50, 50), Rgba{128, 0, 127, 255}, 12));
    Rgba added = image.atPoint(150, 50);
    EXPECT_TRUE(near(added, Rgba{0, 255, 255, 255}, 12))
        << int(added.r) << "," << int(added.g) << "," << int(added.b);
}

TEST_F(OffscreenRendererTest, ClipHidesWhatLiesOutside) {
    class Clipped : public reef::Node {
    public:
        void visit(reef::Renderer& renderer, const reef::AffineTransform& parent,
                   float opacity) override {
            // The clip is held round the whole visit, not just the node's own draw, so it reaches
            // the children too. Each push needs its pop, or the clip would stay on for whatever is
            // drawn next.
            renderer.pushClip({0, 0, 100, 100});
            Node::visit(renderer, parent, opacity);
            renderer.popClip();
        }
    };
    auto* clipped = reef::createAutoreleased<Clipped>();
    // The child fills the whole frame, so black at x 150 can come only from the clip, which ends
    // at x 100.
    clipped->addChild(reef::LayerColor::create({255, 255, 255, 255}, 200, 100));
    scene->addChild(clipped);
    PngImage image = render();
    EXPECT_TRUE(near(image.atPoint(50, 50), Rgba{255, 255, 255, 255}));
    EXPECT_TRUE(near(image.atPoint(150, 50), Rgba{0, 0, 0, 255}));
}

TEST_F(OffscreenRendererTest, TexturedQuadShowsTheTexturesPixels) {
    // Left half green, right half yellow, drawn over the whole frame.
    std::vector<uint32_t> pixels(4 * 2);
    // Red is the lowest byte of a pixel and alpha the highest: 0xff00ff00 is opaque green,
    // 0xff00ffff opaque red plus green, which is yellow.
    for (int y = 0; y < 2; ++y) {
        pixels[y * 4 + 0] = pixels[y * 4 + 1] = 0xff00ff00;
        pixels[y * 4 + 2] = pixels[y * 4 + 3] = 0xff00ffff;
    }
    auto* texture = reef::Texture2D::createWithPixels(4, 2, pixels);
    auto* quad = reef::createAutoreleased<WholeFrameQuad>();
    quad->texture = texture;
    scene->addChild(quad);
    PngImage image = render();
    // Each of the four texels is stretched over 50 pixels. The points at x 20 and 180 fall in the
    // first and the last, well away from the colour change at x 100.
    EXPECT_TRUE(near(image.atPoint(20, 50), Rgba{0, 255, 0, 255}, 16));
    EXPECT_TRUE(near(image.atPoint(180, 50), Rgba{255, 255, 0, 255}, 16));
}

TEST_F(OffscreenRendererTest, ScreenshotDecodesToTheFramePixelForPixel) {
    // The screenshot is compressed quickly, each row as differences from the left: noise,
    // runs and smooth ramps must all come back exactly as the frame held them.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint32_t> pixels(200 * 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            uint32_t& pixel = pixels[size_t(y) * 200 + x];
            // Rows 0 to 29 are noise, 30 to 59 ramps, and the rest two flat runs that meet at x
            // 120. In the ramp, x 10 and y 40 give red 10, green 245, blue 80. Alpha is 255
            // throughout, so blending must leave the texture's values as they are.
            if (y < 30)
                pixel = uint32_t(byte(random)) | uint32_t(byte(random)) << 8 |
                        uint32_t(byte(random)) << 16 | 0xff000000u;
            else if (y < 60)
                pixel = 0xff000000u | uint32_t(x) | uint32_t(255 - x) << 8 | uint32_t(y * 2) << 16;
            else
                pixel = x < 120 ? 0xff102030u : 0xfff0e0d0u;
        }
    }
    auto* texture = reef::Texture2D::createWithPixels(200, 100, pixels);
    auto* picture = reef::createAutoreleased<WholeFrameQuad>();
    picture->texture = texture;
    scene->addChild(picture);
    PngImage image = render();
    auto* software = dynamic_cast<reef::SoftwareRenderer*>(&platform->renderer());
    ASSERT_NE(software, nullptr);
    const std::vector<uint32_t>& frame = software->pixels();
    ASSERT_EQ(image.width(), 200);
    ASSERT_EQ(image.height(), 100);
    EXPECT_EQ(frame, pixels);  // drawn at its size: the frame is the texture
    int apart = 0;
    // Differing pixels are counted, so a broken picture gives one failure with a total instead of
    // up to 20000 messages.
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            const uint32_t want = frame[size_t(y) * 200 + x];
            const Rgba got = image.at(x, y);
            apart += got.r != (want & 0xff) || got.g != ((want >> 8) & 0xff) ||
                     got.b != ((want >> 16) & 0xff) || got.a != (want >> 24);
        }
    }
    EXPECT_EQ(apart, 0);
}

TEST_F(OffscreenRendererTest, ShowAllLetterboxesAWiderFrame) {
    // ShowAll keeps the smaller of the two scales, here min(400 / 200, 100 / 100) = 1. The 200
    // wide picture is centred, covers x 100 to 300 and leaves a bar of 100 on each side.
    platform = reef::Platform::createHeadless({400, 100});
    director->setFrameSize({400, 100});
    director->setDesignResolutionSize(200, 100, reef::ResolutionPolicy::ShowAll);
    scene->addChild(reef::LayerColor::create({255, 255, 255, 255}, 200, 100));
    PngImage image = render();
    ASSERT_EQ(image.width(), 400);
    EXPECT_TRUE(near(image.atPoint(50, 50), Rgba{0, 0, 0, 255}));  // left bar
    EXPECT_TRUE(near(image.atPoint(200, 50), Rgba{255, 255, 255, 255}));
    EXPECT_TRUE(near(image.atPoint(350, 50), Rgba{0, 0, 0, 255}));  // right bar
}

}  // namespace
