/*
 * Checks how labels measure, wrap, align and draw text, mostly by reading the pixels of the
 * texture that a label renders into. A helper reduces a texture to the rectangle of its inked
 * pixels, which the layout tests compare with the label's box. Drawing is checked twice: as
 * recorded draw calls, and as a picture painted off screen. Other tests replace the font
 * rasterizer with one whose glyphs are plain squares, or with none. The rasterizer is shared by
 * all labels, so those tests install the desktop one again before they end.
 */
#include "reef/scene/LabelTTF.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "PngImage.h"
#include "RecordingRenderer.h"
#include "TestSupport.h"
#include "reef/base/AutoreleasePool.h"
#include "reef/core/Director.h"
#include "reef/io/FileUtils.h"
#include "reef/platform/DesktopCodecs.h"
#include "reef/platform/Platform.h"
#include "reef/render/FontRasterizer.h"
#include "reef/render/Texture2D.h"
#include "reef/scene/Scene.h"

namespace {

using reef::LabelTTF;
using reef::Size;
using reef::TextAlignment;
using reef::VerticalTextAlignment;

/// The smallest pixel rectangle holding every inked pixel (rows from the top).
struct Ink {
    // All four bounds are inclusive, so ink in a single column has left equal to right. The
    // defaults describe no ink, with right below left.
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left; }
};

