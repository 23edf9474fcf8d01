// The row of coin stacks: capped heights, the drift, the draining and the
// return to rest.
#include "Ui/Battle/GoldControl.h"

#include <gtest/gtest.h>

#include "NumbersTest.h"
#include "Ui/Battle/GoldSprite.h"
#include "Ui/Toolkit/NumSprite.h"

namespace {

using reef::Point;
using testing_support::stepFrames;

constexpr int kFramesPerSecond = 60;

class GoldControlTest : public numbers_test::NumbersTest {
protected:
    void SetUp() override {
        NumbersTest::SetUp();
        row = GoldControl::create();
        row->setPosition(300, 5);  // as the battle places it
        scene->addChild(row);
    }
    GoldSprite* stack(size_t index) const {
        return static_cast<GoldSprite*>(row->getChildren().at(index));
    }
    void stepSeconds(float seconds) {
        stepFrames(static_cast<int>(seconds * kFramesPerSecond + 0.5f));
    }

    GoldControl* row = nullptr;
};

int labelsOf(reef::Node* stack) {
    int labels = 0;
    for (reef::Node* child : stack->getChildren())
        labels += dynamic_cast<NumSprite*>(child) ? 1 : 0;
    return labels;
}

TEST_F(GoldControlTest, HeightIsCappedAtSeventyEightLayers) {
    row->AddGold(5000, 200);
    stepSeconds(3);
    // 78 layers (the base and 77 coins) and the label.
    EXPECT_EQ(stack(0)->getChildrenCount(), 79u);
    EXPECT_EQ(labelsOf(stack(0)), 1);
}

TEST_F(GoldControlTest, AStackOfOneLayerIsLabelledAtOnce) {
    row->AddGold(12, 1);
    EXPECT_EQ(stack(0)->getChildrenCount(), 2u);
    EXPECT_EQ(labelsOf(stack(0)), 1);
}

TEST_F(GoldControlTest, NewStacksGoLeftOfTheOlderOnesWithAlternatingPlates) {
    row->AddGold(10, 1);
    row->AddGold(20, 1);
    row->AddGold(30, 1);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(stack(i)->getAnchorPoint(), Point(1, 0));
        EXPECT_EQ(stack(i)->getPosition(), Point(-34.0f * (i + 1), 0));
        NumSprite* label = static_cast<NumSprite*>(stack(i)->getChildren().back());
        EXPECT_EQ(label->getChildren().front()->getColor(),
                  i % 2 == 0 ? reef::Color3B::red() : reef::Color3B::green());
    }
}

TEST_F(GoldControlTest, SixQuickStacksDrainOnePerSecondAfterFiveDriftsThenTheRowRests) {
    for (int i = 0; i < 6; ++i)
        row->AddGold(100 + i, 1);
    GoldSprite* oldest = stack(0);
    GoldSprite* second = stack(1);

    stepSeconds(5.5f);  // drifts at 1, 2, 3, 4 and 5 seconds
    EXPECT_EQ(row->getChildrenCount(), 6u);
    EXPECT_NEAR(row->getPositionX(), 300 + 5 * 34, 1e-3);

    stepSeconds(1);  // 6.5 s: the oldest is gone and the row drifted once more
    ASSERT_EQ(row->getChildrenCount(), 5u);
    EXPECT_FALSE(row->getChildren().contains(oldest));
    EXPECT_EQ(stack(0), second);
    EXPECT_NEAR(row->getPositionX(), 300 + 6 * 34, 1e-3);

    for (size_t left = 4; left > 0; --left) {
        stepSeconds(1);
        EXPECT_EQ(row->getChildrenCount(), left);
    }
    stepSeconds(1);  // 11.5 s: empty, still drifting
    EXPECT_EQ(row->getChildrenCount(), 0u);
    EXPECT_TRUE(row->isScheduled(reef::scheduleSelector(&GoldControl::moveGolds)));

    stepSeconds(1);  // 12.5 s: back at rest
    EXPECT_EQ(row->getPosition(), Point(300, 5));
    EXPECT_FALSE(row->isScheduled(reef::scheduleSelector(&GoldControl::moveGolds)));
    stepSeconds(3);
    EXPECT_EQ(row->getPosition(), Point(300, 5));

    // The next stack starts a new cycle from the first place.
    row->AddGold(7, 1);
    EXPECT_EQ(stack(0)->getPosition(), Point(-34, 0));
    stepSeconds(1.5f);
    EXPECT_NEAR(row->getPositionX(), 334, 1e-3);
}

}  // namespace
