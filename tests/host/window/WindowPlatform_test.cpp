// The window platform's input path in a real SDL window (run under a virtual
// X server): clicks land on the right design point at any window size, the
// back key, and focus changes as background and foreground. Events are posted
// with SDL_PushEvent, so they go through the same translation as real ones.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "PngImage.h"
#include "TestSupport.h"
#include "reef/core/Director.h"
#include "reef/input/Touch.h"
#include "reef/platform/Platform.h"
#include "reef/platform/Runner.h"
#include "reef/scene/Layer.h"
#include "reef/scene/LayerColor.h"
#include "reef/scene/Scene.h"

namespace {

constexpr float kDesignWidth = 1024;
constexpr float kDesignHeight = 576;

// Takes every touch and the back key, and remembers where and how often.
class InputRecorder : public reef::Layer {
public:
    std::vector<reef::Point> began;
    std::vector<reef::Point> ended;
    int backs = 0;

    bool init() override {
        if (!Layer::init())
            return false;
        setTouchMode(reef::TouchMode::OneByOne);
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    bool touchBegan(reef::Touch* touch) override {
        began.push_back(touch->getLocation());
        return true;
    }
    void touchEnded(reef::Touch* touch) override { ended.push_back(touch->getLocation()); }
    void keyBackClicked() override { ++backs; }
};

class WindowPlatform : public testing_support::EngineTest {
protected:
    // Opens a window of `width` x `height` pixels showing a recorder; false when there is
    // no display.
    bool open(int width, int height) {
        reef::WindowConfig config;
        config.width = width;
        config.height = height;
        config.softwareRenderer = true;
        platform = reef::Platform::createWindow(config);
        if (!platform)
            return false;
        director->setFrameSize(platform->frameSize());
        director->setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                          reef::ResolutionPolicy::ShowAll);
        recorder = reef::createAutoreleased<InputRecorder>();
        reef::Scene* scene = reef::Scene::create();
        scene->addChild(recorder);
        director->runWithScene(scene);
        testing_support::stepFrames(1);
        settle();
        return true;
    }

    // Lets the X server deliver what a new window brings (exposure, focus, pointer
    // crossings) so that the events a test posts arrive alone.
    void settle() {
        int quiet = 0;
        for (int i = 0; i < 100 && quiet < 5; ++i) {
            SDL_Delay(10);
            SDL_PumpEvents();
            quiet = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0
                        ? 0
                        : quiet + 1;
            platform->pollEvents();
        }
    }

    void post(const SDL_Event& event) {
        SDL_Event copy = event;
        ASSERT_EQ(SDL_PushEvent(&copy), 1) << SDL_GetError();
    }
    void click(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event event{};
            event.type = type;
            event.button.button = button;
            event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = x;
            event.button.y = y;
            post(event);
        }
        platform->pollEvents();
    }
    void pressKey(SDL_Keycode key, bool repeat = false) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.sym = key;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        post(event);
        platform->pollEvents();
    }
    void windowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        post(event);
        platform->pollEvents();
    }

    reef::Director* director = reef::Director::getInstance();
    std::unique_ptr<reef::Platform> platform;
    InputRecorder* recorder = nullptr;
};

bool hasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// Skips the test where there is no display; with one, a window that does not open fails it.
#define OPEN_WINDOW_OR_SKIP(w, h)                                                         \
    if (!open(w, h)) {                                                                    \
        if (hasDisplay())                                                                 \
            FAIL() << "DISPLAY is " << std::getenv("DISPLAY") << " but no window opened"; \
        GTEST_SKIP() << "no display: run under xvfb-run (with-xvfb.sh)";                  \
    }                                                                                     \
    ASSERT_EQ(platform->frameSize(), (reef::Size{float(w), float(h)}))

void expectNear(const reef::Point& actual, const reef::Point& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of (" << actual.x << ", " << actual.y << ")";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of (" << actual.x << ", " << actual.y << ")";
}