// Starts with the bounds inside out, so the first inked pixel sets all four. A texture 100 pixels
// wide without ink keeps left = 100 and right = -1, which reads as empty.
Ink inkOf(const reef::Texture2D& texture) {
    Ink ink{texture.getPixelsWide(), texture.getPixelsHigh(), -1, -1};
    const auto& pixels = texture.getPixels();
    for (int y = 0; y < texture.getPixelsHigh(); ++y) {
        for (int x = 0; x < texture.getPixelsWide(); ++x) {
            // Alpha is the top byte of a pixel, and rows follow each other without padding. Pixels
            // of half coverage or less are left out, so faint smoothed edges do not widen the
            // rectangle.
            if ((pixels[static_cast<size_t>(y) * texture.getPixelsWide() + x] >> 24) > 128) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
    }
    return ink;
}

class LabelTTFTest : public testing_support::EngineTest {};

// Nine characters against two would be 4.5 times as wide if all were equal; asking for more than 3
// times leaves room for margins and narrower punctuation. Both texts are one line, so their
// heights must match.
TEST_F(LabelTTFTest, MeasuresChineseTextWiderForMoreCharacters) {
    LabelTTF* two = LabelTTF::create("确认", "", 24);
    LabelTTF* nine = LabelTTF::create("确认退出当前场景？", "", 24);
    EXPECT_GT(two->getContentSize().width, 0);
    EXPECT_GT(two->getContentSize().height, 0);
    EXPECT_GT(nine->getContentSize().width, 3 * two->getContentSize().width);
    EXPECT_EQ(nine->getContentSize().height, two->getContentSize().height);
    EXPECT_EQ(two->getContentSize(), two->getTexture()->getContentSize());
}

TEST_F(LabelTTFTest, DrawsRealChineseGlyphsNotPlaceholderBoxes) {
    // A font without the characters draws the same box for both.
    LabelTTF* fish = LabelTTF::create("鱼", "", 32);
    LabelTTF* gold = LabelTTF::create("金", "", 32);
    // With equal sizes, a difference between the pixel arrays can only come from the shapes drawn.
    ASSERT_EQ(fish->getContentSize(), gold->getContentSize());
    EXPECT_FALSE(inkOf(*fish->getTexture()).empty());
    EXPECT_NE(fish->getTexture()->getPixels(), gold->getTexture()->getPixels());
}

TEST_F(LabelTTFTest, GlyphsAreWhiteWithCoverageInAlpha) {
    LabelTTF* label = LabelTTF::create("金币", "", 20);
    // The lower three bytes must be full even where alpha is zero, so that multiplying by the
    // label's colour gives that colour at every pixel.
    for (uint32_t pixel : label->getTexture()->getPixels())
        ASSERT_EQ(pixel & 0x00FFFFFFu, 0x00FFFFFFu);
}

TEST_F(LabelTTFTest, RendersAgainOnlyWhenSomethingChanged) {
    LabelTTF* label = LabelTTF::create("100", "", 20);
    // The texture's version rises by one with each new rendering, which makes needless work
    // visible to the test.
    uint32_t version = label->getTexture()->getVersion();
    Size size = label->getContentSize();

    // Setting the values the label already has must not render it again; the empty font name is
    // the one it was created with.
    label->setString("100");
    label->setFontSize(20);
    label->setFontName("");
    EXPECT_EQ(label->getTexture()->getVersion(), version);

    label->setString("100000");
    // Exactly one more: a change of text costs one rendering, not several.
    EXPECT_EQ(label->getTexture()->getVersion(), version + 1);
    EXPECT_GT(label->getContentSize().width, size.width);

    label->setFontSize(40);
    EXPECT_EQ(label->getTexture()->getVersion(), version + 2);
    EXPECT_GT(label->getContentSize().height, size.height);
}

TEST_F(LabelTTFTest, EmptyTextHasNoSizeAndDrawsNothing) {
    LabelTTF* label = LabelTTF::create();
    EXPECT_EQ(label->getContentSize(), Size{});
    testing_support::RecordingRenderer renderer;
    // A label without text must not even send an empty draw call.
    label->visit(renderer, reef::AffineTransform::identity(), 1);
    EXPECT_TRUE(renderer.calls.empty());
}

// Three cases are enough to use each horizontal and each vertical alignment once. The label takes
// the size of the box whatever the text needs, and only the place of the ink differs.
TEST_F(LabelTTFTest, DimensionsFixTheSizeAndAlignmentPlacesTheText) {
    struct Case {
        TextAlignment horizontal;
        VerticalTextAlignment vertical;
        const char* where;
    };
    const Case cases[] = {
        {TextAlignment::Left, VerticalTextAlignment::Top, "top left"},
        {TextAlignment::Center, VerticalTextAlignment::Center, "centre"},
        {TextAlignment::Right, VerticalTextAlignment::Bottom, "bottom right"},
    };
    const Size box{300, 120};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        LabelTTF* label = LabelTTF::create("金币", "", 24, box, c.horizontal, c.vertical);
        EXPECT_EQ(label->getContentSize(), box);
        Ink ink = inkOf(*label->getTexture());
        ASSERT_FALSE(ink.empty());
        // The limits are loose because ink does not fill its line evenly: glyphs have side
        // margins, and lines have room above and below. In the 300 by 120 box the centre case
        // expects the middle of the ink near (150, 60).
        int inkMidX = (ink.left + ink.right) / 2;
        int inkMidY = (ink.top + ink.bottom) / 2;
        switch (c.horizontal) {
            case TextAlignment::Left:
                EXPECT_LT(ink.left, 10);
                break;
            case TextAlignment::Center:
                EXPECT_NEAR(inkMidX, box.width / 2, 6);
                break;
            case TextAlignment::Right:
                EXPECT_GT(ink.right, box.width - 10);
                break;
        }
        switch (c.vertical) {
            case VerticalTextAlignment::Top:
                // Rows count from the top, so text at the top has a small row number and text at
                // the bottom one close to 120.
                EXPECT_LT(ink.top, 15);
                break;
            case VerticalTextAlignment::Center:
                EXPECT_NEAR(inkMidY, box.height / 2, 8);
                break;
            case VerticalTextAlignment::Bottom:
                EXPECT_GT(ink.bottom, box.height - 15);
                break;
        }
    }
}

// A height of 0 leaves the height free while the width stays fixed. The text has 14 characters; if
// each were 24 pixels wide, four would fit into 100 pixels and the text would need four lines.
TEST_F(LabelTTFTest, WidthOnlyDimensionsWrapTheLinesAndGrowInHeight) {
    LabelTTF* oneLine = LabelTTF::create("当前任务还未完成，是否退出？", "", 24);
    LabelTTF* wrapped = LabelTTF::create("当前任务还未完成，是否退出？", "", 24, Size{100, 0},
                                         TextAlignment::Center);
    EXPECT_EQ(wrapped->getContentSize().width, 100);
    EXPECT_GE(wrapped->getContentSize().height, 3 * oneLine->getContentSize().height);
    // Column 99 is the last of 100, so no glyph may be cut off at the right edge.
    EXPECT_LE(inkOf(*wrapped->getTexture()).right, 99);
}

