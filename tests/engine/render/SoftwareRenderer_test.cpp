// The software renderer drawing straight into memory: coverage (no seams, no
// pixel drawn twice), sampling of turned textures, blending, clips, bad input,
// and pictures that do not depend on the number of threads.
#include "reef/render/SoftwareRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "reef/render/Texture2D.h"

namespace {

using reef::BlendMode;
using reef::Color4B;
using reef::SoftwareRenderer;
using reef::Vertex;

// Opaque black, the colour a pixel has after beginFrame when nothing was drawn on it.
constexpr uint32_t kBlack = 0xff000000u;

/// Textures are autoreleased: the engine's pool must be there.
class SoftwareRendererTest : public testing_support::EngineTest {};

// Packs red into the lowest byte and alpha into the highest, so rgba(255, 0, 0) is 0xff0000ff.
// Each value is widened before its shift, because an alpha of 255 shifted by 24 would not fit a
// signed int.
uint32_t rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return uint32_t(r) | uint32_t(g) << 8 | uint32_t(b) << 16 | uint32_t(a) << 24;
}

// Index 0 is red, 1 green, 2 blue and 3 alpha, matching the packing above.
uint8_t channel(uint32_t pixel, int index) {
    return (pixel >> (8 * index)) & 0xffu;
}

/// Whether every colour channel of `pixel` is within `tolerance` of `expected`.
bool near(uint32_t pixel, uint32_t expected, int tolerance = 1) {
    // Stops before index 3, so a wrong alpha goes unnoticed here; the blend tests check it
    // separately.
    for (int i = 0; i < 3; ++i) {
        if (std::abs(int(channel(pixel, i)) - int(channel(expected, i))) > tolerance)
            return false;
    }
    return true;
}

/// A renderer whose world points are its pixels, y up from the bottom row.
struct Canvas {
    // The frame is begun at once, so a new canvas is black and ready for drawing. The default
    // viewport neither scales nor moves.
    explicit Canvas(int width, int height, int threads = 1) : renderer(width, height, threads) {
        renderer.beginFrame({});
    }
    /// The pixel at (x, y) counted from the top left.
    uint32_t at(int x, int y) { return renderer.pixels()[size_t(y) * renderer.width() + x]; }

    // Takes the corners in the order bottom left, bottom right, top left, top right, as seen by
    // the texture. Turning or mirroring the picture is only a matter of which points are passed.
    void quad(reef::Texture2D* texture, reef::Point corners[4], Color4B colour,
              BlendMode blend = BlendMode::Alpha) {
        // v is 1 for the first two corners and 0 for the last two, which puts the texture's top
        // row on corners 2 and 3.
        const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        Vertex v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = {corners[i], uv[i][0], uv[i][1], colour};
        renderer.drawQuad(texture, v, blend);
    }
    /// An upright rectangle from (x, y) (bottom left) of `w` x `h`.
    void rect(float x, float y, float w, float h, Color4B colour,
              BlendMode blend = BlendMode::Alpha, reef::Texture2D* texture = nullptr) {
        reef::Point corners[4] = {{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}};
        quad(texture, corners, colour, blend);
    }

    SoftwareRenderer renderer;
};

TEST_F(SoftwareRendererTest, TurnedQuadsSharingEdgesCoverEachPixelExactlyOnce) {
    // A 6 x 4 grid of half-transparent quads at odd sizes, turned by 17 degrees:
    // a pixel drawn twice (on a diagonal or a shared edge) would be brighter, one
    // missed would stay black.
    Canvas canvas(160, 120);
    const float angle = 17 * 3.14159265f / 180, c = std::cos(angle), s = std::sin(angle);
    auto turned = [&](float x, float y) {
        // Turns about (45, 30), close to the middle of the 92.2 x 60.4 grid, and moves that point
        // to the canvas centre at (80, 60).
        return reef::Point{80 + (x - 45) * c - (y - 30) * s, 60 + (x - 45) * s + (y - 30) * c};
    };
    // Sizes that are not whole keep the edges from falling into step with the pixel grid.
    const float w = 15.37f, h = 15.11f;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            const float x = column * w, y = row * h;
            reef::Point corners[4] = {turned(x, y), turned(x + w, y), turned(x, y + h),
                                      turned(x + w, y + h)};
            canvas.quad(nullptr, corners, {255, 255, 255, 128});
        }
    }
    // One layer over black gives 255 * 128 / 255 = 128; a second layer on the same pixel would
    // raise it to about 192.
    const uint32_t once = canvas.at(80, 60);
    EXPECT_TRUE(near(once, rgba(128, 128, 128)));
    int inside = 0;
    // This 40 x 30 window around the centre stays inside the turned grid yet crosses several
    // shared edges and diagonals. The comparison is exact, so even a difference of one counts.
    for (int y = 45; y < 75; ++y) {
        for (int x = 60; x < 100; ++x, ++inside)
            ASSERT_EQ(canvas.at(x, y), once) << "at " << x << "," << y;
    }
    // Shows that the loops really visited all 40 * 30 pixels.
    EXPECT_EQ(inside, 1200);
}

