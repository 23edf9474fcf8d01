// What the number widget tests share: a running scene with the digit atlas and the battle
// atlas (the coin pile's plate, small digits and empty frame) in the sprite-frame cache and
// "jinbizhu.ccbi" found by name, as in the battle.
#pragma once

#include <string>

#include "ScreenTest.h"
#include "reef/ccb/NodeLoaderLibrary.h"
#include "reef/render/SpriteFrame.h"
#include "reef/scene/Sprite.h"

namespace numbers_test {

class NumbersTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        reef::NodeLoaderLibrary::getInstance()->reset();
        ASSERT_TRUE(
            reef::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("numbers.atlas"));
        ASSERT_TRUE(
            reef::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("BathSprite.atlas"));
    }

    static reef::SpriteFrame* frame(const std::string& name) {
        return reef::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    }
    /// Whether `node` is a sprite showing the frame `name`.
    static bool shows(reef::Node* node, const std::string& name) {
        auto* sprite = dynamic_cast<reef::Sprite*>(node);
        return sprite && sprite->isFrameDisplayed(frame(name));
    }
};

}  // namespace numbers_test