// The wrapped label must equal one with the break written out. A space carried over to the second
// line would push the last word to the right and change the pixels.
TEST_F(LabelTTFTest, WrapsLatinTextAtSpaces) {
    LabelTTF* wrapped =
        LabelTTF::create("catch the fish", "", 24, Size{120, 0}, TextAlignment::Left);
    LabelTTF* broken =
        LabelTTF::create("catch the\nfish", "", 24, Size{120, 0}, TextAlignment::Left);
    // The comparison needs the first two words to fit on one line; with a wider font the text
    // would wrap elsewhere and the test would say nothing.
    ASSERT_LE(LabelTTF::create("catch the", "", 24)->getContentSize().width, 120);
    EXPECT_EQ(wrapped->getContentSize(), broken->getContentSize());
    EXPECT_EQ(wrapped->getTexture()->getPixels(), broken->getTexture()->getPixels());
}

// The empty line in the middle must keep its height: with it the text is three lines high and
// passes the limit of 2.5, without it only two. The width is that of the widest line.
TEST_F(LabelTTFTest, NewlinesStartNewLines) {
    LabelTTF* one = LabelTTF::create("第1关", "", 20);
    LabelTTF* three = LabelTTF::create("第1关\n\n第2关", "", 20);
    EXPECT_EQ(three->getContentSize().width, one->getContentSize().width);
    EXPECT_GT(three->getContentSize().height, 2.5f * one->getContentSize().height);
}

TEST_F(LabelTTFTest, UnknownFontFallsBackToTheDefaultWithOneLogLine) {
    testing_support::LogCapture log;
    LabelTTF* fallback = LabelTTF::create("金币100", "Marker Felt", 24);
    // Another size of the same missing font must not log again, so the report is made once per
    // name and not once per size.
    LabelTTF::create("金币200", "Marker Felt", 30);
    LabelTTF* byDefault = LabelTTF::create("金币100", "", 24);
    EXPECT_EQ(fallback->getContentSize(), byDefault->getContentSize());
    EXPECT_EQ(log.count("Marker Felt"), 1u);
}