TEST_F(SoftwareRendererTest, RectanglesOfEveryWidthBlendTheSame) {
    // Rows of 1 to 11 pixels: the four-pixel loop and the one-pixel loop agree.
    Canvas canvas(40, 12);
    // The rectangle of width n lies in row n from the bottom and starts at x = n % 3, so start
    // positions vary along with widths. A width of 11, for example, is two groups of four and
    // three single pixels.
    for (int width = 1; width <= 11; ++width)
        canvas.rect(float(width % 3), float(width), float(width), 1, {200, 100, 50, 77});
    const uint32_t expected = canvas.at(1, 12 - 1 - 1);  // the one-pixel row starts at x 1
    // 200 * 77 / 255 is about 60, 100 gives about 30 and 50 about 15.
    EXPECT_TRUE(near(expected, rgba(60, 30, 15), 1));
    for (int width = 1; width <= 11; ++width) {
        const int y = 12 - 1 - width;
        for (int x = 0; x < 40; ++x) {
            // Pixels beside the rectangle are checked too, so a group of four writing past the end
            // would be caught.
            const bool covered = x >= width % 3 && x < width % 3 + width;
            EXPECT_EQ(canvas.at(x, y), covered ? expected : kBlack) << width << " at " << x;
        }
    }
}

TEST_F(SoftwareRendererTest, UprightQuadCoversWhatItsTwoTrianglesCover) {
    // Unturned quads are drawn as one rectangle; the same corners given as two
    // triangles in another order take the triangle path. Both must blend the same
    // pixels, once each.
    auto draw = [](bool asTriangles) {
        Canvas canvas(64, 48);
        // The fixed seed is set inside the lambda, so both calls draw the same 60 rectangles.
        std::mt19937 random(3);
        // Positions from -8 to 60 with sizes up to 20 let some rectangles hang over the 64 x 48
        // frame, and sizes below 1 may miss every pixel centre.
        std::uniform_real_distribution<float> place(-8, 60), size(0.3f, 20);
        for (int i = 0; i < 60; ++i) {
            const float x = place(random), y = place(random), w = size(random), h = size(random);
            const Color4B colour{200, 150, 100, 90};
            Vertex v[4] = {{{x, y}, 0, 1, colour},
                           {{x + w, y}, 1, 1, colour},
                           {{x, y + h}, 0, 0, colour},
                           {{x + w, y + h}, 1, 0, colour}};
            // Splits the quad along the diagonal between corners 1 and 2, with corner 3 in the
            // middle of the second triangle.
            static constexpr uint16_t kOtherOrder[6] = {0, 1, 2, 1, 3, 2};
            if (asTriangles)
                canvas.renderer.drawTriangles(nullptr, v, 4, kOtherOrder, 6, BlendMode::Alpha);
            else
                canvas.renderer.drawQuad(nullptr, v, BlendMode::Alpha);
        }
        return canvas.renderer.pixels();
    };
    // The whole frames must be equal. With alpha 90, a pixel covered twice or missed in one of
    // them would have a different colour.
    EXPECT_EQ(draw(false), draw(true));
}