// A window size, a pixel in it (origin top left) and the design point it shows.
struct ClickCase {
    int width, height;
    int pixelX, pixelY;
    reef::Point design;
};

void PrintTo(const ClickCase& c, std::ostream* out) {
    *out << c.width << "x" << c.height << " at pixel " << c.pixelX << "," << c.pixelY;
}

class WindowClicks : public WindowPlatform, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(WindowClicks, PixelLandsOnTheDesignPointItShows) {
    const ClickCase& c = GetParam();
    OPEN_WINDOW_OR_SKIP(c.width, c.height);
    click(c.pixelX, c.pixelY);
    ASSERT_EQ(recorder->began.size(), 1u);
    ASSERT_EQ(recorder->ended.size(), 1u);
    // One pixel is at most 1.8 design points in the smallest window here.
    expectNear(recorder->began[0], c.design, 1.0f);
    expectNear(recorder->ended[0], c.design, 1.0f);
}

TEST_P(WindowClicks, ScriptedTapArrivesWhereItWasAimed) {
    const ClickCase& c = GetParam();
    OPEN_WINDOW_OR_SKIP(c.width, c.height);
    for (reef::Point aim : {reef::Point{880, 76}, reef::Point{100, 500}, c.design}) {
        platform->inject({0, reef::ScriptedInput::Kind::Press, aim});
        platform->inject({0, reef::ScriptedInput::Kind::Release, aim});
        platform->pollEvents();
        ASSERT_EQ(recorder->began.size(), recorder->ended.size());
        ASSERT_FALSE(recorder->began.empty());
        // Aiming rounds to whole pixels: up to one pixel's worth of design points.
        float tolerance = 1.01f * kDesignWidth / std::min<float>(c.width, c.height * 16 / 9.0f);
        expectNear(recorder->began.back(), aim, tolerance);
        expectNear(recorder->ended.back(), aim, tolerance);
    }
    EXPECT_EQ(recorder->began.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(ShowAll, WindowClicks,
                         ::testing::Values(
                             // The design size itself: pixels are points, y flipped.
                             ClickCase{1024, 576, 880, 500, {880, 76}},
                             // Larger, same shape: 1.25 pixels a point.
                             ClickCase{1280, 720, 1100, 625, {880, 76}},
                             // Squarer: 0.78125 pixels a point, 75-pixel bars above and below.
                             ClickCase{800, 600, 625, 450, {800, 96}},
                             ClickCase{800, 600, 0, 75, {0, 576}},
                             // Portrait: 0.5625 pixels a point, 350-pixel bars above and below.
                             ClickCase{576, 1024, 288, 512, {512, 288}}),
                         [](const ::testing::TestParamInfo<ClickCase>& param) {
                             const ClickCase& c = param.param;
                             return std::to_string(c.width) + "x" + std::to_string(c.height) +
                                    "_at_" + std::to_string(c.pixelX) + "_" +
                                    std::to_string(c.pixelY);
                         });

TEST_F(WindowPlatform, OnlyTheLeftButtonTouches) {
    OPEN_WINDOW_OR_SKIP(1024, 576);
    click(100, 100, SDL_BUTTON_RIGHT);
    click(100, 100, SDL_BUTTON_MIDDLE);
    EXPECT_TRUE(recorder->began.empty());
    click(100, 100);
    EXPECT_EQ(recorder->began.size(), 1u);
}

TEST_F(WindowPlatform, EscapeAndBackspaceAreTheBackKey) {
    OPEN_WINDOW_OR_SKIP(1024, 576);
    pressKey(SDLK_ESCAPE);
    EXPECT_EQ(recorder->backs, 1);
    pressKey(SDLK_BACKSPACE);
    EXPECT_EQ(recorder->backs, 2);
    // A held key repeats: still one press.
    pressKey(SDLK_ESCAPE, true);
    pressKey(SDLK_a);
    pressKey(SDLK_RETURN);
    EXPECT_EQ(recorder->backs, 2);
    platform->inject({0, reef::ScriptedInput::Kind::Back, {}});
    platform->pollEvents();
    EXPECT_EQ(recorder->backs, 3);
}

// A recorder sees each touch and back key the director gets, in design points, and
// nothing the window ignores.
TEST_F(WindowPlatform, EveryDispatchedInputIsReportedInDesignPoints) {
    OPEN_WINDOW_OR_SKIP(1024, 576);
    std::vector<reef::ScriptedInput> seen;
    platform->setCallbacks(
        {{}, {}, {}, [&](const reef::ScriptedInput& input) { seen.push_back(input); }});
    click(512, 288);
    click(100, 100, SDL_BUTTON_RIGHT);
    pressKey(SDLK_ESCAPE);
    pressKey(SDLK_a);
    using Kind = reef::ScriptedInput::Kind;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].kind, Kind::Press);
    EXPECT_EQ(seen[1].kind, Kind::Release);
    EXPECT_EQ(seen[2].kind, Kind::Back);
    reef::Point centre = director->convertFrameToDesign({512, 288});
    EXPECT_NEAR(seen[0].designPoint.x, centre.x, 1e-3);
    EXPECT_NEAR(seen[1].designPoint.y, centre.y, 1e-3);
    EXPECT_EQ(recorder->began.size(), 1u);
}

