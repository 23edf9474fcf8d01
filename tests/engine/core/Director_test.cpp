/*
 * Steps the shared Director through whole frames and checks the order in which scenes enter, exit,
 * get cleaned up and are destroyed. NamedScene writes each lifecycle call to one file-wide list,
 * and the fixture empties that list before a test starts. A scene change is only a request until a
 * frame is stepped, so the tests ask, step, then compare. The later tests use the same fixture for
 * pausing, ending, design-resolution mapping with its change notice, and drawing.
 */
#include "reef/core/Director.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "reef/core/NotificationCenter.h"
#include "reef/render/NullRenderer.h"
#include "reef/scene/Scene.h"
#include "reef/scene/TransitionFade.h"

namespace {

using testing_support::stepFrames;

// Lives outside the scenes because the destructor entry is written while its scene is going away,
// when no member could still be read.
std::vector<std::string> events;

// Each override records its call before handing on to Scene, so an entry stands ahead of anything
// the base call sets off.
class NamedScene : public reef::Scene {
public:
    static NamedScene* create(const char* name) {
        auto* scene = reef::createAutoreleased<NamedScene>();
        scene->name = name;
        return scene;
    }
    // This entry appears only once the last reference is dropped, so it also shows that nothing
    // still holds the scene.
    ~NamedScene() override { events.push_back("~" + name); }
    void onEnter() override {
        events.push_back(name + ".enter");
        Scene::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        events.push_back(name + ".entered");
        Scene::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        events.push_back(name + ".exiting");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        events.push_back(name + ".exit");
        Scene::onExit();
    }
    void cleanup() override {
        events.push_back(name + ".cleanup");
        Scene::cleanup();
    }
    // Ignores the time step: the tests count calls, not seconds.
    void tick(float) { ++ticks; }
    std::string name;
    int ticks = 0;
};

class DirectorTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared after the base set-up, so entries written up to that point do not reach the
        // test's comparisons.
        events.clear();
    }
    reef::Director* director = reef::Director::getInstance();
};

TEST_F(DirectorTest, ReplaceSceneTakesOverAtTheEndOfTheFrame) {
    director->runWithScene(NamedScene::create("title"));
    stepFrames(1);
    director->replaceScene(NamedScene::create("battle"));
    // The request alone adds nothing to the list; the running scene is left untouched until the
    // next frame.
    EXPECT_EQ(events, (std::vector<std::string>{"title.enter", "title.entered"}));
    stepFrames(1);
    // A plain change never has both scenes on stage: the old one is exited, cleaned and destroyed
    // before the new one enters.
    EXPECT_EQ(events, (std::vector<std::string>{"title.enter", "title.entered", "title.exiting",
                                                "title.exit", "title.cleanup", "~title",
                                                "battle.enter", "battle.entered"}));
}

TEST_F(DirectorTest, FadeTransitionOrdersEnterAndExit) {
    director->runWithScene(NamedScene::create("title"));
    stepFrames(1);
    events.clear();
    director->replaceScene(reef::TransitionFade::create(0.3f, NamedScene::create("battle")));
    stepFrames(1);
    // With a fade the two scenes overlap. The old one has only begun to leave, and its exit waits
    // for the end of the fade.
    EXPECT_EQ(events, (std::vector<std::string>{"title.exiting", "battle.enter"}));
    events.clear();
    stepFrames(30);  // half a second: the 0.3 s fade is over
    // The new scene is told it has entered after the old one's exit but before the old one's
    // cleanup and destruction.
    EXPECT_EQ(events, (std::vector<std::string>{"title.exit", "battle.entered", "title.cleanup",
                                                "~title"}));
    // By now the running scene is the battle scene itself and no longer the fade that wrapped it;
    // the cast relies on that.
    EXPECT_EQ(static_cast<NamedScene*>(director->getRunningScene())->name, "battle");
}

/// Whether `name`'s calls appear, in this order, among the events.
bool happenedInOrder(const std::vector<std::string>& wanted) {
    // Index of the next wanted entry. Other events in between are skipped: with exit, cleanup and
    // destruction of "first" wanted, "second.enter" may fall among them without breaking the
    // match.
    size_t at = 0;
    for (const std::string& event : events) {
        if (at < wanted.size() && event == wanted[at])
            ++at;
    }
    return at == wanted.size();
}

