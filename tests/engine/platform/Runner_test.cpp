/*
 * Runs the engine's main loop without a window and checks what ends it, what it returns and what
 * it leaves behind. Nearly every test takes the same path: fill in the options, open the runner,
 * hand a scene to the director, run, then read the exit code, the steps and the elapsed time. Time
 * is simulated at 60 steps a second, so a bound of 100 or 600 seconds need not be waited out. The
 * director is shared by the whole process, as are the signal handlers, which the test that
 * installs them itself puts back.
 */
#include "reef/platform/Runner.h"
#include "reef/platform/StopSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "PngImage.h"
#include "TestSupport.h"
#include "reef/core/Director.h"
#include "reef/scene/LayerColor.h"
#include "reef/scene/Scene.h"

namespace {

class TapCounter : public reef::LayerColor {
public:
    int taps = 0;
    int backs = 0;
    // Accepts every touch; the tap is counted at the release, not at the press.
    bool touchBegan(reef::Touch*) override { return true; }
    void touchEnded(reef::Touch*) override { ++taps; }
    void keyBackClicked() override { ++backs; }
};

class RunnerTest : public testing_support::EngineTest {};

TEST_F(RunnerTest, HeadlessRunStepsSimulatedTimeAndTakesTheScreenshot) {
    std::string shot = testing_support::scratchDirectory("runner") + "/shot.png";
    reef::RunOptions options;
    options.headless = true;
    options.frameSize = {320, 180};
    options.seconds = 2;
    options.screenshotPath = shot;
    // The picture is taken after the last scripted input (0.7 s) and before the end of the run (2
    // s).
    options.screenshotAt = 1;
    // A press and a release at the same place make one tap. The layer below fills the whole frame,
    // so the point is sure to hit it.
    options.script.push_back({0.5, reef::ScriptedInput::Kind::Press, {10, 10}});
    options.script.push_back({0.6, reef::ScriptedInput::Kind::Release, {10, 10}});
    options.script.push_back({0.7, reef::ScriptedInput::Kind::Back, {}});

    reef::Runner runner(options);
    runner.open();
    auto* director = reef::Director::getInstance();
    director->setDesignResolutionSize(320, 180, reef::ResolutionPolicy::ShowAll);
    reef::Scene* scene = reef::Scene::create();
    auto* layer = reef::createAutoreleased<TapCounter>();
    layer->initWithColor({0, 255, 0, 255}, 320, 180);
    layer->setTouchMode(reef::TouchMode::OneByOne);
    layer->setTouchEnabled(true);
    layer->setKeypadEnabled(true);
    scene->addChild(layer);
    director->runWithScene(scene);

    EXPECT_EQ(runner.run(), 0);
    EXPECT_NEAR(runner.elapsed(), 2.0, 1e-6);
    // 2 s at 60 steps a second.
    EXPECT_EQ(director->getTotalFrames(), 120u);
    EXPECT_EQ(layer->taps, 1);
    EXPECT_EQ(layer->backs, 1);
    testing_support::PngImage image = testing_support::PngImage::load(shot);
    ASSERT_EQ(image.width(), 320);
    EXPECT_TRUE(near(image.atPoint(160, 90), testing_support::Rgba{0, 255, 0, 255}));
}

TEST_F(RunnerTest, EndingTheDirectorEndsTheRun) {
    reef::RunOptions options;
    options.headless = true;
    options.seconds = 100;
    reef::Runner runner(options);
    runner.open();
    reef::Scene* scene = reef::Scene::create();
    // No interval, no repeat and a delay of 1 s: the callback fires once. The bound of 100 s is
    // far off, so an elapsed time near 1 s shows that the director's end stopped the run. The
    // tolerance of 0.05 s is three steps.
    scene->schedule([](float) { reef::Director::getInstance()->end(); }, "end", 0, 0, 1.0f);
    reef::Director::getInstance()->runWithScene(scene);
    EXPECT_EQ(runner.run(), 0);
    EXPECT_NEAR(runner.elapsed(), 1.0, 0.05);
}

TEST_F(RunnerTest, AScreenshotWithoutABoundEndsTheRunOnceWritten) {
    std::string shot = testing_support::scratchDirectory("runner") + "/unbounded.png";
    // Neither a length nor a screenshot time is set, which leaves the screenshot as the one thing
    // that can end this run.
    reef::RunOptions options;
    options.headless = true;
    options.frameSize = {64, 36};
    options.screenshotPath = shot;
    reef::Runner runner(options);
    runner.open();
    reef::Director::getInstance()->runWithScene(reef::Scene::create());
    EXPECT_EQ(runner.run(), 0);
    EXPECT_EQ(runner.steps(), 60) << "at 1 s by default";
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST_F(RunnerTest, AScreenshotThatCannotBeWrittenFailsBeforeTheFirstStep) {
    testing_support::LogCapture log;
    reef::RunOptions options;
    options.headless = true;
    // A long bound, so that zero steps can only mean the path was tried before the loop began.
    options.seconds = 600;
    options.screenshotPath = "/nonexistent/folder/shot.png";
    reef::Runner runner(options);
    runner.open();
    reef::Director::getInstance()->runWithScene(reef::Scene::create());
    EXPECT_EQ(runner.run(), 1);
    EXPECT_EQ(runner.steps(), 0);
    EXPECT_EQ(log.count("cannot write the screenshot"), 1u);
}

TEST_F(RunnerTest, SigtermEndsTheRunCleanly) {
    testing_support::LogCapture log;
    reef::RunOptions options;
    options.headless = true;
    options.seconds = 100;
    reef::Runner runner(options);
    runner.open();
    reef::Scene* scene = reef::Scene::create();
    // This test installs no handler itself. The run must have one in place by now, since the
    // default action of SIGTERM would kill the whole test process.
    scene->schedule([](float) { std::raise(SIGTERM); }, "stop", 0, 0, 0.5f);
    reef::Director::getInstance()->runWithScene(scene);
    EXPECT_EQ(runner.run(), 0);
    EXPECT_NEAR(runner.elapsed(), 0.5, 0.05);
    EXPECT_TRUE(log.contains("Runner: stopped by SIGTERM after"));
    // A signal stops the run but does not end the director, unlike a call to its end().
    EXPECT_FALSE(reef::Director::getInstance()->hasEnded());
}

// A host that installs the handlers itself (first thing in main) has a signal that came
// during its start-up end the run before the first step.
TEST_F(RunnerTest, AStopThatCameBeforeTheRunEndsItBeforeItsFirstStep) {
    // Handlers belong to the process, so the present ones are read (a null new action changes
    // nothing) before they are replaced, and put back at the end. The checks in between are
    // non-fatal, so a failed one still reaches the clean-up.
    struct sigaction previousInt {};
    struct sigaction previousTerm {};
    sigaction(SIGINT, nullptr, &previousInt);
    sigaction(SIGTERM, nullptr, &previousTerm);
    reef::installStopSignals();
    EXPECT_TRUE(reef::stopSignalsInstalled());
    std::raise(SIGINT);
    EXPECT_TRUE(reef::stopRequested());

    testing_support::LogCapture log;
    reef::RunOptions options;
    options.headless = true;
    options.seconds = 100;
    reef::Runner runner(options);
    runner.open();
    reef::Director::getInstance()->runWithScene(reef::Scene::create());
    EXPECT_EQ(runner.run(), 0);
    EXPECT_EQ(runner.steps(), 0);
    EXPECT_TRUE(log.contains("Runner: stopped by Ctrl-C (SIGINT) after 0.00 s"));
    EXPECT_TRUE(reef::stopSignalsInstalled()) << "the host's handlers stay";

    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
    // As shown above, a standing request ends a run before its first step, so none may be left for
    // a later test.
    reef::clearStopRequest();
}

TEST_F(RunnerTest, TheDigestFollowsWhatTheSceneShows) {
    reef::Scene* scene = reef::Scene::create();
    reef::Node* child = reef::Node::create();
    scene->addChild(child);
    uint64_t before = reef::Runner::digestOf(scene);
    EXPECT_EQ(reef::Runner::digestOf(scene), before);
    child->setPosition({1, 0});
    uint64_t moved = reef::Runner::digestOf(scene);
    EXPECT_NE(moved, before);
    child->setVisible(false);
    // Compared with the digest after the move, so that hiding the child has to change it by
    // itself.
    EXPECT_NE(reef::Runner::digestOf(scene), moved);
}

}  // namespace

// The hook sees every step once, numbered from 0, before the step's input: a long run ends on
// its last step, with no step added by rounding.
TEST_F(RunnerTest, TheStepHookSeesEveryStepOnceInOrder) {
    reef::RunOptions options;
    options.headless = true;
    options.seconds = 600;
    reef::Runner runner(options);
    runner.open();
    reef::Director::getInstance()->runWithScene(reef::Scene::create());
    long expected = 0;
    bool inOrder = true;
    // Once a step is out of order, the && no longer evaluates the right side and the count stops.
    // If step 5 came twice, the second would be compared with 6, and `expected` would stay at 7.
    runner.setStepHook([&](long step) { inOrder = inOrder && step == expected++; });
    EXPECT_EQ(runner.run(), 0);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(expected, 36000);
    EXPECT_EQ(runner.steps(), 36000);
}
