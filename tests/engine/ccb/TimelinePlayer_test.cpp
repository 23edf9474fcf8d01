/*
 * Plays keyframe sequences on live nodes, stepping frames by hand at 60 to the second, and reads
 * back node properties, sequence names and completion counts. One fixture loads its player from
 * scene files; another builds a player in code with known tracks, and a third extends that one to
 * compare tracks stepped together with the same tracks stepped apart. The first frame after a
 * launch only begins the tweens, so elapsed time counts from the next one, which is why frame
 * counts are written as 1 + n. Many cases concern lifetime: what keeps the player, the root and
 * the callback's target alive while a sequence runs.
 */
#include "reef/ccb/TimelinePlayer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "SceneTestSupport.h"
#include "TestSupport.h"
#include "reef/base/RefPtr.h"
#include "reef/ccb/SceneReader.h"
#include "reef/core/Director.h"
#include "reef/scene/Scene.h"

namespace {

using scene_test::fixturePath;
using testing_support::LogCapture;
using testing_support::stepFrames;

// The player is reached through reader_, so a test that drops reader_ must first take its own
// reference to the player. The loaded tree is held twice, by root_ and by the scene; both have to
// let go before it is destroyed.
class TimelineTest : public testing_support::EngineTest {
protected:
    reef::Node* load(const std::string& file) {
        reader_.reset(reef::SceneReader::create(scene_test::testLibrary()));
        root_.reset(reader_->readNodeGraphFromFile(fixturePath(file)));
        EXPECT_TRUE(root_);
        scene_.reset(reef::Scene::create());
        scene_->addChild(root_.get());
        reef::Director::getInstance()->runWithScene(scene_.get());
        stepFrames(1);
        return root_.get();
    }
    reef::TimelinePlayer* player() const { return reader_->getTimelinePlayer(); }
    reef::Node* child(size_t index) const { return root_->getChildren()[index]; }
    /// Starts a sequence and steps the frame in which its tweens begin.
    void run(const std::string& sequence, float tweenDuration = 0) {
        player()->runSequence(sequence, tweenDuration);
        stepFrames(1);
    }
    // Rounded rather than truncated, because a float product that lands just under a whole number
    // would otherwise lose a frame.
    static void advance(float seconds) { stepFrames(static_cast<int>(std::lround(seconds * 60))); }

