/*
 * Exercises a ScrollView through scripted touches, direct offset calls and stepped frames, then
 * checks where the content ends up. Dragging moves the content offset at once, while animations,
 * flings and the return from beyond an edge advance as frames are stepped. Tests therefore control
 * speed by choosing whether frames pass between moves. A counting delegate records scroll and zoom
 * notices, and a recording renderer checks clipping. Offsets are normally negative, because
 * content larger than the view is shifted left and down.
 */
#include "reef/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Finger.h"
#include "TestSupport.h"
#include "reef/core/Director.h"
#include "reef/input/TouchDelegate.h"
#include "reef/input/TouchDispatcher.h"
#include "reef/render/Renderer.h"
#include "reef/scene/Scene.h"
#include "reef/ui/ScrollViewDelegate.h"

namespace {

using reef::Point;
using reef::ScrollView;
using reef::ScrollViewDirection;
using testing_support::Finger;
using testing_support::stepFrames;

// Offsets are sums of float steps, so they are compared within a hundredth of a point.
constexpr float kTolerance = 0.01f;

struct CountingDelegate : reef::ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView*) override { ++scrolls; }
    void scrollViewDidZoom(ScrollView*) override { ++zooms; }
    int scrolls = 0;
    int zooms = 0;
};

// A 300 x 200 view at (100, 100) on a running scene, over content 900 x 600:
// offsets run from (-600, -400) to (0, 0).
class ScrollViewTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = reef::Scene::create();
        view = ScrollView::create({300, 200});
        view->setPosition(100, 100);
        view->setContainerSize({900, 600});
        view->setDelegate(&delegate);
        scene->addChild(view);
        reef::Director::getInstance()->runWithScene(scene);
        stepFrames(1);
    }

    // Drags within one frame: the content follows but keeps no speed.
    void dragBy(Point delta, Point from = {250, 200}) {
        finger.down(from);
        finger.moveTo(from + delta * 0.5f);
        finger.moveTo(from + delta);
        finger.up();
    }

    void expectOffset(Point expected) {
        EXPECT_NEAR(view->getContentOffset().x, expected.x, kTolerance);
        EXPECT_NEAR(view->getContentOffset().y, expected.y, kTolerance);
    }

    reef::Scene* scene = nullptr;
    ScrollView* view = nullptr;
    CountingDelegate delegate;
    Finger finger;
};

TEST_F(ScrollViewTest, DragFollowsTheFingerFromWhereItWentDown) {
    finger.down({250, 200});
    finger.moveTo({240, 195});
    EXPECT_TRUE(view->isDragging());
    // The points spent crossing the drag threshold are not lost: the offset is the full distance
    // from the touch-down point.
    expectOffset({-10, -5});
    finger.moveTo({220, 180});
    expectOffset({-30, -20});
    finger.up();
    EXPECT_FALSE(view->isDragging());
    EXPECT_TRUE(view->isTouchMoved());
    // Half a second for any leftover speed to show itself. The offset must not drift.
    stepFrames(30);
    expectOffset({-30, -20});
    EXPECT_GT(delegate.scrolls, 0);
}

TEST_F(ScrollViewTest, MovesWithinTheThresholdAreNotADrag) {
    finger.down({250, 200});
    // Exactly the threshold distance still counts as no drag, so the limit is exclusive.
    finger.moveTo({250 - ScrollView::kDragThreshold, 200});
    EXPECT_FALSE(view->isDragging());
    finger.up();
    EXPECT_FALSE(view->isTouchMoved());
    expectOffset({0, 0});
    EXPECT_EQ(delegate.scrolls, 0);
}

TEST_F(ScrollViewTest, DragMovesOnlyAlongTheDirection) {
    struct Case {
        ScrollViewDirection direction;
        Point expected;
    };
    for (const Case& c : {Case{ScrollViewDirection::Horizontal, {-30, 0}},
                          Case{ScrollViewDirection::Vertical, {0, -20}},
                          Case{ScrollViewDirection::Both, {-30, -20}}}) {
        // Each case starts from zero, otherwise the offsets of the earlier drags would add up.
        view->setContentOffset({0, 0});
        view->setDirection(c.direction);
        dragBy({-30, -20});
        expectOffset(c.expected);
    }
}

