// The engine's loaders, each node kind read from one file with its properties.
#include <gtest/gtest.h>

#include "SceneTestSupport.h"
#include "TestSupport.h"
#include "reef/base/RefPtr.h"
#include "reef/ccb/SceneReader.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/core/Director.h"
#include "reef/io/FileUtils.h"
#include "reef/particle/ParticleSystemQuad.h"
#include "reef/render/SpriteFrame.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Scale9Sprite.h"
#include "reef/scene/Scene.h"
#include "reef/scene/Sprite.h"
#include "reef/ui/ControlButton.h"
#include "reef/ui/Menu.h"
#include "reef/ui/MenuItemImage.h"
#include "reef/ui/ScrollView.h"

namespace {

using scene_test::TestScreen;

// Makes an opaque white frame covering its whole texture. The tests tell frames apart by object,
// so the pixels do not matter.
reef::SpriteFrame* frameOfSize(int width, int height) {
    auto* texture = reef::Texture2D::createWithPixels(
        width, height, std::vector<uint32_t>(static_cast<size_t>(width * height), 0xffffffffu));
    return reef::SpriteFrame::create(texture, reef::Rect(0, 0, float(width), float(height)));
}

// Reads the "widgets" file anew for each test and keeps its root. Tests reach the children by
// position: sprite, label, menu, control button, nine-slice sprite, particle system and scroll
// view, as 0 to 6. Reordering the fixture file therefore breaks them.
class NodeLoadersTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fish1_.reset(frameOfSize(8, 4));
        fish2_.reset(frameOfSize(16, 8));
        // The file refers to frames by name, so they must be in the cache before it is read.
        reef::SpriteFrameCache::getInstance()->addSpriteFrame(fish1_.get(), "test_fish_1");
        reef::SpriteFrameCache::getInstance()->addSpriteFrame(fish2_.get(), "test_fish_2");
        reef::FileUtils::getInstance()->addSearchPath(scene_test::fixturePath(""));
        reader_.reset(reef::SceneReader::create(scene_test::testLibrary()));
        // A failed read and a root of another class both give null here, which the assertion below
        // catches before a test uses the screen.
        screen_.reset(dynamic_cast<TestScreen*>(reader_->readNodeGraphFromFile("widgets")));
        ASSERT_TRUE(screen_);
        // Guarantees that the indexes 0 to 6 passed to child() are in range.
        ASSERT_EQ(screen_->getChildrenCount(), 7u);
    }
    void TearDown() override {
        // The frame cache and the file lookup are shared by the process, so what SetUp added to
        // them is removed here.
        reef::SpriteFrameCache::getInstance()->removeSpriteFrames();
        reef::FileUtils::getInstance()->reset();
        EngineTest::TearDown();
    }
    // A child of the wrong type is reported with its index and returned as null. EXPECT is used
    // because the ASSERT macros work only in functions that return void.
    template <typename T>
    T* child(size_t index) const {
        auto* node = dynamic_cast<T*>(screen_->getChildren()[index]);
        EXPECT_NE(node, nullptr) << "child " << index;
        return node;
    }

    // Counted references keep these objects alive when an autorelease pool drains during a test.
    reef::RefPtr<reef::SpriteFrame> fish1_;
    reef::RefPtr<reef::SpriteFrame> fish2_;
    reef::RefPtr<reef::SceneReader> reader_;
    reef::RefPtr<TestScreen> screen_;
};

TEST_F(NodeLoadersTest, SpritesShowTheirFrameFlippedAndBlended) {
    auto* sprite = child<reef::Sprite>(0);
    EXPECT_TRUE(sprite->isFrameDisplayed(fish1_.get()));
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_FALSE(sprite->isFlipY());
    EXPECT_EQ(sprite->getBlendMode(), reef::BlendMode::Additive);
}

