// The art the game ships, as the build drew it under build/assets.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AtlasIndexFile.h"
#include "PngImage.h"
#include "TestSupport.h"
#include "reef/io/FileUtils.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/render/TextureCache.h"

using testing_support::PngImage;
using testing_support::Rgba;

namespace {

const std::string kAssets = std::string(FISHING_BINARY_DIR) + "/assets";

struct Family {
    const char* prefix;
    int width, height;
};

// The frame's pixels as text, to tell pictures apart.
std::string pixelsOf(const PngImage& atlas, const IndexedFrame& f) {
    std::string bytes;
    for (int y = f.y; y < f.y + f.height; ++y) {
        for (int x = f.x; x < f.x + f.width; ++x) {
            Rgba p = atlas.at(x, y);
            bytes += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b),
                      static_cast<char>(p.a)};
        }
    }
    return bytes;
}

int inked(const PngImage& atlas, const IndexedFrame& f) {
    return atlas.count(f.x, f.y, f.width, f.height, [](Rgba p) { return p.a > 128; });
}

// The engine reading the shipped art the way the game finds it, through its search paths.
class ShippedArtInTheEngine : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        reef::FileUtils::getInstance()->setDefaultResourceRoot(kAssets);
        reef::FileUtils::getInstance()->setSearchPaths({"ios", "ios/ccbResources", "demo"});
    }
    void TearDown() override {
        reef::SpriteFrameCache::getInstance()->removeSpriteFrames();
        reef::TextureCache::getInstance()->removeAllTextures();
        reef::FileUtils::getInstance()->reset();
        EngineTest::TearDown();
    }
};

int visiblePixels(const reef::SpriteFrame& frame) {
    const reef::Texture2D& texture = *frame.getTexture();
    const reef::Rect& rect = frame.getRect();
    int count = 0;
    for (int y = static_cast<int>(rect.getMinY()); y < static_cast<int>(rect.getMaxY()); ++y) {
        for (int x = static_cast<int>(rect.getMinX()); x < static_cast<int>(rect.getMaxX()); ++x)
            count += (texture.getPixels()[static_cast<size_t>(y) * texture.getPixelsWide() + x] >>
                      24) > 0;
    }
    return count;
}

class ShippedNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        index_ = AtlasIndexFile::read(kAssets + "/ios/ccbResources/numbers.atlas");
        atlas_ = PngImage::load(kAssets + "/ios/ccbResources/" + index_.texture);
        ASSERT_FALSE(atlas_.empty()) << "numbers.atlas names the picture " << index_.texture;
    }
    AtlasIndexFile index_;
    PngImage atlas_;
};

}  // namespace

TEST_F(ShippedNumbers, HasEveryDigitOfEveryStyleAndTheyAreDrawn) {
    const Family families[] = {{"no", 26, 34}, {"rn", 26, 34}, {"szx", 18, 24}};
    for (const auto& family : families) {
        std::set<std::string> different;
        for (int digit = 0; digit <= 9; ++digit) {
            const std::string name = family.prefix + std::to_string(digit) + "_f_fish_ui.PNG";
            SCOPED_TRACE(name);
            ASSERT_EQ(index_.frames.count(name), 1u);
            const IndexedFrame& f = index_.frames.at(name);
            // All digits of a style are as wide, so numbers space evenly.
            EXPECT_EQ(f.width, family.width);
            EXPECT_EQ(f.height, family.height);
            EXPECT_GT(inked(atlas_, f), f.width * f.height / 6) << "the digit is drawn";
            EXPECT_EQ(atlas_.count(f.x, f.y, f.width, 1, [](Rgba p) { return p.a > 200; }), 0)
                << "the top row stays clear, so the outline is not cut";
            different.insert(pixelsOf(atlas_, f));
        }
        EXPECT_EQ(different.size(), 10u) << family.prefix << ": every digit looks different";
    }
}

TEST_F(ShippedNumbers, HasTheCoinLayerAndTheEmptyFrame) {
    ASSERT_EQ(index_.frames.count("gb_03.PNG"), 1u);
    const IndexedFrame& coin = index_.frames.at("gb_03.PNG");
    // Standing up: turned a quarter it is 64 wide and 18 high, as a coin stack lays it.
    EXPECT_EQ(coin.width, 18);
    EXPECT_EQ(coin.height, 64);
    EXPECT_GT(inked(atlas_, coin), 18 * 64 * 3 / 4);

    ASSERT_EQ(index_.frames.count("none.png"), 1u);
    const IndexedFrame& none = index_.frames.at("none.png");
    EXPECT_LE(none.width * none.height, 4);
    EXPECT_EQ(atlas_.count(none.x, none.y, none.width, none.height, [](Rgba p) { return p.a > 0; }),
              0);
    EXPECT_EQ(index_.frameLines, 32);
}

