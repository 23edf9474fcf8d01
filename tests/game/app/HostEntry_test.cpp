// What every host calls before a frame: pictures the last screen alone showed are let go
// once another screen has replaced it, and not before.
#include "App/Startup/HostEntry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "DataFolder.h"
#include "InChildProcess.h"

#include "TestSupport.h"
#include "reef/core/Director.h"
#include "reef/render/Texture2D.h"
#include "reef/render/TextureCache.h"
#include "reef/scene/Scene.h"
#include "reef/scene/Sprite.h"

namespace {

class HostEntryFrames : public testing_support::EngineTest {
protected:
    // Makes a texture of a single pixel and files it under the key. A test that does not put the
    // result into a sprite has a picture that no screen shows.
    reef::Texture2D* cachedTexture(const char* key) {
        auto* texture = reef::Texture2D::createWithPixels(1, 1, {0xffffffffu});
        cache->addTexture(texture, key);
        return texture;
    }
    reef::TextureCache* cache = reef::TextureCache::getInstance();
    reef::Director* director = reef::Director::getInstance();
};

TEST_F(HostEntryFrames, ANewScreenLetsGoOfThePicturesOnlyTheOldOneShowed) {
    auto* oldScreen = reef::Scene::create();
    oldScreen->addChild(reef::Sprite::createWithTexture(cachedTexture("old_screen")));
    // The order matters here: the old screen must be running and seen by one beforeFrame() call,
    // so that a later call can notice the change of scene.
    director->runWithScene(oldScreen);
    testing_support::stepFrames(1);
    HostEntry::beforeFrame();
    EXPECT_NE(cache->textureForKey("old_screen"), nullptr) << "the screen still shows it";

    cachedTexture("loose");
    testing_support::stepFrames(1);
    HostEntry::beforeFrame();
    EXPECT_NE(cache->textureForKey("loose"), nullptr) << "the same screen sweeps nothing";

    director->replaceScene(reef::Scene::create());
    // beforeFrame() is asked again only after two stepped frames, when the new scene has to have
    // taken over for the sweep to be due.
    testing_support::stepFrames(2);
    HostEntry::beforeFrame();
    EXPECT_EQ(cache->textureForKey("old_screen"), nullptr);
    // This picture never belonged to a screen. It outlived the earlier call because the scene had
    // not changed, and it goes with the first sweep after a change.
    EXPECT_EQ(cache->textureForKey("loose"), nullptr);
}

// The Java host may report its surface before it has one: nothing starts until a real size.
TEST(HostEntrySurface, ZeroNegativeOrAbsurdSizesAreRefusedWithAWarning) {
    struct Size {
        int width;
        int height;
    };
    // 16385 is one above the largest accepted side. The INT_MIN and INT_MAX pairs would overflow
    // an int if the sides were multiplied before being checked.
    for (Size size : {Size{0, 0}, Size{-1, 600}, Size{800, 0}, Size{800, -600}, Size{16385, 600},
                      Size{800, 100000}, Size{INT_MIN, INT_MIN}, Size{INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // A new capture for each size keeps the expected count at one warning per refusal.
        testing_support::LogCapture log;
        EXPECT_FALSE(HostEntry::rendererInit(size.width, size.height));
        EXPECT_EQ(log.count("refused a drawing surface of " + std::to_string(size.width) + "x" +
                            std::to_string(size.height)),
                  1u);
        // A refusal must leave the process unlaunched, or the sizes after it would be tested
        // against a running game.
        EXPECT_FALSE(HostEntry::isLaunched());
        EXPECT_EQ(HostEntry::applicationCount(), 0);
    }
    // Both limits belong to the accepted range. Only the check is called here, because
    // rendererInit with a good size would launch the game in the test process itself.
    EXPECT_TRUE(HostEntry::isUsableSurfaceSize(1, 1));
    EXPECT_TRUE(HostEntry::isUsableSurfaceSize(16384, 16384));
}

// Launching lasts for the process, so the launch runs in a child of its own.
TEST(HostEntrySurface, ALaterCallWithARealSizeStartsTheGame) {
    testing_support::DataFolder folder("surface");
    inChildProcess([] {
        // Set inside the child, so the environment of the other tests stays as it was.
        setenv("FISHING_ASSETS", FISHING_BINARY_DIR "/assets", 1);
        EXPECT_FALSE(HostEntry::rendererInit(0, 0));
        EXPECT_FALSE(HostEntry::isLaunched());
        EXPECT_TRUE(HostEntry::rendererInit(1280, 720));
        EXPECT_TRUE(HostEntry::isLaunched());
        reef::Size design = reef::Director::getInstance()->getWinSize();
        EXPECT_EQ(design.width, 1024);
        // The height follows from the frame: 1024 * 720 / 1280 = 576.
        EXPECT_EQ(design.height, 576);
        // The refusal also holds after the launch, and the refused call must not be counted as a
        // recreated surface.
        EXPECT_FALSE(HostEntry::rendererInit(0, 0)) << "a later bad size changes nothing";
        EXPECT_EQ(HostEntry::surfaceRecreations(), 0);
    });
}

}  // namespace