TEST_F(WindowPlatform, FocusLossIsTheBackgroundOnceUntilFocusReturns) {
    OPEN_WINDOW_OR_SKIP(1024, 576);
    // Whatever focus the X server gave the new window, start from the foreground.
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    int backgrounds = 0;
    int foregrounds = 0;
    platform->setCallbacks({[&] { ++backgrounds; }, [&] { ++foregrounds; }, {}, {}});

    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(backgrounds, 1);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(foregrounds, 0);

    windowEvent(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(foregrounds, 1);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(foregrounds, 1);

    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(backgrounds, 2);
}

TEST_F(WindowPlatform, CloseButtonAsksTheHost) {
    OPEN_WINDOW_OR_SKIP(1024, 576);
    int quits = 0;
    platform->setCallbacks({{}, {}, [&] { ++quits; }, {}});
    SDL_Event event{};
    event.type = SDL_QUIT;
    post(event);
    platform->pollEvents();
    EXPECT_EQ(quits, 1);
}

// A run of `frames` steps in a small window drawn by the software renderer.
reef::RunOptions windowRun(long frames) {
    reef::RunOptions options;
    options.frameSize = {320, 180};
    options.softwareRenderer = true;
    options.frames = frames;
    return options;
}

// A window run steps the game by 1/60 s whatever the frames take, as a headless run does.
TEST_F(WindowPlatform, AWindowRunAdvancesInFixedSteps) {
    reef::Runner runner(windowRun(30));
    runner.open();
    ASSERT_FALSE(runner.isHeadless()) << "no display";
    std::vector<float> steps;
    reef::Scene* scene = reef::Scene::create();
    scene->schedule([&steps](float dt) { steps.push_back(dt); }, "record", 0, 0, 0);
    reef::Director::getInstance()->runWithScene(scene);
    EXPECT_EQ(runner.run(), 0);
    EXPECT_EQ(runner.steps(), 30);
    ASSERT_FALSE(steps.empty());
    for (float dt : steps)
        EXPECT_EQ(dt, static_cast<float>(reef::Runner::kStep));
}

// The only window open: the one the fixture's platform made.
SDL_Window* theWindow() {
    for (Uint32 id = 1; id < 100000; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id))
            return window;
    }
    return nullptr;
}

