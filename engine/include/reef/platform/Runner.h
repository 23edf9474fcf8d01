// The frame loop a desktop host runs: input, one director frame, drawing.
//
// Headless runs advance simulated time in fixed steps of 1/60 s as fast as
// the machine allows and draw only the frames a screenshot needs. Window runs
// step by the measured frame time (vsync paced) and draw every frame. A run
// ends when the director ends, when the window asks to quit and the host
// agrees, or after the requested seconds or frames.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reef/base/Geometry.h"
#include "reef/platform/Platform.h"

namespace reef {

struct RunOptions {
    bool headless = false;
    Size frameSize{1024, 576};
    double seconds = -1;  ///< stop after this much simulated time (< 0: no limit)
    long frames = -1;     ///< stop after this many frames (< 0: no limit)
    std::string screenshotPath;
    double screenshotAt = -1;  ///< simulated time of the screenshot; < 0 means at the end
    bool softwareRenderer = false;
    std::vector<ScriptedInput> script;
};

class Runner {
public:
    explicit Runner(RunOptions options);
    ~Runner();

    /// Opens the window (or the offscreen surface when headless or when no display
    /// can be found, with a log line). Sets the director's frame size.
    bool open();
    Platform& platform() { return *platform_; }
    bool isHeadless() const { return platform_ && platform_->isHeadless(); }

    /// Callbacks for focus changes and the window's close button. Without a
    /// quit callback, closing the window ends the director.
    void setCallbacks(PlatformCallbacks callbacks);

    /// Runs frames until the run ends; returns the process exit code.
    int run();

    /// Simulated seconds since run() started.
    double elapsed() const { return elapsed_; }

    /// Parses the flags every host shares (--headless, --size WxH, --seconds S,
    /// --frames N, --screenshot FILE, --at SECONDS, --software, --tap X,Y@T,
    /// --back-at T). Returns false with `error` set on a bad flag; unknown flags
    /// are left in `rest` for the host.
    static bool parseCommonFlags(const std::vector<std::string>& args, RunOptions& options,
                                 std::vector<std::string>& rest, std::string& error);
    /// The help text of those flags.
    static const char* commonFlagsHelp();

private:
    void step(float dt, bool draw);
    void sendScripted(double from, double to);
    bool finished(long frame) const;

    RunOptions options_;
    std::unique_ptr<Platform> platform_;
    PlatformCallbacks callbacks_;
    double elapsed_ = 0;
    bool screenshotTaken_ = false;
    bool quit_ = false;
};

}  // namespace reef
