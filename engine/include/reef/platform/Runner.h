// The frame loop a desktop host runs: input, one director frame, drawing.
//
// Every run advances the game in fixed steps of 1/60 s, so the same inputs on
// the same steps give the same game in a window and headless. A window run
// takes its steps from an accumulator of real time (at most a few per frame
// after a stall) and draws once per frame. A bounded headless run goes as fast
// as the machine allows and draws only the frames a screenshot needs; an
// unbounded one keeps real-time pace. A run ends when the director ends, when
// the window asks to quit and the host agrees, after the requested seconds or
// frames, once a screenshot of an otherwise unbounded run is written, or on
// SIGINT or SIGTERM.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reef/base/Geometry.h"
#include "reef/platform/Platform.h"

namespace reef {

class Node;

struct RunOptions {
    bool headless = false;
    Size frameSize{1024, 576};
    double seconds = -1;  ///< stop after this much game time (< 0: no limit)
    long frames = -1;     ///< stop after this many steps (< 0: no limit)
    std::string screenshotPath;
    /// Game time of the screenshot; < 0: the last frame of a bounded run, else 1 s.
    double screenshotAt = -1;
    bool softwareRenderer = false;
    /// Log a digest of the running scene when the run ends.
    bool printDigest = false;
    std::vector<ScriptedInput> script;
};

class Runner {
public:
    /// The step of every run.
    static constexpr double kStep = 1.0 / 60;
    /// After a stall a window frame catches up at most this many steps; the rest is dropped.
    static constexpr int kMaxStepsPerFrame = 5;

    explicit Runner(RunOptions options);
    ~Runner();

    /// Work done while the run opens: the part of a launch that needs no window. It is told
    /// whether it runs beside a window that is opening.
    using OpeningWork = std::function<void(bool besideWindow)>;

    /// Opens the window (or the offscreen surface when headless or when no display
    /// can be found, with a log line). Sets the director's frame size. `work`, when given,
    /// runs exactly once before this returns, with the director's frame size already set:
    /// on a thread of its own while the window's renderer is made (it must not touch the
    /// platform), or on this thread once the offscreen surface is there. What it throws is
    /// thrown again here, on this thread, with the window closed. Should the window's
    /// renderer fail after the work began beside it, the run still falls back to headless.
    bool open(const OpeningWork& work = {});
    Platform& platform() { return *platform_; }
    bool isHeadless() const { return platform_ && platform_->isHeadless(); }

    /// Callbacks for focus changes and the window's close button. Without a
    /// quit callback, closing the window ends the director.
    void setCallbacks(PlatformCallbacks callbacks);

    /// Called at the start of every step with its number (from 0), before the step's scripted
    /// input and window events: a replay or an automatic player feeds its input here.
    using StepHook = std::function<void(long step)>;
    void setStepHook(StepHook hook) { stepHook_ = std::move(hook); }

    /// Runs frames until the run ends; returns the process exit code (1 when the
    /// screenshot could not be written).
    int run();

    /// Game seconds since run() started.
    double elapsed() const { return elapsed_; }
    /// Steps since run() started.
    long steps() const { return steps_; }

    /// A digest of a scene's nodes (place, size, rotation, scale, visibility): two
    /// scenes that look and stand the same give the same digest.
    static uint64_t digestOf(const Node* root);

private:
    enum class Shot { None, Due, Taken, Failed };

    bool bounded() const;
    bool endsWithScreenshot() const;
    double screenshotTime() const;
    bool finished() const;
    bool screenshotDueAfter(double next) const;
    /// One fixed step: scripted input, window events, the director's frame; draws when asked.
    void step(bool draw);
    /// A step while the director is stopped (the game in the background).
    void showStillFrame();
    bool takeScreenshot();
    int finish(int code);

    RunOptions options_;
    std::unique_ptr<Platform> platform_;
    PlatformCallbacks callbacks_;
    StepHook stepHook_;
    double elapsed_ = 0;
    long steps_ = 0;
    Shot shot_ = Shot::None;
};

}  // namespace reef
