/*
 * Starts the demo in a fixed order in which each step prepares the next: the resource root lets
 * the atlas be found, and the atlas must be in the frame cache before the scene is read, because
 * loading the scene already looks up frames by name. A failed step returns false before the
 * director is given a scene.
 */
#include "DemoApp.h"

#include "DemoLayer.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/io/FileUtils.h"
#include "reef/particle/ParticleSystem.h"
#include "reef/render/SpriteFrameCache.h"

namespace demo {

bool DemoApp::applicationDidFinishLaunching() {
    reef::Director* director = reef::Director::getInstance();
    director->setDesignResolutionSize(kDesignSize.width, kDesignSize.height,
                                      reef::ResolutionPolicy::ShowAll);
    reef::FileUtils::getInstance()->setDefaultResourceRoot(assetRoot_);
    if (!reef::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kAtlas)) {
        reef::log(
            "demo: cannot read %s under %s; build the art (cmake --build) or set "
            "FISHING_ASSETS",
            kAtlas, assetRoot_.c_str());
        return false;
    }
    // The same bubbles every run, so screenshots can be compared.
    reef::ParticleSystem::setRandomSeed(1);
    // The seed must be set before this call, since reading the scene file creates the bubbles.
    reef::Scene* scene = DemoLayer::scene();
    if (!scene) {
        reef::log("demo: cannot show %s under %s", DemoLayer::kSceneFile, assetRoot_.c_str());
        return false;
    }
    director->runWithScene(scene);
    return true;
}

void DemoApp::applicationDidEnterBackground() {
    reef::log("demo: background, pausing");
    reef::Director::getInstance()->pause();
}

void DemoApp::applicationWillEnterForeground() {
    reef::log("demo: foreground, resuming");
    reef::Director::getInstance()->resume();
}

}  // namespace demo