// The second change used to be lost: the first scene ran, and the second got
// onEnterTransitionDidFinish without onEnter.
TEST_F(DirectorTest, ASceneChangeDuringAFadeEndsOnTheLastSceneAskedFor) {
    struct Case {
        const char* name;
        bool secondFades;
    };
    for (const Case& c : {Case{"a second fade", true}, Case{"a plain change", false}}) {
        SCOPED_TRACE(c.name);
        director->runWithScene(NamedScene::create("title"));
        stepFrames(1);
        director->replaceScene(reef::TransitionFade::create(0.3f, NamedScene::create("first")));
        // Six frames of the eighteen that 0.3 s takes, so the first fade is surely still running
        // when the second request comes.
        stepFrames(6);  // a tenth of a second into the fade
        // Drops "first.enter" and what came before it, so the checks below see only what follows
        // the second request.
        events.clear();
        NamedScene* second = NamedScene::create("second");
        if (c.secondFades)
            director->replaceScene(reef::TransitionFade::create(0.3f, second));
        else
            director->replaceScene(second);
        // One second, enough for the 0.2 s left of the first fade and a full 0.3 s second one,
        // even if they run one after the other.
        stepFrames(60);
        EXPECT_EQ(director->getRunningScene(), second);
        EXPECT_TRUE(happenedInOrder({"second.enter", "second.entered"}));
        EXPECT_TRUE(happenedInOrder({"first.exit", "first.cleanup", "~first"}))
            << "the scene the first fade brought in leaves";
        // Its fade was cut short, so "first" entered but must never be told that its transition
        // finished.
        EXPECT_EQ(std::count(events.begin(), events.end(), "first.entered"), 0);
        EXPECT_EQ(std::count(events.begin(), events.end(), "second.enter"), 1);
        // Moves on to a plain scene with no fade under way, so the next round's runWithScene
        // starts from a settled director.
        director->replaceScene(NamedScene::create("next case"));
        stepFrames(1);
    }
}

TEST_F(DirectorTest, FadeGoesThroughFullColourAtItsMiddle) {
    director->runWithScene(NamedScene::create("title"));
    stepFrames(1);
    auto* fade = reef::TransitionFade::create(1.0f, NamedScene::create("battle"));
    director->replaceScene(fade);
    stepFrames(1);
    // The first frame brings the fade on stage with no time elapsed yet, so the overlay is still
    // fully clear.
    EXPECT_EQ(fade->overlayOpacity(), 0);
    stepFrames(30);
    // Thirty more frames are half of the one-second fade. An even rise from 0 to 255 over them is
    // 8.5 a frame, so the tolerance of 10 forgives being one frame off.
    EXPECT_NEAR(fade->overlayOpacity(), 255, 10);
}

TEST_F(DirectorTest, PauseFreezesTimersAndStopAnimationFreezesEverything) {
    NamedScene* scene = NamedScene::create("s");
    director->runWithScene(scene);
    stepFrames(1);
    // An interval of 0 means a call on every frame: two frames give two ticks.
    scene->schedule(reef::scheduleSelector(&NamedScene::tick), 0);
    stepFrames(2);
    EXPECT_EQ(scene->ticks, 2);
    director->pause();
    stepFrames(5);
    EXPECT_EQ(scene->ticks, 2);
    director->resume();
    stepFrames(1);
    EXPECT_EQ(scene->ticks, 3);
    // Taken after the pause part, as the stopped stretch is judged by the frame count, which must
    // stand still as well as the timers.
    unsigned long frames = director->getTotalFrames();
    director->stopAnimation();
    stepFrames(5);
    EXPECT_EQ(director->getTotalFrames(), frames);
    director->startAnimation();
    stepFrames(1);
    // One tick for one frame: the five frames stepped while stopped are not made up for.
    EXPECT_EQ(scene->ticks, 4);
}

TEST_F(DirectorTest, EndExitsAndCleansTheScene) {
    director->runWithScene(NamedScene::create("title"));
    stepFrames(1);
    events.clear();
    director->end();
    EXPECT_TRUE(director->hasEnded());
    // No frame is stepped after end(), so the whole teardown, destruction included, has to happen
    // inside that call.
    EXPECT_EQ(events,
              (std::vector<std::string>{"title.exiting", "title.exit", "title.cleanup", "~title"}));
}

