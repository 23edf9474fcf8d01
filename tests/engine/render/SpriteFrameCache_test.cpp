/*
 * Exercises how text atlas indexes become named sprite frames, and how those frames are let go of
 * when nothing uses them. Tests write pictures and index files into the fixture's folder, add an
 * index to the one shared frame cache, then look frames up by name and check the captured log. A
 * picture has to be on disk before the index that names it is added, since an index with a missing
 * picture is refused. One group feeds a single bad line at a time; another loads two atlases,
 * keeps a sprite on one of them and runs the clean-up of a screen change.
 */
#include "reef/render/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "SpriteFixture.h"
#include "reef/base/AutoreleasePool.h"
#include "reef/io/FileUtils.h"
#include "reef/render/TextureCache.h"
#include "reef/scene/Sprite.h"

namespace {

using reef::Point;
using reef::Rect;
using reef::Size;
using reef::SpriteFrame;
using reef::SpriteFrameCache;
using testing_support::LogCapture;
using testing_support::writePicture;
using testing_support::writeText;

// After its name a frame line has nine numbers: x, y, width and height in the picture, 0 or 1 for
// rotated, the offset's x and y, then the original width and height. So gb_03.PNG is the 8 x 30
// area at (20, 4), rotated, with offset (-1.5, 2) and original size 34 x 10. The three frames here
// enter into the counts checked further down.
const char* const kUiIndex =
    "reef-atlas 1\n"
    "texture ui.png\n"
    "frame no0_f_fish_ui.PNG 0 0 10 12 0 0 0 10 12\n"
    "frame none.png 10 0 2 2 0 0 0 2 2\n"
    "frame gb_03.PNG 20 4 8 30 1 -1.5 2 34 10\n";

// An atlas in a folder of its own: its picture is found next to the index.
class SpriteFrameCacheTest : public testing_support::SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        std::filesystem::create_directories(file("atlas"));
        // The 64 x 64 size matters to the malformed cases: a frame at 60 that is 8 wide ends at 68
        // and falls outside.
        ASSERT_TRUE(writePicture(file("atlas/ui.png"), 64, 64));
    }
    static SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
};

TEST_F(SpriteFrameCacheTest, ReadsFramesWithTheirGeometry) {
    writeText(file("atlas/ui.atlas"), kUiIndex);
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/ui.atlas"));
    SpriteFrame* turned = cache()->spriteFrameByName("gb_03.PNG");
    ASSERT_NE(turned, nullptr);
    // The rect stays as the index writes it, 8 wide and 30 high; width and height are not swapped
    // for a rotated frame.
    EXPECT_EQ(turned->getRect(), (Rect{20, 4, 8, 30}));
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getOffset(), (Point{-1.5f, 2}));
    EXPECT_EQ(turned->getOriginalSize(), (Size{34, 10}));
    ASSERT_NE(turned->getTexture(), nullptr);
    EXPECT_EQ(turned->getTexture()->getPixelsWide(), 64);
    SpriteFrame* digit = cache()->spriteFrameByName("no0_f_fish_ui.PNG");
    ASSERT_NE(digit, nullptr);
    EXPECT_FALSE(digit->isRotated());
    // Frames of one atlas share one texture object, so the pointers are compared, not the
    // contents.
    EXPECT_EQ(digit->getTexture(), turned->getTexture());
}

TEST_F(SpriteFrameCacheTest, NamesAreExactAndCaseSensitive) {
    writeText(file("atlas/ui.atlas"), kUiIndex);
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/ui.atlas"));
    // Capturing starts after the index is read, so the count below covers the lookups alone.
    LogCapture log;
    EXPECT_NE(cache()->spriteFrameByName("no0_f_fish_ui.PNG"), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("no0_f_fish_ui.png"), nullptr);
    // The trailing space is part of the name asked for; names are not trimmed.
    EXPECT_EQ(cache()->spriteFrameByName("none.png "), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("NONE.PNG"), nullptr);
    // Three lookups miss and each logs one line; the one that succeeds adds none.
    EXPECT_EQ(log.count("no frame named"), 3u);
    EXPECT_TRUE(log.contains("'no0_f_fish_ui.png'"));
}