TEST_F(NodeLoadersTest, TheTimelineChangesASpritesFrameAtItsKeyframe) {
    auto* sprite = child<reef::Sprite>(0);
    reef::Scene* scene = reef::Scene::create();
    // The screen joins a running scene before the sequence starts, so that the stepped frames
    // reach its timeline.
    scene->addChild(screen_.get());
    reef::Director::getInstance()->runWithScene(scene);
    reader_->getTimelinePlayer()->runSequence("Swim");
    EXPECT_TRUE(sprite->isFrameDisplayed(fish1_.get()));
    // Far enough to pass the keyframe that swaps the picture; right after the start the first
    // frame still shows.
    testing_support::stepFrames(40);
    EXPECT_TRUE(sprite->isFrameDisplayed(fish2_.get()));
}

TEST_F(NodeLoadersTest, LabelsTakeTextFontSizeBoxAndAlignment) {
    auto* label = child<reef::LabelTTF>(1);
    EXPECT_EQ(label->getString(), "领取");
    EXPECT_EQ(label->getFontName(), "wqy-microhei.ttc");
    EXPECT_FLOAT_EQ(label->getFontSize(), 24);
    EXPECT_EQ(label->getDimensions(), reef::Size(200, 40));
    EXPECT_EQ(label->getHorizontalAlignment(), reef::TextAlignment::Center);
}

TEST_F(NodeLoadersTest, LabelAndButtonTextsPassTheTextFilter) {
    // The filter is static and applies while a file is read, so the screen from SetUp is no use
    // here and the file is read again. It is removed before the first assertion, since a failed
    // one would leave it active for later tests.
    reef::SceneReader::setTextFilter([](const std::string& text) { return "[" + text + "]"; });
    auto screen = reef::RefPtr<reef::Node>::retain(reader_->readNodeGraphFromFile("widgets"));
    reef::SceneReader::setTextFilter(nullptr);
    ASSERT_TRUE(screen);
    auto* label = dynamic_cast<reef::LabelTTF*>(screen->getChildren()[1]);
    auto* button = dynamic_cast<reef::ControlButton*>(screen->getChildren()[3]);
    ASSERT_TRUE(label && button && button->getTitleLabel());
    EXPECT_EQ(label->getString(), "[领取]");
    EXPECT_EQ(button->getTitleLabel()->getString(), "[OK]");
    EXPECT_EQ(reef::SceneReader::filterText("领取"), "领取");  // no filter: the file's text
}

TEST_F(NodeLoadersTest, FramesPassTheFrameFilterWhenItsFrameExists) {
    // Reads the file again under the given filter and returns the normal picture of the first menu
    // item. A missing or wrongly typed node on the way gives an empty pointer, which the callers
    // assert on.
    auto normalPicture = [this](std::function<std::string(const std::string&)> filter) {
        reef::SceneReader::setFrameFilter(std::move(filter));
        auto screen = reef::RefPtr<reef::Node>::retain(reader_->readNodeGraphFromFile("widgets"));
        reef::SceneReader::setFrameFilter(nullptr);
        auto* menu = screen ? dynamic_cast<reef::Menu*>(screen->getChildren()[2]) : nullptr;
        auto* item = menu ? dynamic_cast<reef::MenuItemImage*>(menu->getChildren()[0]) : nullptr;
        auto* normal = item ? dynamic_cast<reef::Sprite*>(item->getNormalImage()) : nullptr;
        // The new tree is released when the lambda returns, so the sprite needs a reference of its
        // own to survive.
        return normal ? reef::RefPtr<reef::Sprite>::retain(normal) : reef::RefPtr<reef::Sprite>();
    };
    auto swapped = normalPicture([](const std::string& name) {
        return name == "test_fish_1" ? std::string("test_fish_2") : name;
    });
    ASSERT_TRUE(swapped);
    EXPECT_TRUE(swapped->isFrameDisplayed(fish2_.get())) << "the filter's frame is shown";
    // This turns "test_fish_1" into "test_fish_1_en", which is not in the cache, so the loader has
    // to fall back to the name in the file.
    auto kept = normalPicture([](const std::string& name) { return name + "_en"; });
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->isFrameDisplayed(fish1_.get())) << "a frame without a twin stays";
}

