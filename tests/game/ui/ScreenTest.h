// What the screen tests share: the built assets as the resource root, a running
// scene to add screens to, a finger that touches through the dispatcher, and
// offscreen rendering to a PNG.
#pragma once

#include <memory>
#include <string>

#include "PngImage.h"
#include "TestSupport.h"
#include "reef/base/RefPtr.h"
#include "reef/core/Director.h"
#include "reef/core/FileUtils.h"
#include "reef/input/Touch.h"
#include "reef/input/TouchDispatcher.h"
#include "reef/platform/Platform.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/render/TextureCache.h"
#include "reef/scene/Scene.h"

namespace screen_test {

/// One finger on the screen, in design points.
class Finger {
public:
    explicit Finger(int id = 0) : touch_(reef::RefPtr<reef::Touch>::adopt(new reef::Touch(id))) {}

    void down(reef::Point at) {
        touch_->begin(at);
        send(reef::TouchPhase::Began);
    }
    void moveTo(reef::Point at) {
        touch_->moveTo(at);
        send(reef::TouchPhase::Moved);
    }
    void up() { send(reef::TouchPhase::Ended); }
    void cancel() { send(reef::TouchPhase::Cancelled); }
    /// Down and up on the same point.
    void tap(reef::Point at) {
        down(at);
        up();
    }

private:
    void send(reef::TouchPhase phase) {
        reef::Director::getInstance()->getTouchDispatcher()->dispatch(phase, {touch_.get()});
    }

    reef::RefPtr<reef::Touch> touch_;
};

/// A running scene on a 1024 × 768 design screen, with the built assets found the way the
/// game finds them (the compiled scene files under "scenes").
class ScreenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* files = reef::FileUtils::getInstance();
        files->setDefaultResourceRoot(FISHING_BINARY_DIR "/assets");
        files->setSearchPaths({"", "scenes", "ios", "ios/ccbResources", "fonts"});
        director->setFrameSize({1024, 768});
        director->setDesignResolutionSize(1024, 768, reef::ResolutionPolicy::ShowAll);
        scene = reef::Scene::create();
        director->runWithScene(scene);
        testing_support::stepFrames(1);
    }
    void TearDown() override {
        director->reset();
        reef::SpriteFrameCache::getInstance()->removeSpriteFrames();
        reef::TextureCache::getInstance()->removeAllTextures();
        reef::FileUtils::getInstance()->reset();
        EngineTest::TearDown();
    }

    /// Draws the running scene offscreen and reads the frame back.
    testing_support::PngImage render(const std::string& name = "frame") {
        if (!platform)
            platform = reef::Platform::createHeadless({1024, 768});
        platform->beginFrame();
        director->drawScene(platform->renderer());
        platform->present();
        const std::string path = testing_support::scratchDirectory(name) + "/" + name + ".png";
        EXPECT_TRUE(platform->saveScreenshot(path));
        return testing_support::PngImage::load(path);
    }

    reef::Director* director = reef::Director::getInstance();
    reef::Scene* scene = nullptr;
    std::unique_ptr<reef::Platform> platform;
};

}  // namespace screen_test