struct MalformedCase {
    const char* name;
    const char* badLine;
};

class MalformedIndex : public SpriteFrameCacheTest,
                       public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedIndex, LogsFileAndLineAndKeepsEarlierFrames) {
    // The bad line is always the fourth: header, texture and "before" precede it. That is why the
    // log is expected to say "bad.atlas:4:".
    writeText(file("atlas/bad.atlas"), std::string("reef-atlas 1\n"
                                                   "texture ui.png\n"
                                                   "frame before 0 0 4 4 0 0 0 4 4\n") +
                                           GetParam().badLine +
                                           "\n"
                                           "frame after 0 0 4 4 0 0 0 4 4\n");
    LogCapture log;
    // A false result does not mean that nothing was added. Reading stops at the bad line, frames
    // already read stay, and the valid line after it is never reached.
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("atlas/bad.atlas"));
    EXPECT_TRUE(log.contains("bad.atlas:4:")) << GetParam().name;
    EXPECT_TRUE(cache()->hasSpriteFrame("before"));
    EXPECT_FALSE(cache()->hasSpriteFrame("after"));
}

// Each case breaks one rule. "short" has eight numbers and "extra" ten, where nine are needed. The
// double space leaves eight numbers, or nine fields with an empty one, and is refused either way.
// NaN needs a check of its own, because comparisons such as "less than zero" are false for it and
// a range test alone would let it through. The lambda turns the case name into the test's suffix,
// so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    SpriteFrameCache, MalformedIndex,
    ::testing::Values(MalformedCase{"TooFewFields", "frame short 0 0 4 4 0 0 0 4"},
                      MalformedCase{"TooManyFields", "frame extra 0 0 4 4 0 0 0 4 4 9"},
                      MalformedCase{"NotANumber", "frame word 0 0 four 4 0 0 0 4 4"},
                      MalformedCase{"DoubleSpace", "frame twice  0 4 4 0 0 0 4 4"},
                      MalformedCase{"RotatedNotZeroOrOne", "frame turn 0 0 4 4 2 0 0 4 4"},
                      MalformedCase{"OutsideThePicture", "frame out 60 60 8 8 0 0 0 8 8"},
                      MalformedCase{"NegativeSize", "frame neg 0 0 -4 4 0 0 0 4 4"},
                      MalformedCase{"NanOffset", "frame nan 0 0 4 4 0 nan 0 4 4"},
                      MalformedCase{"InfiniteOriginalSize", "frame inf 0 0 4 4 0 0 0 inf 4"},
                      MalformedCase{"NegativeNanOrigin", "frame neg 0 -nan 4 4 0 0 0 4 4"},
                      MalformedCase{"UnknownRecord", "sprite x 0 0 4 4 0 0 0 4 4"},
                      MalformedCase{"PictureNotFound", "texture missing.png"}),
    [](const ::testing::TestParamInfo<MalformedCase>& test) { return test.param.name; });

TEST_F(SpriteFrameCacheTest, WrongHeaderOrFrameBeforeTextureReadsNothing) {
    writeText(file("atlas/old.atlas"), "reef-atlas 2\ntexture ui.png\nframe a 0 0 1 1 0 0 0 1 1\n");
    writeText(file("atlas/early.atlas"), "reef-atlas 1\nframe b 0 0 1 1 0 0 0 1 1\n");
    LogCapture log;
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("atlas/old.atlas"));
    EXPECT_TRUE(log.contains("old.atlas:1:"));
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("atlas/early.atlas"));
    EXPECT_TRUE(log.contains("early.atlas:2:"));
    EXPECT_FALSE(cache()->hasSpriteFrame("a"));
    EXPECT_FALSE(cache()->hasSpriteFrame("b"));
}

TEST_F(SpriteFrameCacheTest, MissingIndexAddsNothingAndSaysWhich) {
    LogCapture log;
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("atlas/none.atlas"));
    EXPECT_TRUE(log.contains("atlas/none.atlas"));
}