TEST_F(LabelTTFTest, FontFoundByFileUtilsIsUsed) {
    const std::string folder = "/usr/share/fonts/truetype/dejavu";
    // The font belongs to the system and may not be installed, in which case the test is skipped
    // rather than failed.
    if (!std::filesystem::exists(folder + "/DejaVuSansMono.ttf"))
        GTEST_SKIP() << "needs a second font to tell the two apart";
    testing_support::LogCapture log;
    auto* files = reef::FileUtils::getInstance();
    files->setSearchPaths({folder});
    // A row of the narrow letter i shows the font best, since a fixed-width font gives it as much
    // room as any other letter.
    LabelTTF* mono = LabelTTF::create("iiii", "DejaVuSansMono.ttf", 24);
    // The file utilities are one shared instance, so a search path left in place would reach later
    // tests.
    files->reset();
    LabelTTF* byDefault = LabelTTF::create("iiii", "", 24);
    EXPECT_NE(mono->getContentSize().width, byDefault->getContentSize().width);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(LabelTTFTest, FileThatIsNotAFontFallsBackToTheDefault) {
    std::string dir = testing_support::scratchDirectory("fonts");
    std::string path = dir + "/broken.ttf";
    FILE* file = fopen(path.c_str(), "w");
    ASSERT_TRUE(file);
    fputs("not a font", file);
    // Closing the file writes the buffered text out before the label tries to open it.
    fclose(file);
    testing_support::LogCapture log;
    LabelTTF* label = LabelTTF::create("abc", path, 24);
    EXPECT_EQ(label->getContentSize(), LabelTTF::create("abc", "", 24)->getContentSize());
    // The log line must name the file, so that the broken font can be found.
    EXPECT_EQ(log.count("broken.ttf"), 1u);
}

TEST_F(LabelTTFTest, DrawsOneQuadTintedByColourAndOpacity) {
    LabelTTF* label = LabelTTF::create("鱼", "", 24);
    label->setColor({255, 0, 0});
    label->setOpacity(128);
    // With the anchor in the corner, the position is the label's lower left corner and the
    // expected vertices need no offset.
    label->setAnchorPoint({0, 0});
    label->setPosition(10, 20);
    testing_support::RecordingRenderer renderer;
    label->visit(renderer, reef::AffineTransform::identity(), 1);
    ASSERT_EQ(renderer.calls.size(), 1u);
    const auto& call = renderer.calls[0];
    EXPECT_EQ(call.texture, label->getTexture());
    ASSERT_EQ(call.vertices.size(), 4u);
    Size size = label->getContentSize();
    // Vertex 0 is the lower left corner and vertex 3 the upper right one, which together fix the
    // whole rectangle.
    EXPECT_EQ(call.vertices[0].position, (reef::Point{10, 20}));
    EXPECT_EQ(call.vertices[3].position, (reef::Point{10 + size.width, 20 + size.height}));
    EXPECT_EQ(call.vertices[0].v, 1);  // bottom edge samples the last texture row
    for (const auto& vertex : call.vertices)
        EXPECT_EQ(vertex.color, (reef::Color4B{255, 0, 0, 128}));
}

// The label through the software renderer: the glyphs land in the label's colour, inside
// its rectangle only.
TEST_F(LabelTTFTest, PaintsChineseTextInItsColourOnScreen) {
    auto* director = reef::Director::getInstance();
    auto platform = reef::Platform::createHeadless({200, 100});
    // Frame and design resolution are equal, so one unit in the scene is one pixel in the picture,
    // without scaling or borders.
    director->setFrameSize({200, 100});
    director->setDesignResolutionSize(200, 100, reef::ResolutionPolicy::ShowAll);
    reef::Scene* scene = reef::Scene::create();
    director->runWithScene(scene);
    LabelTTF* label = LabelTTF::create("捕鱼达人", "", 30);
    label->setColor({255, 0, 0});
    label->setAnchorPoint({0, 0});
    label->setPosition(20, 30);
    scene->addChild(label);
    // The step brings the scene on stage. The label is added before it, because an unowned label
    // would not outlive the frame.
    testing_support::stepFrames(1);

    auto image = testing_support::renderOffscreen(*platform, "label");
    ASSERT_EQ(image.width(), 200);

    Size size = label->getContentSize();
    // Nodes measure upwards from the bottom and the picture downwards from the top. A label 36
    // high at y = 30 ends at 66, so its first row in the picture is 34.
    int top = 100 - static_cast<int>(30 + size.height);
    // Smoothed glyph edges are darker than full red, so the test asks for a number of strongly red
    // pixels and not for a filled area.
    auto red = [](testing_support::Rgba p) { return p.r > 200 && p.g < 60 && p.b < 60; };
    auto lit = [](testing_support::Rgba p) { return p.r + p.g + p.b > 30; };
    int inside =
        image.count(20, top, static_cast<int>(size.width), static_cast<int>(size.height), red);
    EXPECT_GT(inside, 100);
    // Equal counts for the whole picture and for the label's rectangle mean that nothing was
    // painted outside it. The extra column and row make up for the fractions cut off the size.
    EXPECT_EQ(image.count(0, 0, 200, 100, lit),
              image.count(20, top, static_cast<int>(size.width) + 1,
                          static_cast<int>(size.height) + 1, lit));
}

}  // namespace

