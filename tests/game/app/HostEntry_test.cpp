// What every host calls before a frame: pictures the last screen alone showed are let go
// once another screen has replaced it, and not before.
#include "App/Startup/HostEntry.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "reef/core/Director.h"
#include "reef/render/Texture2D.h"
#include "reef/render/TextureCache.h"
#include "reef/scene/Scene.h"
#include "reef/scene/Sprite.h"

namespace {

class HostEntryFrames : public testing_support::EngineTest {
protected:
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
    director->runWithScene(oldScreen);
    testing_support::stepFrames(1);
    HostEntry::beforeFrame();
    EXPECT_NE(cache->textureForKey("old_screen"), nullptr) << "the screen still shows it";

    cachedTexture("loose");
    testing_support::stepFrames(1);
    HostEntry::beforeFrame();
    EXPECT_NE(cache->textureForKey("loose"), nullptr) << "the same screen sweeps nothing";

    director->replaceScene(reef::Scene::create());
    testing_support::stepFrames(2);
    HostEntry::beforeFrame();
    EXPECT_EQ(cache->textureForKey("old_screen"), nullptr);
    EXPECT_EQ(cache->textureForKey("loose"), nullptr);
}

}  // namespace