TEST_F(SpriteFrameCacheTest, WindowsLineEndsAndBlankLinesAreAccepted) {
    // If the carriage return were kept, the picture would be sought as "ui.png\r" and the last
    // number would read "2\r". The third line holds nothing but a line end.
    writeText(file("atlas/crlf.atlas"),
              "reef-atlas 1\r\ntexture ui.png\r\n\r\nframe none.png 10 0 2 2 0 0 0 2 2\r\n");
    EXPECT_TRUE(cache()->addSpriteFramesWithFile("atlas/crlf.atlas"));
    EXPECT_TRUE(cache()->hasSpriteFrame("none.png"));
}

TEST_F(SpriteFrameCacheTest, AddedFramesReplaceAndRemovalForgetsIndexes) {
    writeText(file("atlas/ui.atlas"), kUiIndex);
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/ui.atlas"));
    auto* own = SpriteFrame::create(nullptr, Rect{0, 0, 1, 1});
    // The name is already taken by the atlas's frame; the frame added last wins, even one without
    // a texture.
    cache()->addSpriteFrame(own, "none.png");
    EXPECT_EQ(cache()->spriteFrameByName("none.png"), own);
    cache()->removeSpriteFrames();
    EXPECT_FALSE(cache()->hasSpriteFrame("gb_03.PNG"));
    // Removing the frames must also forget that the index was read. Otherwise this call would
    // return true without reading, and gb_03.PNG would stay missing.
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/ui.atlas"));
    EXPECT_TRUE(cache()->hasSpriteFrame("gb_03.PNG"));
}

TEST_F(SpriteFrameCacheTest, AnIndexReadIsNotLookedForAgainTillPurgedOrThePathsChange) {
    writeText(file("atlas/ui.atlas"), kUiIndex);
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/ui.atlas"));
    // With the file gone, a second look at the disk would fail and log; success and an empty log
    // show that the call is answered from memory.
    std::filesystem::remove(file("atlas/ui.atlas"));
    {
        LogCapture log;
        EXPECT_TRUE(cache()->addSpriteFramesWithFile("atlas/ui.atlas")) << "read already";
        EXPECT_EQ(log.lines().size(), 0u);
    }
    cache()->removeSpriteFrames();
    LogCapture log;
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("atlas/ui.atlas")) << "purged: looked for";
    EXPECT_TRUE(log.contains("not found"));
}

TEST_F(SpriteFrameCacheTest, TheSameNameUnderOtherSearchPathsReadsTheIndexFoundThere) {
    std::filesystem::create_directories(file("hd"));
    ASSERT_TRUE(writePicture(file("hd/ui.png"), 64, 64));
    writeText(file("atlas/ui.atlas"), kUiIndex);
    writeText(file("hd/ui.atlas"),
              "reef-atlas 1\ntexture ui.png\nframe hd.png 0 0 2 2 0 0 0 2 2\n");
    auto* files = reef::FileUtils::getInstance();
    files->setSearchPaths({"atlas"});
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("ui.atlas"));
    EXPECT_FALSE(cache()->hasSpriteFrame("hd.png"));
    files->setSearchPaths({"hd"});
    // The name asked for is the same as before, but it now leads to another file. Remembering read
    // indexes by the asked name alone would return true here and leave hd.png out.
    ASSERT_TRUE(cache()->addSpriteFramesWithFile("ui.atlas"));
    EXPECT_TRUE(cache()->hasSpriteFrame("hd.png"));
}

