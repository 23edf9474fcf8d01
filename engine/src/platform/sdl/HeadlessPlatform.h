// The offscreen platform: no window, no input of its own. Frames are drawn
// into a software surface only when asked to render, so a headless run that
// takes no screenshot pays nothing for drawing.
#pragma once

#include <SDL.h>

#include <memory>

#include "platform/sdl/SdlRenderer.h"
#include "reef/base/RefPtr.h"
#include "reef/input/Touch.h"
#include "reef/platform/Platform.h"

namespace reef {

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(const Size& frameSize);
    ~HeadlessPlatform() override;

    void pollEvents() override {}
    Renderer& renderer() override { return *renderer_; }
    void beginFrame() override { renderer_->beginFrame(); }
    void present() override { renderer_->flush(); }
    bool saveScreenshot(const std::string& path) override { return renderer_->savePng(path); }
    Size frameSize() const override { return size_; }
    bool isHeadless() const override { return true; }
    void inject(const ScriptedInput& input) override;

private:
    Size size_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    RefPtr<Touch> finger_ = RefPtr<Touch>::adopt(new Touch(0));
};

}  // namespace reef