TEST_F(NodeLoadersTest, MenuItemsGetTheirPicturesAndTheResolvedAction) {
    auto* menu = child<reef::Menu>(2);
    ASSERT_EQ(menu->getChildrenCount(), 1u);
    auto* item = dynamic_cast<reef::MenuItemImage*>(menu->getChildren()[0]);
    ASSERT_NE(item, nullptr);
    auto* normal = dynamic_cast<reef::Sprite*>(item->getNormalImage());
    ASSERT_NE(normal, nullptr);
    EXPECT_TRUE(normal->isFrameDisplayed(fish1_.get()));
    // Activating the item runs its action without a touch. The counter on the root rises to 1 only
    // if the action named in the file was bound to that root.
    item->activate();
    EXPECT_EQ(screen_->plays, 1);
}

TEST_F(NodeLoadersTest, ControlButtonsGetTheirLookPerStateAndTheirControlAction) {
    auto* button = child<reef::ControlButton>(3);
    EXPECT_EQ(button->getPreferredSize(), reef::Size(120, 50));
    EXPECT_FALSE(button->getZoomOnTouchDown());
    ASSERT_NE(button->getTitleLabel(), nullptr);
    EXPECT_EQ(button->getTitleLabel()->getString(), "OK");
    EXPECT_NE(button->getBackgroundForState(reef::ControlState::Normal), nullptr);
    // Sends the event directly, so no touch has to be simulated; the handler on the root stores
    // the event it receives, which shows that the event is passed along.
    button->sendActionsForControlEvents(reef::ControlEvent::TouchUpInside);
    EXPECT_EQ(screen_->clickedEvent, reef::ControlEvent::TouchUpInside);
}

TEST_F(NodeLoadersTest, NineSliceSpritesTakeFrameSizeAndInsets) {
    auto* sprite = child<reef::Scale9Sprite>(4);
    EXPECT_EQ(sprite->getSpriteFrame(), fish2_.get());
    // The size given in the file wins over the frame's own 16 by 8.
    EXPECT_EQ(sprite->getPreferredSize(), reef::Size(300, 90));
    EXPECT_FLOAT_EQ(sprite->getInsetLeft(), 6);
}

TEST_F(NodeLoadersTest, ParticleSystemsTakeTheirEmitterSettings) {
    auto* system = child<reef::ParticleSystemQuad>(5);
    EXPECT_EQ(system->getTotalParticles(), 50u);
    EXPECT_EQ(system->getEmitterMode(), reef::ParticleSystem::EmitterMode::Radius);
    EXPECT_FLOAT_EQ(system->getLife(), 2);
    EXPECT_FLOAT_EQ(system->getLifeVariance(), 0.5f);
    // The extra parentheses keep the macro from splitting the braced value at its commas.
    EXPECT_EQ(system->getStartColor(), (reef::Color4F{1, 0.5f, 0.25f, 1}));
    // Gravity is read even though the emitter is in radius mode.
    EXPECT_EQ(system->getGravity(), reef::Point(0, -10));
    EXPECT_EQ(system->getBlendMode(), reef::BlendMode::Additive);
}

TEST_F(NodeLoadersTest, ScrollViewsShowASubFileAsTheirContent) {
    auto* view = child<reef::ScrollView>(6);
    EXPECT_EQ(view->getViewSize(), reef::Size(300, 200));
    EXPECT_EQ(view->getDirection(), reef::ScrollViewDirection::Vertical);
    // The container holds the sub-file's root as its one child and takes over its size, which is
    // larger than the visible 300 by 200.
    ASSERT_EQ(view->getContainer()->getChildrenCount(), 1u);
    EXPECT_EQ(view->getContainerSize(), reef::Size(800, 600)) << "the sub-file root's size";
}

}  // namespace