TEST_F(ScrollViewTest, TouchesOutsideTheViewOrWhileHiddenAreNotClaimed) {
    // x = 50 is left of the view's edge at 100, although the drag is long enough to count as one.
    dragBy({-40, 0}, {50, 200});  // left of the view
    expectOffset({0, 0});

    reef::Node* parent = reef::Node::create();
    // Holds the view while it has no parent, since removal gives up the scene's reference.
    auto keep = reef::RefPtr<ScrollView>::retain(view);
    view->removeFromParentAndCleanup(false);
    parent->addChild(view);
    scene->addChild(parent);
    // Only the parent is hidden. The view has to look up the tree, not just at its own flag,
    // before it claims a touch.
    parent->setVisible(false);
    dragBy({-40, 0});
    expectOffset({0, 0});

    parent->setVisible(true);
    dragBy({-40, 0});
    expectOffset({-40, 0});
}

// Buttons inside the content sit behind the view in touch order and must still see the touch.
TEST_F(ScrollViewTest, ClaimedTouchesStillReachLaterHandlers) {
    struct Button : reef::TargetedTouchDelegate {
        // The comma expression counts the call and then claims the touch.
        bool touchBegan(reef::Touch*) override { return ++began, true; }
        void touchEnded(reef::Touch*) override { ++ended; }
        int began = 0;
        int ended = 0;
    } button;
    auto* dispatcher = reef::Director::getInstance()->getTouchDispatcher();
    dispatcher->addTargetedDelegate(&button, 10, true);
    dragBy({-30, 0});
    // The button lives on the stack, so it must leave the dispatcher before the test returns.
    dispatcher->removeDelegate(&button);
    EXPECT_EQ(button.began, 1);
    EXPECT_EQ(button.ended, 1);
    expectOffset({-30, 0});
}

TEST_F(ScrollViewTest, TouchPriorityDecidesWhoSeesTheTouchFirst) {
    struct Dialog : reef::TargetedTouchDelegate {
        bool touchBegan(reef::Touch*) override { return true; }
    } dialog;
    auto* dispatcher = reef::Director::getInstance()->getTouchDispatcher();
    // Lower numbers are asked first. At -100 the dialog comes before the view and swallows the
    // touch, so the first drag moves nothing.
    dispatcher->addTargetedDelegate(&dialog, -100, true);
    dragBy({-30, 0});
    expectOffset({0, 0});
    // Moves the view ahead of the dialog. The same drag now scrolls, although the dialog is still
    // registered.
    view->setTouchPriority(reef::kMenuTouchPriority);
    dragBy({-30, 0});
    dispatcher->removeDelegate(&dialog);
    expectOffset({-30, 0});
}

TEST_F(ScrollViewTest, ContentOffsetReachesItsTargetAtOnceAnimatedOrOverADuration) {
    struct Case {
        const char* name;
        float duration;  // 0: at once; < 0: animated
        int framesBefore;
        int framesAfter;
    };
    const Point target{-200, -100};
    // Frames last 1/60 second, so half a second is 30 frames: after 27 the move is still under way
    // and after 31 it is done. The animated case must still be moving after 6 frames and finished
    // by 10.
    for (const Case& c : {Case{"at once", 0, 0, 0}, Case{"animated", -1, 6, 4},
                          Case{"over half a second", 0.5f, 27, 4}}) {
        SCOPED_TRACE(c.name);
        view->setContentOffset({0, 0});
        if (c.duration < 0) {
            view->setContentOffset(target, true);
        } else {
            view->setContentOffsetInDuration(target, c.duration);
        }
        stepFrames(c.framesBefore);
        if (c.duration != 0) {
            EXPECT_TRUE(view->isMoving());
            // Strictly between start and target, which rules out a jump at either end.
            EXPECT_GT(view->getContentOffset().x, target.x);
            EXPECT_LT(view->getContentOffset().x, 0);
        }
        stepFrames(c.framesAfter);
        EXPECT_FALSE(view->isMoving());
        expectOffset(target);
    }
}

TEST_F(ScrollViewTest, SettingTheOffsetAtOnceStopsAnAnimation) {
    view->setContentOffsetInDuration({-300, 0}, 1);
    stepFrames(10);
    view->setContentOffset({-50, 0});
    // With the 10 frames before, this makes 80, more than the 60 the animation needed. If it were
    // still running, the offset would have reached -300.
    stepFrames(70);
    expectOffset({-50, 0});
}

TEST_F(ScrollViewTest, OverDragRelaxesBackAfterRelease) {
    finger.down({250, 200});
    finger.moveTo({310, 260});
    // Past the edge at (0, 0) the content still follows the finger point for point, without
    // resistance.
    expectOffset({60, 60});
    stepFrames(20);  // held: nothing moves
    expectOffset({60, 60});
    finger.up();
    EXPECT_TRUE(view->isMoving());
    stepFrames(20);
    EXPECT_FALSE(view->isMoving());
    expectOffset({0, 0});
}

