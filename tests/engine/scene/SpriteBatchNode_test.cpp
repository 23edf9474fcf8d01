/*
 * Checks which children a sprite batch accepts and that it draws them with its own texture. SetUp
 * writes two small pictures and creates the batch from the first, so the second can serve as a
 * foreign texture. Refusals are observed through the child count, the child's parent and the
 * captured log.
 */
#include "reef/scene/SpriteBatchNode.h"

#include <gtest/gtest.h>

#include "SpriteFixture.h"
#include "reef/scene/Sprite.h"

namespace {

using reef::AffineTransform;
using reef::Sprite;
using reef::SpriteBatchNode;
using reef::Texture2D;
using testing_support::LogCapture;
using testing_support::writePicture;

class SpriteBatchNodeTest : public testing_support::SpriteTest {
protected:
    void SetUp() override {
        SpriteTest::SetUp();
        ASSERT_TRUE(writePicture(file("BathSprite.png"), 64, 64));
        ASSERT_TRUE(writePicture(file("other.png"), 8, 8));
        batch = SpriteBatchNode::create("BathSprite.png", 4000);
        ASSERT_NE(batch, nullptr);
    }
    SpriteBatchNode* batch = nullptr;
};

TEST_F(SpriteBatchNodeTest, TakesSpritesOfItsTextureAndDrawsThem) {
    EXPECT_EQ(batch->getCapacity(), 4000u);
    Texture2D* atlas = batch->getTexture();
    batch->addChild(Sprite::createWithTexture(atlas, reef::Rect{0, 0, 8, 8}));
    batch->addChild(Sprite::createWithTexture(atlas, reef::Rect{8, 0, 8, 8}), 3, 7);
    ASSERT_EQ(batch->getChildrenCount(), 2u);
    EXPECT_NE(batch->getChildByTag(7), nullptr);
    batch->visit(renderer, AffineTransform::identity(), 1);
    // Each sprite still reaches the recording renderer as a call of its own, so two children give
    // two calls.
    ASSERT_EQ(renderer.calls.size(), 2u);
    EXPECT_EQ(renderer.calls[0].texture, atlas);
    EXPECT_EQ(renderer.calls[1].texture, atlas);
}

TEST_F(SpriteBatchNodeTest, RefusesAForeignTextureOrANodeThatIsNoSprite) {
    LogCapture log;
    Sprite* foreign = Sprite::create("other.png");
    batch->addChild(foreign);
    // A refused child must stay without a parent, so that it can still be added elsewhere.
    EXPECT_EQ(foreign->getParent(), nullptr);
    EXPECT_TRUE(log.contains("other.png"));
    EXPECT_TRUE(log.contains("BathSprite.png"));
    batch->addChild(reef::Node::create());
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    // One line per refusal: the foreign texture and the plain node.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(SpriteBatchNodeTest, TakesASpriteWithoutPictureYet) {
    // With no texture yet there is nothing to conflict with the batch's own, so the sprite is let
    // in.
    batch->addChild(Sprite::create());
    EXPECT_EQ(batch->getChildrenCount(), 1u);
}

TEST_F(SpriteBatchNodeTest, MissingPictureGivesNull) {
    LogCapture log;
    EXPECT_EQ(SpriteBatchNode::create("absent.png"), nullptr);
    EXPECT_TRUE(log.contains("absent.png"));
}

}  // namespace