TEST_F(DirectorTest, ShowAllMapsFramePixelsToDesignPoints) {
    director->setFrameSize({2048, 1536});
    director->setDesignResolutionSize(1024, 768, reef::ResolutionPolicy::ShowAll);
    EXPECT_EQ(director->getWinSize(), (reef::Size{1024, 768}));
    // The scale is 2 on both axes, so there are no bars. Frame y grows downwards and design y
    // upwards, which puts the bottom-left pixel at the design origin.
    reef::Point p = director->convertFrameToDesign({0, 1536});
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.y, 0, 1e-3);
    // A wider frame letterboxes at the sides.
    director->setFrameSize({1200, 600});
    director->setDesignResolutionSize(1024, 768, reef::ResolutionPolicy::ShowAll);
    // The smaller scale wins: 600 / 768 = 0.78125 against 1200 / 1024. The design is then 800
    // pixels wide with a 200-pixel bar on each side, and x = (600 - 200) / 0.78125 = 512.
    p = director->convertFrameToDesign({600, 300});
    EXPECT_NEAR(p.x, 512, 1e-3);
    EXPECT_NEAR(p.y, 384, 1e-3);
}

// Counts the design size changes the director posts.
class DesignWatcher : public reef::Ref {
public:
    DesignWatcher() {
        reef::NotificationCenter::getInstance()->addObserver(
            this, reef::notificationSelector(&DesignWatcher::changed),
            reef::Director::kDesignSizeChanged, nullptr);
    }
    // The watcher sits on the test's stack while the centre is shared, so it must unregister or
    // the centre would keep a dangling observer.
    ~DesignWatcher() override { reef::NotificationCenter::getInstance()->removeAllObservers(this); }
    void changed(reef::Ref*) { ++changes; }
    int changes = 0;
};

struct FixedWidthCase {
    float frameWidth, frameHeight, designHeight;
};

TEST_F(DirectorTest, FixedWidthRecomputesTheDesignHeightAtEveryFrameSizeAndSaysWhenItChanges) {
    director->setFrameSize({1024, 576});
    // The height passed here is not used as the design height: the policy works it out as 1024 *
    // 576 / 1024 = 576.
    director->setDesignResolutionSize(1024, 0, reef::ResolutionPolicy::FixedWidth);
    EXPECT_EQ(director->getWinSize(), (reef::Size{1024, 576}));
    // Created after the first resolution is set, so that change is not counted.
    DesignWatcher watcher;
    // The expected height is 1024 * frameHeight / frameWidth, so 800x480 gives 614.4. Each row
    // differs in shape from the one before it, so each must post exactly one change; keep that
    // when adding rows.
    const FixedWidthCase cases[] = {
        {2340, 1080, 1024.0f * 1080 / 2340},
        {1024, 768, 768},
        {800, 480, 614.4f},
        {2560, 1080, 432},
        {1170, 540, 1024.0f * 540 / 1170},
    };
    int expected = 0;
    for (const FixedWidthCase& c : cases) {
        director->setFrameSize({c.frameWidth, c.frameHeight});
        ++expected;
        EXPECT_FLOAT_EQ(director->getWinSize().width, 1024) << c.frameWidth << "x" << c.frameHeight;
        EXPECT_FLOAT_EQ(director->getWinSize().height, c.designHeight);
        // Both axes share the scale taken from the width, so nothing is stretched.
        EXPECT_FLOAT_EQ(director->getViewportScale().x, c.frameWidth / 1024);
        EXPECT_FLOAT_EQ(director->getViewportScale().y, c.frameWidth / 1024);
        reef::Point corner = director->convertFrameToDesign({c.frameWidth, 0});
        EXPECT_NEAR(corner.x, 1024, 1e-2) << "the design fills the frame, no bars";
        EXPECT_NEAR(corner.y, c.designHeight, 1e-2);
    }
    EXPECT_EQ(watcher.changes, expected);
    director->setFrameSize({2340, 1080});  // from 1170x540: the same shape, twice the pixels
    EXPECT_EQ(watcher.changes, expected) << "the same aspect changes no design size";
    director->setDesignResolutionSize(1024, 768, reef::ResolutionPolicy::ShowAll);
    director->setFrameSize({1024, 576});
    EXPECT_EQ(director->getWinSize(), (reef::Size{1024, 768})) << "show-all keeps its design";
    // Neither call above may post, although the explicit one moves the design height from about
    // 472.6 to 768: only a frame change that alters the design size is announced.
    EXPECT_EQ(watcher.changes, expected);
}

TEST_F(DirectorTest, RendersTheRunningSceneEachFrame) {
    reef::NullRenderer renderer;
    director->setRenderer(&renderer);
    director->runWithScene(NamedScene::create("s"));
    director->replaceScene(reef::TransitionFade::create(1.0f, NamedScene::create("t")));
    stepFrames(2);
    // NamedScene has nothing of its own to draw, so any triangle counted here comes from the
    // transition.
    EXPECT_GT(renderer.trianglesDrawn(), 0u);  // the fade's colour overlay
}

}  // namespace