TEST_F(ScrollViewTest, WithoutBounceOffsetsStayWithinTheEdges) {
    view->setBounceable(false);
    dragBy({60, 60});
    expectOffset({0, 0});
    // Far beyond the lower limits, so both axes must stop at their own edge.
    dragBy({-1000, -1000});
    expectOffset({-600, -400});
    view->setContentOffset({100, 50});
    expectOffset({0, 0});
    // Animated targets are limited too, each axis by itself: x goes from -700 to -600 while y =
    // -20 is in range and stays.
    view->setContentOffset({-700, -20}, true);
    stepFrames(20);
    expectOffset({-600, -20});
}

TEST_F(ScrollViewTest, EdgesComeFromTheViewAndContainerSizes) {
    // The lower limit is view size minus content size: 300 - 900 = -600 and 200 - 600 = -400.
    EXPECT_EQ(view->minContainerOffset(), Point(-600, -400));
    EXPECT_EQ(view->maxContainerOffset(), Point(0, 0));
    // Content smaller than the view rests against the left and top edges.
    view->setContainerSize({100, 50});
    // With y growing upwards, resting at the top means 200 - 50 = 150. Both limits are equal, so
    // the content has no room to scroll.
    EXPECT_EQ(view->minContainerOffset(), Point(0, 150));
    EXPECT_EQ(view->maxContainerOffset(), Point(0, 150));
}

// Drags 20 points left per frame for five frames, then lets go.
class ScrollViewFlingTest : public ScrollViewTest {
protected:
    // A frame passes before each move, which gives the view a speed to measure: 20 points per
    // frame at 60 frames per second. Returns the offset at the moment of release, before any
    // coasting.
    float flingLeft(Point from) {
        view->setDirection(ScrollViewDirection::Horizontal);
        finger.down(from);
        for (int i = 1; i <= 5; ++i) {
            stepFrames(1);
            finger.moveTo(from - Point{20.0f * static_cast<float>(i), 0});
        }
        finger.up();
        return view->getContentOffset().x;
    }
};

TEST_F(ScrollViewFlingTest, ContentKeepsTheFingersSpeedAndComesToRest) {
    float released = flingLeft({350, 200});
    EXPECT_NEAR(released, -100, kTolerance);
    stepFrames(1);
    float afterOneFrame = view->getContentOffset().x;
    EXPECT_NEAR(afterOneFrame, released - 20, 1);  // 1200 points per second
    stepFrames(300);
    EXPECT_FALSE(view->isMoving());
    EXPECT_LT(view->getContentOffset().x, released - 200);
    EXPECT_GE(view->getContentOffset().x, -600);
}

TEST_F(ScrollViewFlingTest, FlingPastTheEndBouncesBackWithBounceAndStopsThereWithout) {
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        view->setBounceable(bounce);
        // The drag alone covers 100 points but only 50 remain before the edge. With bounce the
        // content is already at -650 on release; without it the content is held at -600.
        view->setContentOffset({-550, 0});
        flingLeft({350, 200});
        float deepest = view->getContentOffset().x;
        // The frame limit keeps the test from hanging if the view never comes to rest.
        for (int i = 0; i < 300 && view->isMoving(); ++i) {
            stepFrames(1);
            deepest = std::min(deepest, view->getContentOffset().x);
        }
        EXPECT_FALSE(view->isMoving());
        if (bounce) {
            // The half point of margin makes sure that a real overshoot is seen, not rounding.
            EXPECT_LT(deepest, -600.5f);
        } else {
            EXPECT_GE(deepest, -600);
        }
        expectOffset({-600, 0});
    }
}

TEST_F(ScrollViewFlingTest, FingerHeldStillBeforeReleaseLeavesNoSpeed) {
    view->setDirection(ScrollViewDirection::Horizontal);
    finger.down({350, 200});
    stepFrames(1);
    finger.moveTo({300, 200});
    // The 50-point jump was fast, but the finger then rests for 12 frames, 0.2 seconds. Speed has
    // to come from recent movement, not from the last move event.
    stepFrames(12);
    finger.up();
    stepFrames(30);
    expectOffset({-50, 0});
}