// A screen change lets go of the atlases nothing shows any more: "ui" is unused, "fish" is
// shown by a sprite.
class UnusedAtlases : public SpriteFrameCacheTest {
protected:
    void SetUp() override {
        SpriteFrameCacheTest::SetUp();
        ASSERT_TRUE(writePicture(file("atlas/fish.png"), 32, 32));
        writeText(file("atlas/ui.atlas"), kUiIndex);
        writeText(file("atlas/fish.atlas"),
                  "reef-atlas 1\ntexture fish.png\n"
                  "frame fish_a 0 0 8 8 0 0 0 8 8\n"
                  "frame fish_b 8 0 8 8 0 0 0 8 8\n");
        ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/ui.atlas"));
        ASSERT_TRUE(cache()->addSpriteFramesWithFile("atlas/fish.atlas"));
        // The sprite is made after both indexes are read, since it finds its frame by name, and is
        // retained before the pool is cleared, so that it outlives the clearing.
        shown =
            reef::RefPtr<reef::Sprite>::retain(reef::Sprite::createWithSpriteFrameName("fish_a"));
        ASSERT_TRUE(shown);
        // Drops references still pending in the pool. Left there, they could make the "ui" atlas
        // look used and keep it from being released.
        reef::AutoreleasePool::current()->clear();
    }
    static reef::Texture2D* picture(const std::string& name) {
        // Only looks the key up and loads nothing, so null means that the picture has left the
        // cache even though its file is still on disk.
        return reef::TextureCache::getInstance()->textureForKey(name);
    }
    /// What the host does at a screen change.
    static size_t purge() {
        // Frames go first because they hold their texture: ui.png becomes unused only once its
        // frames are gone. The result counts atlases, not frames, so releasing "ui" with its three
        // frames gives 1.
        size_t released = cache()->removeUnusedSpriteFrames();
        reef::TextureCache::getInstance()->removeUnusedTextures();
        return released;
    }

    reef::RefPtr<reef::Sprite> shown;
};

TEST_F(UnusedAtlases, AnUnusedAtlasGoesWithItsPictureAShownOneStays) {
    reef::Texture2D* fish = picture("atlas/fish.png");
    EXPECT_EQ(purge(), 1u);
    EXPECT_EQ(picture("atlas/ui.png"), nullptr);
    EXPECT_EQ(picture("atlas/fish.png"), fish);
    // An atlas stays or goes as a whole. Nothing shows fish_b, yet it stays because fish_a is in
    // use: 5 frames less the 3 of "ui" leaves 2.
    EXPECT_EQ(cache()->getSpriteFrameCount(), 2u) << "both frames of the shown atlas stay";
    EXPECT_EQ(cache()->spriteFrameByName("fish_b")->getTexture(), fish);
}

TEST_F(UnusedAtlases, AFrameHeldKeepsItsAtlas) {
    auto held = reef::RefPtr<SpriteFrame>::retain(cache()->spriteFrameByName("none.png"));
    // One held frame keeps all of "ui", and the sprite keeps "fish", so nothing is released.
    EXPECT_EQ(purge(), 0u);
    EXPECT_NE(picture("atlas/ui.png"), nullptr);
    EXPECT_EQ(cache()->spriteFrameByName("none.png"), held.get());
}

TEST_F(UnusedAtlases, AFrameLetGoOfIsReadAgainWhenAskedFor) {
    ASSERT_EQ(purge(), 1u);
    // A released frame still counts as known, unlike after removeSpriteFrames(), which forgets the
    // names too. The lookup below then reads the index again without a log line.
    EXPECT_TRUE(cache()->hasSpriteFrame("gb_03.PNG"));
    LogCapture log;
    SpriteFrame* turned = cache()->spriteFrameByName("gb_03.PNG");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(log.lines().size(), 0u);
    EXPECT_EQ(turned->getRect(), (Rect{20, 4, 8, 30}));
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getTexture(), picture("atlas/ui.png")) << "the picture is loaded again";
    // Asking for one frame brings back all three of "ui", beside the two of "fish".
    EXPECT_EQ(cache()->getSpriteFrameCount(), 5u) << "the whole index is read again";
}

TEST_F(UnusedAtlases, AnIndexLetGoOfIsLookedForAgain) {
    ASSERT_EQ(purge(), 1u);
    std::filesystem::remove(file("atlas/ui.atlas"));
    LogCapture log;
    // Releasing an atlas also ends the "read already" shortcut, so the deleted file is noticed.
    EXPECT_FALSE(cache()->addSpriteFramesWithFile("atlas/ui.atlas"));
    EXPECT_TRUE(log.contains("not found"));
    // The name was known before the purge, but its index can no longer be read, so the lookup
    // gives null.
    EXPECT_EQ(cache()->spriteFrameByName("none.png"), nullptr);
    EXPECT_TRUE(cache()->addSpriteFramesWithFile("atlas/fish.atlas")) << "still read";
}

}  // namespace
