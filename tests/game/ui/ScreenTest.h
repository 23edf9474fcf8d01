// What the screen tests share: the built assets as the resource root, a running
// scene to add screens to, a finger that touches through the dispatcher, a
// layer that records what reaches the screen beneath, the sounds played, and
// offscreen rendering to a PNG.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "App/Startup/GameApp.h"
#include "Finger.h"
#include "PngImage.h"
#include "TestSupport.h"
#include "reef/audio/AudioEngine.h"
#include "reef/audio/NullAudioBackend.h"
#include "reef/base/RefPtr.h"
#include "reef/core/Director.h"
#include "reef/input/Touch.h"
#include "reef/input/TouchDispatcher.h"
#include "reef/io/FileUtils.h"
#include "reef/platform/Platform.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/render/TextureCache.h"
#include "reef/scene/Layer.h"
#include "reef/scene/Scene.h"

namespace screen_test {

/// Every node of type T in the subtree of `root`, in tree order.
template <typename T>
void collect(reef::Node* root, std::vector<T*>& found) {
    if (auto* node = dynamic_cast<T*>(root))
        found.push_back(node);
    for (reef::Node* child : root->getChildren())
        collect(child, found);
}
template <typename T>
std::vector<T*> nodesOf(reef::Node* root) {
    std::vector<T*> found;
    collect(root, found);
    return found;
}

/// The centre of a node's content in world (design) points.
inline reef::Point worldCentre(const reef::Node* node) {
    const reef::Size& size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

/// The screen beneath a dialog: claims every touch that reaches it, at a priority after
/// the menus and dialogs.
class TouchRecorder : public reef::Layer {
public:
    static TouchRecorder* create() { return reef::createAutoreleased<TouchRecorder>(); }
    bool init() override {
        if (!Layer::init())
            return false;
        setTouchMode(reef::TouchMode::OneByOne);
        setTouchEnabled(true);
        return true;
    }
    bool touchBegan(reef::Touch*) override {
        ++began;
        return true;
    }
    void touchEnded(reef::Touch*) override { ++ended; }
    int began = 0;
    int ended = 0;
};

using Finger = testing_support::Finger;

/// A running scene on a 1024 × 768 design screen, with the built assets found through the
/// game's own search paths.
class ScreenTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* files = reef::FileUtils::getInstance();
        files->setDefaultResourceRoot(FISHING_BINARY_DIR "/assets");
        files->setSearchPaths({""});
        for (int i = 0; i < GameApp::kSearchPathCount; ++i) {
            files->addSearchPath(GameApp::kSearchPaths[i]);
        }
        director->setFrameSize({1024, 768});
        director->setDesignResolutionSize(1024, 768, reef::ResolutionPolicy::ShowAll);
        reef::AudioEngine::getInstance()->reset();
        scene = reef::Scene::create();
        director->runWithScene(scene);
        testing_support::stepFrames(1);
    }
    void TearDown() override {
        director->reset();
        reef::AudioEngine::getInstance()->reset();
        reef::SpriteFrameCache::getInstance()->removeSpriteFrames();
        reef::TextureCache::getInstance()->removeAllTextures();
        reef::FileUtils::getInstance()->reset();
        EngineTest::TearDown();
    }

    /// Draws the running scene offscreen and reads the frame back.
    testing_support::PngImage render(const std::string& name = "frame") {
        if (!platform)
            platform = reef::Platform::createHeadless({1024, 768});
        return testing_support::renderOffscreen(*platform, name);
    }

    /// How many times the button sound was played.
    static size_t buttonSounds() {
        auto* audio =
            dynamic_cast<reef::NullAudioBackend*>(reef::AudioEngine::getInstance()->getBackend());
        return audio ? audio->count("playEffect", "audio_weaponchange.mp3") : 0;
    }

    reef::Director* director = reef::Director::getInstance();
    reef::Scene* scene = nullptr;
    std::unique_ptr<reef::Platform> platform;
};

}  // namespace screen_test
