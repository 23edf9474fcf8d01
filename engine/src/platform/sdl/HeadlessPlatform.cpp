#include "platform/sdl/HeadlessPlatform.h"

#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/input/TouchDispatcher.h"
#include "reef/platform/DesktopCodecs.h"

namespace reef {

HeadlessPlatform::HeadlessPlatform(const Size& frameSize) : size_(frameSize) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(frameSize.width),
                                              static_cast<int>(frameSize.height), 32,
                                              SDL_PIXELFORMAT_RGBA32);
    if (surface_)
        sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdlRenderer_)
        log("Headless platform: no software renderer: %s", SDL_GetError());
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
}

HeadlessPlatform::~HeadlessPlatform() {
    renderer_.reset();
    if (sdlRenderer_)
        SDL_DestroyRenderer(sdlRenderer_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

void HeadlessPlatform::inject(const ScriptedInput& input) {
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    reportInput(input.kind, input.designPoint);
    switch (input.kind) {
        case ScriptedInput::Kind::Press:
            finger_->begin(input.designPoint);
            dispatcher->dispatch(TouchPhase::Began, {finger_.get()});
            break;
        case ScriptedInput::Kind::Move:
            finger_->moveTo(input.designPoint);
            dispatcher->dispatch(TouchPhase::Moved, {finger_.get()});
            break;
        case ScriptedInput::Kind::Release:
            finger_->moveTo(input.designPoint);
            dispatcher->dispatch(TouchPhase::Ended, {finger_.get()});
            break;
        case ScriptedInput::Kind::Back:
            dispatcher->dispatchBackKey();
            break;
    }
}

std::unique_ptr<Platform> Platform::createHeadless(const Size& frameSize) {
    installDesktopCodecs();
    return std::make_unique<HeadlessPlatform>(frameSize);
}

}  // namespace reef
