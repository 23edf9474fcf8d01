/*
 * Checks that a menu item built from named frames, image files or frames set later shows the
 * picture of its normal, selected or disabled state. The fixture first fills the shared frame and
 * texture caches, because the creators look pictures up there by name. Tests then change the
 * item's state and compare the displayed sprite with the cached frame or texture. Unknown names
 * must produce a log entry and a blank state, not a failed creation.
 */
#include "reef/ui/MenuItemImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/render/TextureCache.h"
#include "reef/scene/Sprite.h"
#include "reef/ui/Menu.h"

namespace {

using reef::MenuItemImage;
using reef::Size;
using reef::Sprite;
using reef::SpriteFrame;

class MenuItemImageTest : public ui_testing::StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        atlas = reef::Texture2D::createWithPixels(64, 32, std::vector<uint32_t>(64 * 32));
        for (int i = 0; i < 3; ++i) {
            // The frames start at x = 0, 20 and 40, so the last one ends at 60, inside the
            // 64-pixel atlas, and their height of 30 fits its 32 rows.
            frames.push_back(SpriteFrame::create(atlas, reef::Rect(i * 20.0f, 0, 20, 30)));
            reef::SpriteFrameCache::getInstance()->addSpriteFrame(frames.back(), frameNames[i]);
        }
        auto* cache = reef::TextureCache::getInstance();
        // The pixel vector must match the texture size: 40 * 24 = 960.
        cache->addTexture(reef::Texture2D::createWithPixels(40, 24, std::vector<uint32_t>(960)),
                          "button_n.png");
        cache->addTexture(reef::Texture2D::createWithPixels(40, 24, std::vector<uint32_t>(960)),
                          "button_s.png");
    }
    void TearDown() override {
        // Both caches are singletons that outlive a test, so they are emptied here to keep names
        // from one test out of the next.
        reef::SpriteFrameCache::getInstance()->removeSpriteFrames();
        reef::TextureCache::getInstance()->removeAllTextures();
        StageTest::TearDown();
    }

    // Gives null when nothing is displayed or the picture is not a Sprite. Callers dereference the
    // result directly, so use it just where a picture is expected.
    static Sprite* shown(const MenuItemImage* item) {
        return dynamic_cast<Sprite*>(item->getDisplayedImage());
    }

    // Index order is normal, selected, disabled, and frameNames[i] is the cache key of frames[i].
    const std::string frameNames[3] = {"anniu06_n_fish_ui.PNG", "anniu06_s_fish_ui.PNG",
                                       "anniu06_d_fish_ui.PNG"};
    reef::Texture2D* atlas = nullptr;
    std::vector<SpriteFrame*> frames;
};

TEST_F(MenuItemImageTest, ShowsTheFrameOfEachState) {
    auto* item =
        MenuItemImage::createWithSpriteFrameNames(frameNames[0], frameNames[1], frameNames[2]);
    EXPECT_EQ(item->getContentSize(), (Size{20, 30}));
    EXPECT_TRUE(shown(item)->isFrameDisplayed(frames[0]));
    item->selected();
    EXPECT_TRUE(shown(item)->isFrameDisplayed(frames[1]));
    item->unselected();
    item->setEnabled(false);
    EXPECT_TRUE(shown(item)->isFrameDisplayed(frames[2]));
}

TEST_F(MenuItemImageTest, PicturesFromFilesFoundByName) {
    auto* item = MenuItemImage::create("button_n.png", "button_s.png");
    EXPECT_EQ(item->getContentSize(), (Size{40, 24}));
    EXPECT_EQ(shown(item)->getTexture(),
              reef::TextureCache::getInstance()->textureForKey("button_n.png"));
    item->selected();
    EXPECT_EQ(shown(item)->getTexture(),
              reef::TextureCache::getInstance()->textureForKey("button_s.png"));
    EXPECT_EQ(item->getDisabledImage(), nullptr);
}

TEST_F(MenuItemImageTest, MissingPicturesAreLoggedAndLeaveTheStateBlank) {
    testing_support::LogCapture log;
    auto* fromFiles = MenuItemImage::create("missing.png", "button_s.png");
    auto* fromFrames = MenuItemImage::createWithSpriteFrameNames(frameNames[0], "no_such.PNG");
    ASSERT_NE(fromFiles, nullptr);
    EXPECT_EQ(fromFiles->getNormalImage(), nullptr);
    // The size follows the normal picture, so a missing one leaves it empty even though the
    // selected picture was found.
    EXPECT_EQ(fromFiles->getContentSize(), Size{});
    EXPECT_EQ(fromFrames->getSelectedImage(), nullptr);
    EXPECT_TRUE(log.contains("missing.png"));
    EXPECT_TRUE(log.contains("no_such.PNG"));

    auto* menu = reef::Menu::createWithItems({fromFiles, fromFrames});
    scene->addChild(menu);
    ui_testing::Finger finger;
    finger.tap({0, 0});  // nothing to hit, nothing to crash
}

TEST_F(MenuItemImageTest, FramesSetAfterCreationReplaceThePictures) {
    // A scene file makes the item first, then gives it frames; a week cell later gets a
    // disabled frame and is disabled so that it only shows that frame.
    auto* item = MenuItemImage::create();
    item->setNormalSpriteFrame(frames[0]);
    item->setSelectedSpriteFrame(frames[1]);
    EXPECT_EQ(item->getContentSize(), (Size{20, 30}));
    item->setDisabledSpriteFrame(frames[2]);
    item->setEnabled(false);
    EXPECT_TRUE(shown(item)->isFrameDisplayed(frames[2]));
    // One child for each of the normal, selected and disabled pictures.
    EXPECT_EQ(item->getChildrenCount(), 3u);
    item->setDisabledSpriteFrame(frames[1]);
    EXPECT_TRUE(shown(item)->isFrameDisplayed(frames[1]));
    EXPECT_EQ(item->getChildrenCount(), 3u) << "the old disabled picture is gone";
}

}  // namespace