// A resized window gives the director the new frame, and a 1024-wide design its new height:
// clicks then land on the design points the new frame shows.
TEST_F(WindowPlatform, AResizeRecomputesTheDesignSizeAndWhereClicksLand) {
    OPEN_WINDOW_OR_SKIP(1024, 576);
    director->setDesignResolutionSize(kDesignWidth, 0, reef::ResolutionPolicy::FixedWidth);
    SDL_Window* window = theWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 1170, 540);
    settle();
    ASSERT_EQ(platform->frameSize(), (reef::Size{1170, 540})) << "the X server took the size";
    EXPECT_EQ(director->getFrameSize(), (reef::Size{1170, 540}));
    EXPECT_FLOAT_EQ(director->getWinSize().width, kDesignWidth);
    EXPECT_FLOAT_EQ(director->getWinSize().height, kDesignWidth * 540 / 1170);
    EXPECT_TRUE(platform->takeExposed()) << "a resized window is drawn again";
    EXPECT_FALSE(platform->takeExposed());
    click(1170 - 1, 0);
    ASSERT_EQ(recorder->began.size(), 1u);
    expectNear(recorder->began[0], {kDesignWidth, kDesignWidth * 540 / 1170}, 1.0f);
}

// Asked for more than the screen can show, the window opens at the largest size of the
// same shape that fits the usable area, and says so once.
TEST_F(WindowPlatform, ClampedWindowKeepsItsShapeInsideTheUsableScreen) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Rect usable{};
    int status = SDL_GetDisplayUsableBounds(0, &usable);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ASSERT_EQ(status, 0) << SDL_GetError();
    int width = usable.w * 2;
    int height = width * 1080 / 2340;
    testing_support::LogCapture log;
    if (!open(width, height))
        GTEST_SKIP() << "no display: run under xvfb-run (with-xvfb.sh)";
    reef::Size frame = platform->frameSize();
    EXPECT_LE(frame.width, usable.w);
    EXPECT_LE(frame.height, usable.h);
    EXPECT_GE(frame.width, usable.w - 1) << "as large as fits";
    EXPECT_NEAR(frame.width / frame.height, 2340.0 / 1080, 0.01) << "the same shape";
    EXPECT_EQ(log.count("larger than the usable screen"), 1u);
}

// A stopped game (in the background) keeps its picture: nothing clears the window each step,
// and a window uncovered by another is drawn again, with the scene as it stands.
TEST_F(WindowPlatform, AStoppedWindowKeepsItsPictureAndRedrawsItWhenExposed) {
    reef::Runner runner(windowRun(40));
    runner.open();
    ASSERT_FALSE(runner.isHeadless()) << "no display";
    director->setDesignResolutionSize(320, 180, reef::ResolutionPolicy::ShowAll);
    reef::Scene* scene = reef::Scene::create();
    scene->addChild(reef::LayerColor::create({200, 30, 30, 255}, 320, 180));
    director->runWithScene(scene);
    std::string dir = testing::TempDir();
    auto centreOf = [&](const std::string& name) {
        std::string path = dir + "/" + name + ".png";
        EXPECT_TRUE(runner.platform().saveScreenshot(path));
        return testing_support::PngImage::load(path).at(160, 90);
    };
    testing_support::Rgba stopped, covered, exposed;
    runner.setStepHook([&](long step) {
        if (step == 10)
            director->stopAnimation();  // the game goes to the background
        if (step == 20)
            stopped = centreOf("stopped");
        if (step == 21) {
            // Another window covers this one: without a compositor its pixels are gone.
            runner.platform().beginFrame();
            runner.platform().present();
            covered = centreOf("covered");
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_EXPOSED;
            SDL_PushEvent(&event);
        }
        if (step == 30)
            exposed = centreOf("exposed");
    });
    EXPECT_EQ(runner.run(), 0);
    director->startAnimation();
    EXPECT_EQ(stopped.r, 200) << "ten stopped steps later the picture is still there";
    EXPECT_EQ(covered.r, 0) << "the covered window lost it";
    EXPECT_EQ(exposed.r, 200) << "uncovered, it shows the scene again";
    EXPECT_EQ(exposed.g, 30);
}