namespace {

// Sizes a scene file may carry: huge, negative or tiny; the label stays sane.
/// Square glyphs of `size` pixels, one per byte of text, fully inked.
class BlockFont : public reef::FontFace {
public:
    // The size is both the side of a glyph and the unit of all measures below, so expected layouts
    // can be worked out by hand.
    explicit BlockFont(int size) : size_(size) {}
    int height() const override { return size_; }
    // Two pixels more than a glyph, so that a gap between lines shows up in the label's height.
    int lineSkip() const override { return size_ + 2; }
    int width(const std::string& text) const override {
        return size_ * static_cast<int>(text.size());
    }
    // Whole glyphs only: at size 10 a width of 25 holds 2, and never more than the text has.
    int charactersFitting(const std::string& text, int maxWidth) const override {
        return std::min(static_cast<int>(text.size()), maxWidth / size_);
    }
    // Fills one coverage byte per pixel with full ink. It cannot fail, so the message string stays
    // untouched.
    bool render(const std::string& text, reef::GlyphCoverage& coverage,
                std::string&) const override {
        coverage.width = width(text);
        coverage.height = size_;
        coverage.alpha.assign(static_cast<size_t>(coverage.width) * coverage.height, 255);
        return true;
    }

private:
    int size_;
};

// Counts how often a font is opened, which shows whether labels share fonts.
class BlockFonts : public reef::FontRasterizer {
public:
    std::unique_ptr<reef::FontFace> open(const std::string&, int pointSize, std::string&) override {
        ++opened;
        return std::make_unique<BlockFont>(pointSize);
    }
    int opened = 0;
};

TEST_F(LabelTTFTest, LabelsMeasureAndDrawThroughTheInstalledRasterizer) {
    // Measured with the desktop fonts, to compare with at the end.
    LabelTTF* before = LabelTTF::create("ab", "", 10);
    BlockFonts blocks;
    reef::FontRasterizer::install(&blocks);
    LabelTTF* wrapped = LabelTTF::create("abcd", "", 10, Size{25, 0}, TextAlignment::Left);
    // Two glyphs of 10 fit into 25, which gives two lines: 10 + 2 + 10 = 22 high. The ink covers
    // columns 0 to 19 and rows 0 to 21, while the width stays the requested 25.
    EXPECT_EQ(wrapped->getContentSize(), (Size{25, 22}));  // "ab" over "cd"
    Ink ink = inkOf(*wrapped->getTexture());
    EXPECT_EQ(ink.left, 0);
    EXPECT_EQ(ink.right, 19);
    EXPECT_EQ(ink.bottom, 21);
    // The same font name and size as before, so the font already open must be used again.
    LabelTTF::create("xy", "", 10);
    EXPECT_EQ(blocks.opened, 1);  // one font per file and size

    // The block rasterizer is a local variable installed by address, so it has to be replaced
    // before this function returns.
    reef::installDesktopCodecs();  // the fonts of the block rasterizer go with it
    LabelTTF* after = LabelTTF::create("ab", "", 10);
    EXPECT_EQ(after->getContentSize(), before->getContentSize());
}

TEST_F(LabelTTFTest, WithoutARasterizerLabelsAreEmptyWithALogLine) {
    // Text that cannot be drawn must still give a usable label of size zero, not a null pointer.
    reef::FontRasterizer::install(nullptr);
    testing_support::LogCapture log;
    LabelTTF* label = LabelTTF::create("确认", "", 24);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), (Size{0, 0}));
    EXPECT_TRUE(log.contains("no font rasterizer"));
    // Later tests need real glyphs again.
    reef::installDesktopCodecs();
}

using LabelTTFSizes = testing_support::EngineTest;

TEST_F(LabelTTFSizes, OutOfRangeDimensionsAndFontSizesNeverOverflow) {
    testing_support::LogCapture log;
    reef::AutoreleasePool pool;
    // In C++ converting a float to an int that cannot hold it is undefined, and 1e20 is far beyond
    // any int. These sizes must be limited before they become pixel counts.
    auto* huge = reef::LabelTTF::create("鱼", "", 1e20f, reef::Size{2e20f, 3e20f},
                                        reef::TextAlignment::Center);
    ASSERT_NE(huge, nullptr);
    EXPECT_LE(huge->getContentSize().width, 4097);
    // A negative font size and a negative box must still give a label of some width.
    auto* tiny =
        reef::LabelTTF::create("鱼", "", -5, reef::Size{-1, -1}, reef::TextAlignment::Left);
    ASSERT_NE(tiny, nullptr);
    EXPECT_GT(tiny->getContentSize().width, 0);
}

}  // namespace