    reef::RefPtr<reef::SceneReader> reader_;
    reef::RefPtr<reef::Node> root_;
    reef::RefPtr<reef::Scene> scene_;
};

// Move covers 500 units across in a second, over 8 a frame, so the default tolerance absorbs float
// error yet still catches a tween that is one frame off. End values are checked with a much
// tighter one.
void expectNear(reef::Point actual, reef::Point expected, float tolerance = 0.5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Callback target that can also take a node out of the scene from inside the callback. removeOnEnd
// is a plain pointer and holds no reference, so the node must still be alive when the sequence
// ends.
struct CompletionCounter : reef::Ref {
    int calls = 0;
    reef::Node* removeOnEnd = nullptr;
    void done() {
        ++calls;
        if (removeOnEnd)
            removeOnEnd->removeFromParent();
    }
};

TEST_F(TimelineTest, TweensKeyframesWithThePositionTypeOfTheBaseValue) {
    load("motion.ccbi");
    reef::Node* mover = child(0);
    EXPECT_EQ(mover->getPosition(), reef::Point(100, 100)) << "10% and 20% of 1000 by 500";
    run("Move");
    // No time has passed yet: this is the first keyframe, not the base position of (100, 100).
    expectNear(mover->getPosition(), {0, 0});
    advance(0.5f);
    expectNear(mover->getPosition(), {250, 125});
    // Half-way through a sine-in ease the turn is 90 * (1 - cos 45°), about 26.4 degrees, where
    // linear easing would give 45.
    float sineIn = 90 * (1 - std::cos(std::numbers::pi_v<float> / 4));
    EXPECT_NEAR(mover->getRotation(), sineIn, 0.2f);
    advance(0.6f);
    expectNear(mover->getPosition(), {500, 250}, 1e-3f);
    EXPECT_FLOAT_EQ(mover->getRotation(), 90);
}

TEST_F(TimelineTest, ASequenceThatDoesNotAnimateAPropertyPutsItsBaseValueBack) {
    load("motion.ccbi");
    reef::Node* mover = child(0);
    run("Move");
    advance(1.1f);
    // Fade animates neither position nor rotation, so launching it must replace what Move left,
    // (500, 250) and 90 degrees, with the base values.
    run("Fade");
    expectNear(mover->getPosition(), {100, 100}, 1e-3f);
    EXPECT_FLOAT_EQ(mover->getRotation(), 45);
    EXPECT_TRUE(mover->isVisible());
    advance(0.6f);
    EXPECT_FALSE(mover->isVisible());
    // 0.6 s into a one-second fade leaves 255 * 0.4 = 102. The tolerance of 3 is less than the
    // 4.25 that one frame takes away.
    EXPECT_NEAR(mover->getOpacity(), 102, 3);
    advance(0.5f);
    EXPECT_EQ(mover->getOpacity(), 0);
}

TEST_F(TimelineTest, ATweenDurationLeadsFromWhereTheNodeIsIntoTheFirstKeyframe) {
    load("motion.ccbi");
    reef::Node* mover = child(0);
    run("Move");
    advance(1.1f);
    // With a lead-in, the base values are approached over half a second instead of being set at
    // once, so the node is still where Move left it in the first frame.
    run("Fade", 0.5f);
    expectNear(mover->getPosition(), {500, 250}, 1e-3f);
    advance(0.25f);
    // Half of the lead-in is half of the way from (500, 250) to (100, 100).
    expectNear(mover->getPosition(), {300, 175});
    advance(0.3f);
    expectNear(mover->getPosition(), {100, 100}, 1e-3f);
}

TEST_F(TimelineTest, TheCompletedCallbackRunsAtTheEndOfEverySequenceAndChainsFollow) {
    load("basic.ccbi");
    auto counter = reef::RefPtr<CompletionCounter>::adopt(new CompletionCounter());
    player()->setCompletedCallback(counter.get(), reef::callSelector(&CompletionCounter::done));
    EXPECT_EQ(player()->getRunningSequenceName(), "Default Timeline") << "played automatically";
    // Loading already started this sequence. It has ended within 1.6 s and, with nothing chained
    // to it, the running name becomes empty.
    advance(1.6f);
    EXPECT_EQ(counter->calls, 1);
    EXPECT_EQ(player()->getLastCompletedSequenceName(), "Default Timeline");
    EXPECT_EQ(player()->getRunningSequenceName(), "");

    run("Hide");
    advance(0.6f);
    EXPECT_EQ(counter->calls, 2);
    // A chained sequence does not hide the end of the one before it: Hide is reported as completed
    // while its successor is already the running one.
    EXPECT_EQ(player()->getLastCompletedSequenceName(), "Hide");
    EXPECT_EQ(player()->getRunningSequenceName(), "Default Timeline") << "Hide chains to it";
    advance(1.6f);
    EXPECT_EQ(counter->calls, 3);
}

TEST_F(TimelineTest, AnAnimatedNodeRemovedBeforeASequencePlaysIsSkipped) {
    load("motion.ccbi");
    child(0)->removeFromParent();  // destroyed: only its parent held it
    run("Move");
    advance(1.1f);
    // The end of a sequence is timed on the root, not on the animated child, so it is still
    // reported with its only moving node gone.
    EXPECT_EQ(player()->getLastCompletedSequenceName(), "Move");
}

TEST_F(TimelineTest, ASequenceWhoseRootIsGoneIsLoggedAndPlaysNothing) {
    load("motion.ccbi");
    // Keeps the player alive past its root, so that runSequence meets a live player whose root is
    // gone.
    auto player = reef::RefPtr<reef::TimelinePlayer>::retain(this->player());
    scene_->removeChild(root_.get());
    root_.reset();
    LogCapture log;
    player->runSequence("Move");
    EXPECT_EQ(log.count("has no root node"), 1u);
}

TEST_F(TimelineTest, ACompletedCallbackMayRemoveTheWholeTree) {
    load("motion.ccbi");
    auto counter = reef::RefPtr<CompletionCounter>::adopt(new CompletionCounter());
    counter->removeOnEnd = root_.get();
    player()->setCompletedCallback(counter.get(), reef::callSelector(&CompletionCounter::done));
    run("Move");
    // After the next two lines the scene alone holds the tree, so the callback's removal really
    // destroys the root in the middle of its own end action. The extra reference keeps the player
    // out of that destruction.
    auto keptPlayer = reef::RefPtr<reef::TimelinePlayer>::retain(player());
    reader_ = nullptr;
    root_ = nullptr;
    advance(1.2f);
    EXPECT_EQ(counter->calls, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(TimelineTest, AGuardedCompletedCallbackRunsWhileItsGuardLivesAndIsSkippedAfter) {
    load("motion.ccbi");
    auto guard = reef::RefPtr<CompletionCounter>::adopt(new CompletionCounter());
    int calls = 0;
    player()->setCompletedCallback(guard.get(), [&] { ++calls; });
    run("Move");
    advance(1.2f);
    EXPECT_EQ(calls, 1);
    // The player does not keep the guard alive between calls, so this destroys it. The second Move
    // still plays to its end, but the closure is skipped.
    guard.reset();
    run("Move");
    advance(1.2f);
    EXPECT_EQ(calls, 1) << "the guard is gone";
}

TEST_F(TimelineTest, AGuardedCompletedCallbackMayFreeItsGuardAndReplaceItself) {
    load("motion.ccbi");
    auto* guard = new CompletionCounter();  // held by the closure's plan alone
    bool written = false;
    // guard is copied into the closure, so the lines after the clear read the closure's own
    // storage; they would read freed memory if clearing destroyed the closure under the call. The
    // new object starts with one reference, which the closure gives up, leaving only the player's
    // hold for the length of the call.
    player()->setCompletedCallback(guard, [&, guard] {
        player()->clearCompletedCallback();  // the running closure stays whole
        guard->release();
        guard->calls = 1;  // still alive: the player holds it for the call
        written = true;
    });
    run("Move");
    advance(1.2f);
    EXPECT_TRUE(written);
    run("Move");
    advance(1.2f);  // cleared: nothing runs, nothing touches the freed guard
}

TEST_F(TimelineTest, AnUnknownSequenceIsLoggedAndChangesNothing) {
    load("motion.ccbi");
    LogCapture log;
    player()->runSequence("Nope");
    EXPECT_TRUE(log.contains("no sequence named 'Nope'"));
    EXPECT_EQ(player()->getRunningSequenceName(), "");
}

TEST_F(TimelineTest, BezierKeyframesMoveAPlainNodeAlongTheCurveThoughImmediateSettingsDoNot) {
    load("effects.ccbi");
    reef::Node* plain = child(2);
    run("Still");
    EXPECT_EQ(plain->getPosition(), reef::Point(5, 5)) << "a plain node ignores the setting";
    run("Fly");
    EXPECT_EQ(plain->getPosition(), reef::Point(5, 5));
    // At half-way the four points weigh 1/8, 3/8, 3/8 and 1/8: x is (5 + 0 + 300 + 100) / 8 =
    // 50.625 and y is (5 + 300 + 300 + 0) / 8 = 75.625.
    advance(0.5f);
    // From (5, 5) to (100, 0), steered by (0, 100) and (100, 100), half-way.
    expectNear(plain->getPosition(), {50.625f, 75.625f});
    advance(0.6f);
    expectNear(plain->getPosition(), {100, 0}, 1e-3f);
}

TEST_F(TimelineTest, AnImmediateBezierSettingFillsTheRecordAndPlacesTheNode) {
    load("effects.ccbi");
    auto* effect = dynamic_cast<scene_test::TestEffect*>(child(0));
    ASSERT_NE(effect, nullptr);
    // Clears whatever loading left, so the position checked below can only come from launching
    // Fly.
    effect->setPosition(0, 0);
    run("Fly");
    EXPECT_FLOAT_EQ(effect->firstX, 10);
    EXPECT_FLOAT_EQ(effect->firstY, 20);
    EXPECT_FLOAT_EQ(effect->secondX, 30);
    EXPECT_FLOAT_EQ(effect->secondY, 40);
    // The first point, 10 and 20, read as percentages: 10% of 200 is 20 and 20% of 100 is 20.
    expectNear(effect->getPosition(), {20, 20}, 1e-3f);  // percent of the 200 by 100 parent
    advance(1.1f);
    expectNear(effect->getPosition(), {100, 60}, 1e-3f);
}

TEST_F(TimelineTest, StartKeyframesStartTheEffectAndStopIt1Point5SecondsIntoTheirSegment) {
    load("effects.ccbi");
    auto* effect = dynamic_cast<scene_test::TestEffect*>(child(0));
    ASSERT_NE(effect, nullptr);
    run("Fly");
    EXPECT_EQ(effect->starts, 1) << "the first keyframe is set at once";
    // The stop falls between 1.9 and 2.1 s. Being 1.5 s into its segment, it puts the start of
    // that segment at about half a second, although the effect itself was started at launch.
    advance(1.9f);
    EXPECT_EQ(effect->stops, 0);
    advance(0.2f);
    EXPECT_EQ(effect->stops, 1);
    EXPECT_EQ(effect->starts, 1);
}

/// A player made in code: one node turning from 0 to 90 degrees over a second, in a
/// sequence of `duration` seconds that chains to itself when `loops`.
class HandMadeTimelineTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_.reset(reef::Scene::create());
        reef::Director::getInstance()->runWithScene(scene_.get());
        // node_ is a plain pointer; the scene holds the node, so removing it from the scene
        // destroys it.
        node_ = reef::Node::create();
        scene_->addChild(node_);
        stepFrames(1);
    }
    reef::TimelinePlayer* makePlayer(float duration, bool loops) {
        player_.reset(reef::TimelinePlayer::create());
        // The last field names the sequence to chain to: 0 is this one itself, -1 is none.
        player_->setSequences({{"Turn", 0, duration, loops ? 0 : -1}}, -1);
        player_->setRootNode(node_);
        reef::TimelineTrack turn{0, "rotation", reef::PropertyType::Degrees, {}};
        turn.keyframes.push_back({0, {0.0f}});
        // The turn lasts one second whatever the duration, so a sequence of 0.25 s ends long
        // before its track does.
        turn.keyframes.push_back({1, {90.0f}});
        player_->addTrack(node_, std::move(turn));
        return player_.get();
    }

    reef::RefPtr<reef::Scene> scene_;
    reef::Node* node_ = nullptr;
    reef::RefPtr<reef::TimelinePlayer> player_;
};

TEST_F(HandMadeTimelineTest, ATrackLongerThanItsSequencePlaysOnWhenThePlayerIsGone) {
    auto watch = reef::WeakRef<reef::TimelinePlayer>(makePlayer(0.25f, false));
    player_->runSequence(0);
    player_.reset();
    // One frame begins the turn and 30 make half a second, hence 45 degrees. The sequence ended
    // after 15 of them and released the player, yet the tween carries on by itself.
    stepFrames(1 + 30);
    EXPECT_FALSE(watch) << "the sequence ended: nothing holds the player";
    EXPECT_NEAR(node_->getRotation(), 45, 0.5f);
    stepFrames(31);
    EXPECT_FLOAT_EQ(node_->getRotation(), 90);
}

TEST_F(HandMadeTimelineTest, ALoopingSequencePlaysTheSameEveryCycle) {
    auto counter = reef::RefPtr<CompletionCounter>::adopt(new CompletionCounter());
    makePlayer(1, true)->setCompletedCallback(counter.get(),
                                              reef::callSelector(&CompletionCounter::done));
    player_->runSequence(0);
    std::vector<float> turns;
    std::vector<size_t> cycleStarts{0};
    while (counter->calls < 3) {
        stepFrames(1);
        turns.push_back(node_->getRotation());
        // The frame that reports an end is the last of its cycle, so the size after the push is
        // the index where the next one begins. With one call and one start recorded, the second
        // start is added; the sizes then differ until the next end.
        if (static_cast<size_t>(counter->calls) == cycleStarts.size())
            cycleStarts.push_back(turns.size());
    }
    const size_t period = cycleStarts[1] - cycleStarts[0];
    EXPECT_EQ(cycleStarts[2] - cycleStarts[1], period);
    // The third cycle is compared with the first, so a small drift per cycle has two cycles in
    // which to add up.
    for (size_t i = 0; i < period; ++i)
        EXPECT_FLOAT_EQ(turns[i + 2 * period], turns[i]) << "frame " << i << " of the cycle";
    // Guards against a recording in which nothing turned, which would pass the comparison above.
    EXPECT_GT(turns[period / 2], 30.0f);
    EXPECT_EQ(player_->getRunningSequenceName(), "Turn");
}

TEST_F(HandMadeTimelineTest, RestartsEndOnceEachAndTheEndActionHoldsThePlayerOnlyWhileItRuns) {
    // Restarting mid-way and after the end plays again with the end action kept from before.
    auto counter = reef::RefPtr<CompletionCounter>::adopt(new CompletionCounter());
    auto watch = reef::WeakRef<reef::TimelinePlayer>(makePlayer(0.25f, false));
    player_->setCompletedCallback(counter.get(), reef::callSelector(&CompletionCounter::done));
    player_->runSequence(0);
    stepFrames(5);
    player_->runSequence(0);  // the first end is stopped: it never reports
    // One frame to begin, 15 for the quarter second and one to spare. Had the first end survived
    // the restart, the count would be 2.
    stepFrames(1 + 16);
    EXPECT_EQ(counter->calls, 1);
    player_->runSequence(0);
    stepFrames(1 + 16);
    EXPECT_EQ(counter->calls, 2);
    EXPECT_EQ(player_->getLastCompletedSequenceName(), "Turn");

    // Let go while a sequence runs, the player lives to its end, then goes.
    player_->runSequence(0);
    // From here only the running end action holds the player.
    player_.reset();
    stepFrames(1);
    EXPECT_TRUE(watch);
    stepFrames(16);
    EXPECT_EQ(counter->calls, 3);
    EXPECT_FALSE(watch) << "a stopped end action does not keep the player";

    // A root destroyed mid-sequence takes its end action along, and the action its player.
    watch.reset(makePlayer(0.25f, false));
    player_->runSequence(0);
    stepFrames(3);
    player_.reset();
    EXPECT_TRUE(watch);
    // The scene was the node's only holder, so this destroys the root together with its pending
    // end action.
    node_->removeFromParent();
    node_ = nullptr;
    stepFrames(1);
    EXPECT_FALSE(watch);
}

/// A node's tracks of one sequence are stepped together; each must play as it would alone.
class NodeTracksTest : public HandMadeTimelineTest {
protected:
    // The two tracks differ in easing, length and value type, so state shared by mistake between
    // them would show in the comparison.
    static reef::TimelineTrack turn() {
        reef::TimelineTrack track{0, "rotation", reef::PropertyType::Degrees, {}};
        track.keyframes.push_back({0, {0.0f}, reef::EaseKind::SineOut});
        track.keyframes.push_back({1, {90.0f}});
        return track;
    }
    static reef::TimelineTrack fade() {
        reef::TimelineTrack track{0, "opacity", reef::PropertyType::Byte, {}};
        track.keyframes.push_back({0, {int64_t{255}}, reef::EaseKind::SineIn});
        track.keyframes.push_back({0.5f, {int64_t{0}}});
        return track;
    }
    /// node_ with both tracks, and two more nodes with one each, in one player.
    void makePlayer() {
        turnAlone_ = reef::Node::create();
        fadeAlone_ = reef::Node::create();
        scene_->addChild(turnAlone_);
        scene_->addChild(fadeAlone_);
        player_.reset(reef::TimelinePlayer::create());
        player_->setSequences({{"Show", 0, 1, -1}}, -1);
        player_->setRootNode(node_);
        player_->addTrack(node_, turn());
        player_->addTrack(node_, fade());
        player_->addTrack(turnAlone_, turn());
        player_->addTrack(fadeAlone_, fade());
    }
    struct Frame {
        float rotation;
        uint8_t opacity;
        bool operator==(const Frame&) const = default;
    };
    /// Runs the sequence and records node_ for `frames` frames, checking it against the
    /// nodes with one track each, to the bit, on every frame.
    std::vector<Frame> play(int frames, int restartAfter = -1) {
        player_->runSequence(0);
        std::vector<Frame> seen;
        for (int frame = 0; frame < frames; ++frame) {
            // The restart comes before the step, so the frame recorded at this index is the first
            // of the new play. The default of -1 matches no frame.
            if (frame == restartAfter)
                player_->runSequence(0);
            stepFrames(1);
            // Compared as bits, so even a difference in the last digit, which a float tolerance
            // would accept, fails.
            EXPECT_EQ(std::bit_cast<uint32_t>(node_->getRotation()),
                      std::bit_cast<uint32_t>(turnAlone_->getRotation()))
                << "frame " << frame;
            EXPECT_EQ(node_->getOpacity(), fadeAlone_->getOpacity()) << "frame " << frame;
            seen.push_back({node_->getRotation(), node_->getOpacity()});
        }
        return seen;
    }

    reef::Node* turnAlone_ = nullptr;
    reef::Node* fadeAlone_ = nullptr;
};

TEST_F(NodeTracksTest, EachTrackPlaysAsIfAloneAndStopsAtItsOwnEnd) {
    makePlayer();
    // 40 frames are one to begin and 39 of time, 0.65 s: past the fade's end at 0.5 s, while the
    // sine-out turn stands near 77 degrees.
    std::vector<Frame> seen = play(40);
    EXPECT_EQ(seen.back().opacity, 0);
    EXPECT_GT(seen.back().rotation, 45.0f);
    EXPECT_LT(seen.back().rotation, 90.0f);
    // The fade ended at half a second: it no longer sets the opacity; the turn goes on.
    node_->setOpacity(77);
    stepFrames(10);
    EXPECT_EQ(node_->getOpacity(), 77);
    EXPECT_GT(node_->getRotation(), seen.back().rotation);
    stepFrames(20);
    EXPECT_FLOAT_EQ(node_->getRotation(), 90);
}

TEST_F(NodeTracksTest, ARestartedSequencePlaysAsAFreshOne) {
    makePlayer();
    const std::vector<Frame> fresh = play(70);
    // Restarted after its end, and again in the middle of a play: frame for frame the same.
    EXPECT_EQ(play(70), fresh);
    // The first 20 frames belong to the play that is cut off; the 70 after them must equal a fresh
    // run, with nothing carried over from it.
    std::vector<Frame> interrupted = play(20 + 70, 20);
    EXPECT_EQ(std::vector<Frame>(interrupted.begin() + 20, interrupted.end()), fresh);
}

TEST(GPlayOperation, DoPlayReachesOnlyNodesThatImplementIt) {
    // Null and a node without play support have to be accepted quietly; there is nothing to check
    // but that the calls return.
    reef::GPlayOperation::DoPlay(nullptr, true);
    reef::RefPtr<reef::Node> plain = reef::RefPtr<reef::Node>::adopt(new reef::Node());
    reef::GPlayOperation::DoPlay(plain.get(), true);
    auto effect = reef::RefPtr<scene_test::TestEffect>::adopt(new scene_test::TestEffect());
    reef::GPlayOperation::DoPlay(effect.get(), true);
    reef::GPlayOperation::DoPlay(effect.get(), false);
    reef::GPlayOperation::DoPlay(effect.get(), false);
    EXPECT_EQ(effect->starts, 1);
    // Repeated stops are not merged: each call reaches the effect.
    EXPECT_EQ(effect->stops, 2);
}

}  // namespace
