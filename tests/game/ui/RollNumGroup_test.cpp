// The battle's rolling coin counter: its digits on the game layer, the
// rolling steps towards a new value and the hidden leading zeros.
#include "Ui/Toolkit/RollNumGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NumbersTest.h"
#include "Ui/Battle/GameLayer.h"

namespace {

using reef::Point;

// The digits are children of the game layer while the counter has no parent, so the helpers read
// the result from the layer and never ask the counter.
class RollNumGroupTest : public numbers_test::NumbersTest {
protected:
    void SetUp() override {
        NumbersTest::SetUp();
        layer = GameLayer::create();
        scene->addChild(layer);
        // The counter puts its nine digits on the layer it is given, so the layer has to exist
        // first.
        counter.reset(RollNumGroup::createWithGameLayer(layer, 9));
    }

    /// The counter's digits on the layer, units first.
    std::vector<RollNum*> digits() const {
        std::vector<RollNum*> found;
        for (reef::Node* child : layer->getChildren()) {
            // Only the digits are picked out of the layer's children. Units first is simply the
            // order in which they stand in the child list.
            if (auto* digit = dynamic_cast<RollNum*>(child))
                found.push_back(digit);
        }
        return found;
    }
    /// What the visible digits read, most significant first ("?" for a digit showing no
    /// digit picture).
    std::string reading() const {
        std::string text;
        for (RollNum* digit : digits()) {
            // Hidden digits are the leading zeros and add nothing to the text.
            if (!digit->isVisible())
                continue;
            char shown = '?';
            for (char c = '0'; c <= '9'; ++c) {
                if (shows(digit, std::string("no") + c + "_f_fish_ui.PNG"))
                    shown = c;
            }
            // The units come first, so each further digit goes in front: 40 is built as "0" and
            // then "40".
            text.insert(text.begin(), shown);
        }
        return text;
    }
    /// Rolls until the counter shows `value` (at most `ticks` steps).
    void rollTo(int value, int ticks = 40) {
        // Setting the value only names the target; each updateNumber call is one tick towards it.
        // All ticks are run even after the target is reached, which must leave the reading
        // unchanged.
        counter->setValue(value);
        for (int i = 0; i < ticks; ++i)
            counter->updateNumber();
        ASSERT_EQ(reading(), std::to_string(value));
    }

    GameLayer* layer = nullptr;
    // With no parent to keep the counter alive, this reference does.
    reef::RefPtr<RollNumGroup> counter;
};

TEST_F(RollNumGroupTest, DigitsStandOnTheGameLayerFromTheUnitsLeftwards) {
    std::vector<RollNum*> row = digits();
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(counter->getParent(), nullptr) << "the counter itself is not on stage";
    // Moving the counter moves its digits, although they are not its children. The units take the
    // given position and the tens stand at 487.
    counter->setPosition({500, 700});
    for (size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(row[i]->getScale(), 0.5f);
        EXPECT_TRUE(shows(row[i], "no0_f_fish_ui.PNG"));
        // Half-size 26-wide digits: 13 points apart.
        EXPECT_EQ(row[i]->getPosition(), Point(500 - 13.0f * i, 700));
    }
}

TEST_F(RollNumGroupTest, ASmallRiseCountsUpOneATick) {
    rollTo(100);
    // A rise of 10 is fewer than thirty steps of one, so every value in between is shown.
    counter->setValue(110);
    for (int expected = 101; expected <= 110; ++expected) {
        counter->updateNumber();
        ASSERT_EQ(reading(), std::to_string(expected));
    }
    // One more tick shows that the counter stops at its target and does not run past it.
    counter->updateNumber();
    EXPECT_EQ(reading(), "110");
}

TEST_F(RollNumGroupTest, ALargeRiseClimbsInThirtySteps) {
    rollTo(100);
    // The rise of 300 is spread over thirty ticks, 10 at a time: 110 after the first, 390 after
    // the twenty-ninth.
    counter->setValue(400);
    for (int tick = 1; tick < 30; ++tick) {
        counter->updateNumber();
        ASSERT_EQ(reading(), std::to_string(100 + 10 * tick)) << "tick " << tick;
    }
    counter->updateNumber();
    EXPECT_EQ(reading(), "400") << "lands on the value at the thirtieth tick";
    counter->updateNumber();
    EXPECT_EQ(reading(), "400");
}

TEST_F(RollNumGroupTest, AFallShowsTheNewValueAtTheNextTick) {
    rollTo(100);
    // Only rises roll; a lower value is taken over whole in a single tick.
    counter->setValue(50);
    EXPECT_EQ(reading(), "100") << "nothing moves before the tick";
    counter->updateNumber();
    EXPECT_EQ(reading(), "50");
}

TEST_F(RollNumGroupTest, LeadingZerosAreHidden) {
    struct Case {
        int value;
        const char* reads;
    };
    for (const Case& c : {Case{7, "7"}, Case{1000000, "1000000"}, Case{0, "0"},
                          Case{123456789, "123456789"}, Case{40, "40"}}) {
        SCOPED_TRACE(c.value);
        // Unlike setValue, updateValue shows the number at once, without a tick. The same counter
        // serves all cases, so digits hidden for 7 must come back for 1000000, whose inner zeros
        // stay visible. Zero keeps its units digit.
        counter->updateValue(c.value);
        EXPECT_EQ(reading(), c.reads);
    }
}

}  // namespace