TEST(ShippedArt, DemoAtlasHasItsPictures) {
    const AtlasIndexFile index = AtlasIndexFile::read(kAssets + "/demo/demo.atlas");
    const PngImage atlas = PngImage::load(kAssets + "/demo/" + index.texture);
    ASSERT_FALSE(atlas.empty());
    for (const char* name : {"fish_clown.png", "fish_tang.png", "fish_lemon.png", "bubble.png",
                             "button_normal.png", "button_pressed.png", "panel.png"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(index.frames.count(name), 1u);
        const IndexedFrame& f = index.frames.at(name);
        EXPECT_GT(atlas.count(f.x, f.y, f.width, f.height, [](Rgba p) { return p.a > 0; }),
                  f.width * f.height / 4);
    }
    EXPECT_NE(pixelsOf(atlas, index.frames.at("button_normal.png")),
              pixelsOf(atlas, index.frames.at("button_pressed.png")));
}

TEST(ShippedArt, DialogAtlasHasItsPictures) {
    const AtlasIndexFile index =
        AtlasIndexFile::read(kAssets + "/ios/ccbResources/ui_dialogs.atlas");
    const PngImage atlas = PngImage::load(kAssets + "/ios/ccbResources/" + index.texture);
    ASSERT_FALSE(atlas.empty());
    for (const char* name :
         {"dialog_panel.png", "toast_plate.png", "button_confirm_normal.png",
          "button_confirm_pressed.png", "button_close_normal.png", "button_close_pressed.png",
          "reward_chest_normal.png", "reward_chest_pressed.png", "list_card.png"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(index.frames.count(name), 1u);
        const IndexedFrame& f = index.frames.at(name);
        EXPECT_GT(atlas.count(f.x, f.y, f.width, f.height, [](Rgba p) { return p.a > 0; }),
                  f.width * f.height / 2);
    }
    for (const char* family : {"button_confirm_", "button_close_", "reward_chest_"}) {
        SCOPED_TRACE(family);
        EXPECT_NE(pixelsOf(atlas, index.frames.at(std::string(family) + "normal.png")),
                  pixelsOf(atlas, index.frames.at(std::string(family) + "pressed.png")));
    }
}

TEST(ShippedArt, BackgroundFillsTheDesignScreen) {
    const PngImage background = PngImage::load(kAssets + "/ios/ccbResources/bg01.jpg");
    ASSERT_EQ(background.width(), 1024);
    ASSERT_EQ(background.height(), 768);
    const Rgba water = background.at(512, 100);
    EXPECT_GT(water.b, water.r + 60) << "blue water above";
    const Rgba sand = background.at(500, 740);
    EXPECT_GT(sand.r, sand.b + 40) << "sand below";
}

TEST_F(ShippedArtInTheEngine, DigitFramesLoadThroughTheSpriteFrameCache) {
    auto* cache = reef::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("numbers.atlas"));
    for (const char* prefix : {"no", "rn", "szx"}) {
        for (int digit = 0; digit <= 9; ++digit) {
            const std::string name = prefix + std::to_string(digit) + "_f_fish_ui.PNG";
            reef::SpriteFrame* frame = cache->spriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << name;
            EXPECT_GT(visiblePixels(*frame),
                      frame->getRect().size.width * frame->getRect().size.height / 6)
                << name << " is not blank";
        }
    }
    reef::SpriteFrame* seven = cache->spriteFrameByName("no7_f_fish_ui.PNG");
    ASSERT_NE(seven, nullptr);
    EXPECT_EQ(seven->getOriginalSize(), (reef::Size{26, 34}));
    EXPECT_FALSE(seven->isRotated());
    EXPECT_NE(cache->spriteFrameByName("gb_03.PNG"), nullptr);
    reef::SpriteFrame* none = cache->spriteFrameByName("none.png");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(visiblePixels(*none), 0);
}

TEST_F(ShippedArtInTheEngine, DemoAtlasAndBackgroundLoad) {
    ASSERT_TRUE(reef::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo.atlas"));
    EXPECT_NE(reef::SpriteFrameCache::getInstance()->spriteFrameByName("fish_clown.png"), nullptr);
    reef::Texture2D* background = reef::TextureCache::getInstance()->addImage("bg01.jpg");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPixelsWide(), 1024);
    EXPECT_EQ(background->getPixelsHigh(), 768);
}