TEST_F(SoftwareRendererTest, TurnedQuadIsOneShapeCoveringWhatItsTwoTrianglesCover) {
    // A turned or sheared sprite is drawn as one shape, one span a row; the same corners
    // given as two triangles in another order take the triangle path. Both must blend the
    // same pixels, once each, and the quad must be one shape, not two.
    constexpr int kQuads = 80;
    auto draw = [](bool asTriangles, size_t& shapes) {
        Canvas canvas(96, 72);
        std::mt19937 random(5);
        std::uniform_real_distribution<float> place(-10, 90), side(-25, 25);
        const Color4B colour{90, 160, 220, 100};
        for (int i = 0; i < kQuads; ++i) {
            const reef::Point at{place(random), place(random)};
            const reef::Point across{side(random), side(random)}, up{side(random), side(random)};
            Vertex v[4] = {{at, 0, 1, colour},
                           {{at.x + across.x, at.y + across.y}, 1, 1, colour},
                           {{at.x + up.x, at.y + up.y}, 0, 0, colour},
                           {{at.x + across.x + up.x, at.y + across.y + up.y}, 1, 0, colour}};
            static constexpr uint16_t kOtherOrder[6] = {0, 1, 2, 1, 3, 2};
            if (asTriangles)
                canvas.renderer.drawTriangles(nullptr, v, 4, kOtherOrder, 6, BlendMode::Alpha);
            else
                canvas.renderer.drawQuad(nullptr, v, BlendMode::Alpha);
        }
        std::vector<uint32_t> pixels = canvas.renderer.pixels();
        shapes = canvas.renderer.shapesLastFrame();
        return pixels;
    };
    size_t asOne = 0, asTwo = 0;
    EXPECT_EQ(draw(false, asOne), draw(true, asTwo));
    EXPECT_LT(asOne, asTwo);
    EXPECT_GE(asOne, asTwo / 2);  // quads wholly outside the frame are left out of both
}

TEST_F(SoftwareRendererTest, TurnedTextureShowsItsTexelsTurned) {
    // Texel rows from the top: red green / blue white. The quad is turned a quarter
    // to the left, so the texture's top row runs down its left side.
    auto* texture = reef::Texture2D::createWithPixels(
        2, 2, {rgba(255, 0, 0), rgba(0, 255, 0), rgba(0, 0, 255), rgba(255, 255, 255)});
    Canvas canvas(100, 100);
    // The texture's bottom edge runs up the right side at x 90 and its top edge up the left side
    // at x 10. The quad covers 10 to 90 both ways.
    reef::Point corners[4] = {{90, 10}, {90, 90}, {10, 10}, {10, 90}};
    canvas.quad(texture, corners, {});
    // The quad's bottom left corner (texel row 2, column 1) is at the bottom right.
    EXPECT_TRUE(near(canvas.at(70, 70), rgba(0, 0, 255)));
    // The four sample points sit about a quarter of the way in from the corners, near the texel
    // centres, so filtering has next to nothing to mix. This one is near (90, 90), where the
    // texture's bottom right corner went.
    EXPECT_TRUE(near(canvas.at(70, 30), rgba(255, 255, 255)));
    EXPECT_TRUE(near(canvas.at(30, 70), rgba(255, 0, 0)));
    EXPECT_TRUE(near(canvas.at(30, 30), rgba(0, 255, 0)));
    // Lies outside the quad and must remain untouched.
    EXPECT_EQ(canvas.at(5, 5), kBlack);
}

// One blend to try: a texel, tinted by a colour, is drawn over an opaque background, and the
// result is compared with the expected pixel.
struct BlendCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    uint32_t below;
    Color4B colour;
    BlendMode blend;
    uint32_t texel;
    uint32_t expected;
};

// The engine fixture already derives from the GoogleTest base, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class SoftwareRendererBlend : public testing_support::EngineTest,
                              public testing::WithParamInterface<BlendCase> {};

TEST_P(SoftwareRendererBlend, GivesTheExpectedColour) {
    const BlendCase& blend = GetParam();
    Canvas canvas(8, 8);
    // The background is painted with alpha 255 whatever the case says, so it lands unblended.
    canvas.rect(0, 0, 8, 8,
                {channel(blend.below, 0), channel(blend.below, 1), channel(blend.below, 2), 255});
    // With a single texel, every pixel samples the same colour and only the blending can change
    // the result.
    auto* texture = reef::Texture2D::createWithPixels(1, 1, {blend.texel});
    canvas.rect(0, 0, 8, 8, blend.colour, blend.blend, texture);
    for (int x = 0; x < 8; ++x) {
        EXPECT_TRUE(near(canvas.at(x, 4), blend.expected))
            << std::hex << canvas.at(x, 4) << " against " << blend.expected;
        // near leaves alpha out, so it is checked here: even a half-transparent or additive draw
        // must leave the frame at 255.
        EXPECT_EQ(channel(canvas.at(x, 4), 3), 255) << "the frame stays opaque";
    }
}