// What the work done while a run opens saw of itself (see Runner::open).
struct OpeningSeen {
    int runs = 0;
    bool besideWindow = false;
    std::thread::id thread;
    reef::Size frame;
};

reef::Runner::OpeningWork watch(OpeningSeen& seen) {
    return [&seen](bool besideWindow) {
        ++seen.runs;
        seen.besideWindow = besideWindow;
        seen.thread = std::this_thread::get_id();
        seen.frame = reef::Director::getInstance()->getFrameSize();
    };
}

// An environment variable set (or unset) for a scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// In a window run the launch's work goes beside the window's renderer: once, on a thread of
// its own, with the director already given the window's frame; the window then draws.
TEST_F(WindowPlatform, TheWorkOfAnOpeningWindowRunsOnceOnAThreadOfItsOwn) {
    reef::Runner runner(windowRun(2));
    OpeningSeen seen;
    runner.open(watch(seen));
    ASSERT_FALSE(runner.isHeadless()) << "no display";
    EXPECT_EQ(seen.runs, 1);
    EXPECT_TRUE(seen.besideWindow);
    EXPECT_NE(seen.thread, std::this_thread::get_id());
    EXPECT_EQ(seen.frame, runner.platform().frameSize());
    reef::Director::getInstance()->runWithScene(reef::Scene::create());
    EXPECT_EQ(runner.run(), 0);
}

// Without a window, asked for or for want of a display, the work runs on this thread once the
// offscreen frame is there, and only once.
TEST_F(WindowPlatform, WithoutAWindowTheWorkRunsOnThisThread) {
    struct Case {
        const char* name;
        bool headless;
        const char* display;  ///< DISPLAY for the run (null: the test's own)
        size_t fallbackLines;
    };
    for (const Case& c :
         {Case{"headless", true, nullptr, 0}, Case{"no display", false, ":31999", 1}}) {
        SCOPED_TRACE(c.name);
        std::optional<ScopedVariable> driver, display;
        if (c.display) {
            driver.emplace("SDL_VIDEODRIVER", "x11");
            display.emplace("DISPLAY", c.display);
        }
        reef::RunOptions options = windowRun(2);
        options.headless = c.headless;
        reef::Runner runner(options);
        testing_support::LogCapture log;
        OpeningSeen seen;
        runner.open(watch(seen));
        EXPECT_TRUE(runner.isHeadless());
        EXPECT_EQ(seen.runs, 1);
        EXPECT_FALSE(seen.besideWindow);
        EXPECT_EQ(seen.thread, std::this_thread::get_id());
        EXPECT_EQ(seen.frame, (reef::Size{320, 180}));
        EXPECT_EQ(log.count("running headless instead"), c.fallbackLines);
    }
}

// A failure in the work beside the renderer is not lost on its thread: open() throws it on
// the caller's, with the window closed, and the next window opens as usual.
TEST_F(WindowPlatform, WhatTheWorkBesideTheRendererThrowsOpenThrows) {
    {
        reef::Runner runner(windowRun(2));
        bool besideWindow = false;
        try {
            runner.open([&besideWindow](bool beside) {
                besideWindow = beside;
                throw std::runtime_error("the tables are gone");
            });
            ADD_FAILURE() << "open() returned";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "the tables are gone");
        }
        if (!besideWindow)
            GTEST_SKIP() << "no display: run under xvfb-run (with-xvfb.sh)";
    }
    reef::Runner next(windowRun(2));
    OpeningSeen seen;
    next.open(watch(seen));
    EXPECT_FALSE(next.isHeadless());
    EXPECT_TRUE(seen.besideWindow);
    reef::Director::getInstance()->runWithScene(reef::Scene::create());
    EXPECT_EQ(next.run(), 0);
}

}  // namespace
