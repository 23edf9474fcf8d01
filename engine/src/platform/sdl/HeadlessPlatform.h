// The offscreen platform: no window, no input of its own. Frames are drawn
// by the software renderer into memory only when asked to render, so a
// headless run that takes no screenshot pays nothing for drawing.
#pragma once

#include <memory>

#include "reef/base/RefPtr.h"
#include "reef/input/Touch.h"
#include "reef/platform/Platform.h"
#include "reef/render/SoftwareRenderer.h"

namespace reef {

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(const Size& frameSize);
    ~HeadlessPlatform() override;

    void pollEvents() override {}
    Renderer& renderer() override { return *renderer_; }
    void beginFrame() override;
    void present() override { renderer_->finishFrame(); }
    bool saveScreenshot(const std::string& path) override;
    Size frameSize() const override { return size_; }
    bool isHeadless() const override { return true; }
    void inject(const ScriptedInput& input) override;

private:
    Size size_;
    std::unique_ptr<SoftwareRenderer> renderer_;
    RefPtr<Touch> finger_ = RefPtr<Touch>::adopt(new Touch(0));
};

}  // namespace reef
