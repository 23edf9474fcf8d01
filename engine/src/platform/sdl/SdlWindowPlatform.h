// A desktop window. The mouse plays one finger: button down, drag and up are
// a touch's began, moved and ended, in design points. Escape and Backspace
// (and Android's back key) are the back key. Losing focus or being minimised
// sends the game to the background; coming back brings it to the foreground.
// A window larger than the usable screen opens at the largest size of its shape
// that fits, with one line saying so.
#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/SdlRenderer.h"
#include "reef/base/RefPtr.h"
#include "reef/input/Touch.h"
#include "reef/platform/Platform.h"

namespace reef {

class SdlWindowPlatform : public Platform {
public:
    /// Null when no window can be opened (no display). `besideRenderer` as for
    /// Platform::createWindow.
    static std::unique_ptr<SdlWindowPlatform> open(const WindowConfig& config,
                                                   const std::function<void()>& besideRenderer);
    ~SdlWindowPlatform() override;

    void pollEvents() override;
    Renderer& renderer() override { return *renderer_; }
    void beginFrame() override { renderer_->beginFrame(); }
    void present() override;
    bool saveScreenshot(const std::string& path) override { return renderer_->savePng(path); }
    Size frameSize() const override;
    bool isHeadless() const override { return false; }
    void inject(const ScriptedInput& input) override;
    bool takeExposed() override {
        bool exposed = exposed_;
        exposed_ = false;
        return exposed;
    }

private:
    SdlWindowPlatform() = default;
    /// The window's SDL renderer, or null with the reason in `failure`. Touches nothing but
    /// SDL, so that other work can go on meanwhile.
    static SDL_Renderer* createSdlRenderer(SDL_Window* window, bool software, std::string& failure);
    void handle(const SDL_Event& event);
    void touch(int phase, int x, int y);
    void setBackground(bool background);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    RefPtr<Touch> mouse_;
    bool mouseDown_ = false;
    bool background_ = false;
    bool exposed_ = false;  ///< uncovered or resized since takeExposed() last asked
};

}  // namespace reef