TEST_F(ScrollViewFlingTest, ATouchStopsAFling) {
    flingLeft({350, 200});
    stepFrames(3);
    finger.down({250, 200});
    // Read after the touch goes down, so it is the position at which the fling was caught.
    float caught = view->getContentOffset().x;
    stepFrames(30);
    EXPECT_FLOAT_EQ(view->getContentOffset().x, caught);
    finger.up();
    // Letting go without moving must not revive the old fling.
    EXPECT_FLOAT_EQ(view->getContentOffset().x, caught);
}

TEST_F(ScrollViewTest, CancelledDragRelaxesAndTheNextTouchWorks) {
    finger.down({250, 200});
    finger.moveTo({300, 200});
    // The content is 50 points past the left edge here. A cancel has to start the same return as a
    // normal release.
    finger.cancel();
    EXPECT_FALSE(view->isDragging());
    stepFrames(20);
    expectOffset({0, 0});
    dragBy({-30, 0});
    expectOffset({-30, 0});
}

TEST_F(ScrollViewTest, ZoomKeepsTheCentreAndTellsTheDelegate) {
    view->setMinScale(0.5f);
    view->setMaxScale(2);
    view->setContentOffset({-100, -100});
    // World point (250, 200) is the centre of the view. Remembering which content point lies under
    // it lets the test check that zooming keeps that point in place.
    Point centreInContent = view->getContainer()->convertToNodeSpace({250, 200});
    view->setZoomScale(2);
    EXPECT_FLOAT_EQ(view->getZoomScale(), 2);
    EXPECT_EQ(delegate.zooms, 1);
    Point after = view->getContainer()->convertToNodeSpace({250, 200});
    EXPECT_NEAR(after.x, centreInContent.x, kTolerance);
    EXPECT_NEAR(after.y, centreInContent.y, kTolerance);
    view->setZoomScale(5);  // beyond the maximum: already there
    EXPECT_EQ(delegate.zooms, 1);
    // The limits use the scaled content size: 900 * 2 = 1800 and 600 * 2 = 1200.
    EXPECT_EQ(view->minContainerOffset(), Point(300 - 1800, 200 - 1200));
}

// Records the clip calls around what the view draws.
class ClipRecorder : public reef::Renderer {
public:
    void drawTriangles(reef::Texture2D*, const reef::Vertex*, size_t, const uint16_t*, size_t,
                       reef::BlendMode) override {
        calls.push_back("draw");
    }
    void pushClip(const reef::Rect& r) override {
        clips.push_back(r);
        calls.push_back("push");
    }
    void popClip() override { calls.push_back("pop"); }
    std::vector<reef::Rect> clips;
    std::vector<std::string> calls;
};

// Draws one quad so the recorder sees where the content is drawn.
class Quad : public reef::Node {
public:
    void draw(reef::Renderer& renderer, const reef::AffineTransform&, float) override {
        // The corner values do not matter, because the recorder notes the call and ignores its
        // arguments.
        reef::Vertex corners[4];
        renderer.drawQuad(nullptr, corners, reef::BlendMode::Alpha);
    }
};

TEST_F(ScrollViewTest, ClipsToTheViewRectangleInWorldCoordinates) {
    reef::Node* parent = reef::Node::create();
    parent->setPosition(50, 20);
    parent->setScale(2);
    auto keep = reef::RefPtr<ScrollView>::retain(view);
    view->removeFromParentAndCleanup(false);
    parent->addChild(view);
    scene->addChild(parent);
    auto* quad = new Quad();
    view->getContainer()->addChild(quad);
    // Gives up the reference from new, leaving the container as the owner.
    quad->release();

    ClipRecorder clipped;
    reef::Director::getInstance()->drawScene(clipped);
    ASSERT_EQ(clipped.clips.size(), 1u);
    // The parent's scale and position apply to the view's own: x = 50 + 2 * 100 = 250, y = 20 + 2
    // * 100 = 220, and 300 x 200 becomes 600 x 400.
    EXPECT_EQ(clipped.clips[0], reef::Rect(250, 220, 600, 400));
    EXPECT_EQ(clipped.calls, (std::vector<std::string>{"push", "draw", "pop"}));

    view->setClippingToBounds(false);
    ClipRecorder unclipped;
    reef::Director::getInstance()->drawScene(unclipped);
    EXPECT_EQ(unclipped.calls, (std::vector<std::string>{"draw"}));
}

TEST_F(ScrollViewTest, BadOffsetIsLoggedAndIgnored) {
    testing_support::LogCapture capture;
    // NaN is neither below nor above any limit, so a plain range comparison would not catch it.
    view->setContentOffset({std::nanf(""), 0});
    expectOffset({0, 0});
    EXPECT_TRUE(capture.contains("ScrollView: content offset"));
}

}  // namespace
