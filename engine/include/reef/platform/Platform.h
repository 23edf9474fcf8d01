// Where frames are shown and input comes from: a desktop window, or an
// offscreen surface for headless runs and picture tests.
//
// A host owns one platform. Each frame it calls pollEvents() (which turns
// window input into touches, the back key and focus changes), then the
// director's mainLoop, then present().
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "reef/base/Geometry.h"

namespace reef {

class Renderer;

/// An input a test or a demo script sends at a given simulated time.
struct ScriptedInput {
    enum class Kind { Press, Move, Release, Back };
    double at = 0;
    Kind kind = Kind::Press;
    Point designPoint;  ///< where, in design points (origin bottom left)
};

struct WindowConfig {
    int width = 1024;
    int height = 576;
    std::string title;
    /// The software renderer even in a window (repeatable pixels, no GPU).
    bool softwareRenderer = false;
};

/// What the platform tells its host besides touches.
struct PlatformCallbacks {
    std::function<void()> enterBackground;  ///< focus lost or minimised
    std::function<void()> enterForeground;  ///< focus or size back
    std::function<void()> quitRequested;    ///< the window's close button
    /// Every touch and back key as it goes to the director, in design points (`at` unset):
    /// a recorder sees what the game saw, whether it came from the window or a script.
    std::function<void(const ScriptedInput&)> inputDispatched;
};

class Platform {
public:
    virtual ~Platform() = default;

    /// A real window (needs a display); null with a log line when none can be opened.
    /// `besideRenderer`, when given, runs on a thread of its own while the window's renderer
    /// is made (the slowest part of opening a window), once the window exists and the
    /// director has its frame size; it has finished when this returns, and what it throws is
    /// thrown again here, on the caller's thread. It does not run when no window opens.
    static std::unique_ptr<Platform> createWindow(const WindowConfig& config,
                                                  const std::function<void()>& besideRenderer = {});
    /// An offscreen surface of `frameSize` pixels; always works.
    static std::unique_ptr<Platform> createHeadless(const Size& frameSize);

    void setCallbacks(PlatformCallbacks callbacks) { callbacks_ = std::move(callbacks); }

    /// Handles pending window events; touches and the back key go to the director.
    virtual void pollEvents() = 0;
    /// The renderer the director should draw with this frame.
    virtual Renderer& renderer() = 0;
    /// Clears to the background colour before the scene is drawn.
    virtual void beginFrame() = 0;
    /// Shows what was drawn.
    virtual void present() = 0;
    /// Writes the last drawn frame to a PNG file.
    virtual bool saveScreenshot(const std::string& path) = 0;
    virtual Size frameSize() const = 0;
    virtual bool isHeadless() const = 0;
    /// Feeds a scripted pointer or back-key input through this platform's own input
    /// path (a window posts real window events; headless dispatches at once).
    virtual void inject(const ScriptedInput& input) = 0;
    /// Whether the window was uncovered (or resized) since the last call, so that a frame
    /// that is not redrawn every step must be shown again; an offscreen surface never is.
    virtual bool takeExposed() { return false; }

protected:
    void reportInput(ScriptedInput::Kind kind, const Point& designPoint = {}) const {
        if (callbacks_.inputDispatched)
            callbacks_.inputDispatched({0, kind, designPoint});
    }

    PlatformCallbacks callbacks_;
};

}  // namespace reef