// An empty colour leaves the texel as it is. Worked values: at alpha 128, red gives 128 and blue
// keeps 127, whether the alpha comes from the texel or from the colour. A tint of 128 turns 200
// into 200 * 128 / 255 = 100. Additive 200 + 100 stops at 255 instead of wrapping to 44, and at
// alpha 128 it adds only half of each channel.
INSTANTIATE_TEST_SUITE_P(Cases, SoftwareRendererBlend,
                         testing::Values(BlendCase{"opaque_replaces",
                                                   rgba(0, 0, 255),
                                                   {},
                                                   BlendMode::Alpha,
                                                   rgba(255, 0, 0),
                                                   rgba(255, 0, 0)},
                                         BlendCase{"transparent_keeps",
                                                   rgba(0, 0, 255),
                                                   {},
                                                   BlendMode::Alpha,
                                                   rgba(255, 0, 0, 0),
                                                   rgba(0, 0, 255)},
                                         BlendCase{"half_texel_mixes",
                                                   rgba(0, 0, 255),
                                                   {},
                                                   BlendMode::Alpha,
                                                   rgba(255, 0, 0, 128),
                                                   rgba(128, 0, 127)},
                                         BlendCase{"opacity_mixes",
                                                   rgba(0, 0, 255),
                                                   {255, 255, 255, 128},
                                                   BlendMode::Alpha,
                                                   rgba(255, 0, 0),
                                                   rgba(128, 0, 127)},
                                         BlendCase{"tint_multiplies",
                                                   rgba(0, 0, 0),
                                                   {255, 128, 0, 255},
                                                   BlendMode::Alpha,
                                                   rgba(200, 200, 200),
                                                   rgba(200, 100, 0)},
                                         BlendCase{"additive_adds",
                                                   rgba(100, 0, 50),
                                                   {},
                                                   BlendMode::Additive,
                                                   rgba(0, 200, 100),
                                                   rgba(100, 200, 150)},
                                         BlendCase{"additive_saturates",
                                                   rgba(200, 200, 0),
                                                   {},
                                                   BlendMode::Additive,
                                                   rgba(100, 0, 0),
                                                   rgba(255, 200, 0)},
                                         BlendCase{"additive_weighs_by_alpha",
                                                   rgba(0, 0, 0),
                                                   {255, 255, 255, 128},
                                                   BlendMode::Additive,
                                                   rgba(200, 100, 0),
                                                   rgba(100, 50, 0)}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SoftwareRendererTest, CornerColoursBlendAcrossTheTriangle) {
    Canvas canvas(100, 10);
    // Red rises from 0 at the left to 255 at the right, equally along the top and bottom, so the
    // choice of diagonal should not show.
    Vertex v[4] = {{{0, 0}, 0, 0, {0, 0, 0, 255}},
                   {{100, 0}, 0, 0, {255, 0, 0, 255}},
                   {{0, 10}, 0, 0, {0, 0, 0, 255}},
                   {{100, 10}, 0, 0, {255, 0, 0, 255}}};
    canvas.renderer.drawQuad(nullptr, v, BlendMode::Alpha);
    // At the pixel centre 5.5 red is about 14, at 50.5 about 129 and at 95.5 about 244.
    EXPECT_LT(channel(canvas.at(5, 5), 0), 20);
    EXPECT_TRUE(near(canvas.at(50, 5), rgba(128, 0, 0), 3));
    EXPECT_GT(channel(canvas.at(95, 5), 0), 235);
}

TEST_F(SoftwareRendererTest, ClipsNestAndAnEmptyClipHidesEverything) {
    Canvas canvas(100, 100);
    canvas.renderer.pushClip({0, 0, 50, 100});
    // The fields are x, y, width and height, so this one alone would reach to x 125; the outer
    // clip cuts it at 50.
    canvas.renderer.pushClip({25, 0, 100, 50});  // meets the outer clip in x 25..50
    canvas.rect(0, 0, 100, 100, {255, 255, 255, 255});
    canvas.renderer.popClip();
    // Pushed while the outer clip still holds. An empty rectangle must mean "draw nothing", not
    // "no clip", or the red would cover the white.
    canvas.renderer.pushClip({0, 0, 0, 0});
    canvas.rect(0, 0, 100, 100, {255, 0, 0, 255});
    canvas.renderer.popClip();
    canvas.renderer.popClip();
    EXPECT_EQ(canvas.at(30, 80), rgba(255, 255, 255));  // (30, 20) from the bottom
    // Inside the outer clip but left of the inner one. The next two points lie right of the outer
    // clip and above the inner one.
    EXPECT_EQ(canvas.at(20, 80), kBlack);
    EXPECT_EQ(canvas.at(60, 80), kBlack);
    EXPECT_EQ(canvas.at(30, 20), kBlack);
}

TEST_F(SoftwareRendererTest, WildCornersAndIndicesDrawNothingAndDoNotCrash) {
    Canvas canvas(64, 64);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Color4B white;
    // Vertices 0 and 2 hold nan and infinity; vertices 3 to 5 are finite but far too large to
    // convert to a pixel index directly.
    const Vertex wild[6] = {{{nan, 10}, 0, 0, white},       {{10, 10}, 0, 0, white},
                            {{0, inf}, 0, 0, white},        {{-1e30f, -1e30f}, 0, 0, white},
                            {{1e30f, -1e30f}, 0, 0, white}, {{0, 1e30f}, 0, 0, white}};
    // Three triangles: one with nan and infinity, the huge one, and one whose last index, 40,
    // points past the six vertices. A bad triangle must be skipped without losing the good one
    // after it.
    const uint16_t indices[9] = {0, 1, 2, 3, 4, 5, 1, 2, 40};
    canvas.renderer.drawTriangles(nullptr, wild, 6, indices, 9, BlendMode::Alpha);
    // A triangle of huge corners around the frame fills it; the others draw nothing.
    EXPECT_EQ(canvas.at(32, 32), rgba(255, 255, 255));
    // The two bad triangles are drawn again on their own, because the white fill above would hide
    // any pixel they had set.
    Canvas other(64, 64);
    other.renderer.drawTriangles(nullptr, wild, 6, indices, 3, BlendMode::Alpha);
    other.renderer.drawTriangles(nullptr, wild, 6, indices + 6, 3, BlendMode::Alpha);
    for (uint32_t pixel : other.renderer.pixels())
        ASSERT_EQ(pixel, kBlack);
}

TEST_F(SoftwareRendererTest, DrawingAfterAFinishedFrameDrawsItAllAgain) {
    Canvas canvas(20, 10);
    canvas.rect(0, 0, 10, 10, {255, 0, 0, 255});
    EXPECT_EQ(canvas.at(5, 5), rgba(255, 0, 0));
    // The read above has already finished the picture. Drawing more must add to it, and the next
    // check makes sure the red is still there.
    canvas.rect(10, 0, 10, 10, {0, 255, 0, 255});
    EXPECT_EQ(canvas.at(5, 5), rgba(255, 0, 0));
    EXPECT_EQ(canvas.at(15, 5), rgba(0, 255, 0));
    // Beginning a new frame drops everything drawn before it.
    canvas.renderer.beginFrame({});
    EXPECT_EQ(canvas.at(5, 5), kBlack);
}

TEST_F(SoftwareRendererTest, ViewportScalesAndMovesWorldPoints) {
    SoftwareRenderer renderer(100, 50);
    // The viewport holds an offset of (20, 5) and a scale of 2, so world x 10 lands on 20 + 10 * 2
    // = 40.
    renderer.beginFrame({20, 5, 2, 2});  // world (0, 0)-(10, 10) lands on x 20..40, y 5..25
    const Color4B white;
    Vertex v[4] = {{{0, 0}, 0, 0, white},
                   {{10, 0}, 0, 0, white},
                   {{0, 10}, 0, 0, white},
                   {{10, 10}, 0, 0, white}};
    renderer.drawQuad(nullptr, v, BlendMode::Alpha);
    // Rows are stored from the top, so y is flipped here to compare with the viewport, which
    // counts from the bottom. The 50 and 100 must match the size given to the renderer.
    auto at = [&](int x, int yFromBottom) {
        return renderer.pixels()[size_t(50 - 1 - yFromBottom) * 100 + x];
    };
    EXPECT_EQ(at(30, 15), rgba(255, 255, 255));
    // This and the next three points lie just outside the rectangle, one on each side, so a wrong
    // offset or scale shows up.
    EXPECT_EQ(at(19, 15), kBlack);
    EXPECT_EQ(at(41, 15), kBlack);
    EXPECT_EQ(at(30, 4), kBlack);
    EXPECT_EQ(at(30, 26), kBlack);
}

/// A renderer blending through the loops REEF_PIXEL_PATH names (the widest when null).
std::unique_ptr<SoftwareRenderer> rendererOnPath(int width, int height, int threads,
                                                 const char* path) {
    if (path)
        setenv("REEF_PIXEL_PATH", path, 1);
    auto renderer = std::make_unique<SoftwareRenderer>(width, height, threads);
    unsetenv("REEF_PIXEL_PATH");
    return renderer;
}

TEST_F(SoftwareRendererTest, PictureDependsNeitherOnTheNumberOfThreadsNorOnThePixelPath) {
    std::vector<uint32_t> texels(37 * 23);
    for (size_t i = 0; i < texels.size(); ++i)
        texels[i] = rgba(uint8_t(i * 7), uint8_t(i * 13), uint8_t(i * 29), uint8_t(i * 3));
    // Whole runs of opaque and of clear texels too, which the loops treat apart.
    for (size_t i = 0; i < texels.size(); i += 50) {
        for (size_t j = i; j < std::min(i + 20, texels.size()); ++j)
            texels[j] |= 0xff000000u;
        for (size_t j = i + 30; j < std::min(i + 45, texels.size()); ++j)
            texels[j] &= 0x00ffffffu;
    }
    auto* texture = reef::Texture2D::createWithPixels(37, 23, texels);
    auto draw = [&](int threads, const char* path) {
        auto renderer = rendererOnPath(257, 131, threads, path);
        renderer->beginFrame({});
        std::mt19937 random(7);
        std::uniform_real_distribution<float> place(-40, 300), turn(0, 6.3f), size(2, 90);
        std::uniform_int_distribution<int> byte(0, 255);
        for (int i = 0; i < 400; ++i) {
            const float x = place(random), y = place(random), w = size(random), h = size(random);
            // Every fourth quad upright (its rows are runs of texels side by side when drawn at
            // the texture's size), the others turned.
            const float angle = i % 4 == 1 ? 0 : turn(random);
            const float c = std::cos(angle), s = std::sin(angle);
            const bool atTextureSize = i % 8 == 1;
            const float width = atTextureSize ? 37 : w, height = atTextureSize ? 23 : h;
            auto colour = [&] {
                return Color4B{uint8_t(byte(random)), uint8_t(byte(random)), uint8_t(byte(random)),
                               uint8_t(byte(random))};
            };
            const bool gradient = i % 5 == 0;
            const Color4B one = i % 3 == 2 ? Color4B{255, 255, 255, 255} : colour();
            // Every fourth a parallelogram in its texture too (a turned sprite, drawn as one
            // shape), the other turned ones not (two triangles).
            const bool sprite = angle == 0 || i % 4 == 3;
            const float uEnd = sprite ? 1 : 1.2f, vEnd = sprite ? 0 : -0.1f;
            Vertex v[4] = {
                {{std::round(x), std::round(y)}, 0, 1, one},
                {{std::round(x) + width * c, std::round(y) + width * s},
                 1,
                 1,
                 gradient ? colour() : one},
                {{std::round(x) - height * s, std::round(y) + height * c},
                 0,
                 0,
                 gradient ? colour() : one},
                {{std::round(x) + width * c - height * s, std::round(y) + width * s + height * c},
                 uEnd,
                 vEnd,
                 one}};
            if (i % 7 == 0)
                renderer->pushClip({x, y, w * 2, h});
            renderer->drawQuad(i % 3 ? texture : nullptr, v,
                               i % 4 ? BlendMode::Alpha : BlendMode::Additive);
            if (i % 7 == 0)
                renderer->popClip();
        }
        return renderer->pixels();
    };
    const std::vector<uint32_t> scalar = draw(1, "scalar");
    EXPECT_NE(std::count(scalar.begin(), scalar.end(), kBlack), static_cast<long>(scalar.size()));
    for (const char* path : {"sse2", "avx2", static_cast<const char*>(nullptr)}) {
        for (int threads : {1, 3, 8})
            EXPECT_EQ(draw(threads, path), scalar) << (path ? path : "widest") << ", " << threads;
    }
}

TEST_F(SoftwareRendererTest, PixelPathIsTheWidestTheProcessorHasUnlessANarrowerIsAsked) {
    const std::string widest = rendererOnPath(8, 8, 1, nullptr)->pixelPath();
    EXPECT_TRUE(widest == "avx2" || widest == "sse2" || widest == "scalar") << widest;
    EXPECT_STREQ(rendererOnPath(8, 8, 1, "scalar")->pixelPath(), "scalar");
    if (widest != "scalar") {
        EXPECT_STREQ(rendererOnPath(8, 8, 1, "sse2")->pixelPath(), "sse2");
    }
    // An unknown name, or a path wider than the processor's, leaves the widest.
    EXPECT_EQ(rendererOnPath(8, 8, 1, "mmx")->pixelPath(), widest);
    if (widest != "avx2") {
        EXPECT_EQ(rendererOnPath(8, 8, 1, "avx2")->pixelPath(), widest);
    }
}

}  // namespace
