#include "platform/sdl/HeadlessPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "platform/sdl/FrameViewport.h"
#include "platform/sdl/PngFile.h"

#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/input/TouchDispatcher.h"
#include "reef/platform/DesktopCodecs.h"

namespace reef {

namespace {

/// Threads for drawing frames: REEF_RENDER_THREADS when it is a number from 1 to 8,
/// else one per core (at most 8).
int renderThreads() {
    const char* setting = std::getenv("REEF_RENDER_THREADS");
    if (!setting || !*setting)
        return 0;
    char* end = nullptr;
    const long threads = std::strtol(setting, &end, 10);
    if (*end != '\0' || threads < 1 || threads > 8) {
        logWarning(
            "Headless platform: REEF_RENDER_THREADS='%s' is not a number from 1 to 8; one "
            "thread per core draws",
            setting);
        return 0;
    }
    return static_cast<int>(threads);
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(const Size& frameSize)
    : size_(frameSize),
      renderer_(std::make_unique<SoftwareRenderer>(
          static_cast<int>(frameSize.width), static_cast<int>(frameSize.height), renderThreads())) {
}

HeadlessPlatform::~HeadlessPlatform() = default;

void HeadlessPlatform::beginFrame() {
    renderer_->beginFrame(frameViewport(renderer_->width()));
}

bool HeadlessPlatform::saveScreenshot(const std::string& path) {
    const std::vector<uint32_t>& pixels = renderer_->pixels();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(pixels.data()), renderer_->width(), renderer_->height(), 32,
        renderer_->width() * 4, SDL_PIXELFORMAT_RGBA32);
    const bool saved = savePngFile(surface, path);
    SDL_FreeSurface(surface);
    return saved;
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
            // The finger moves to the release point first, so listeners of the Ended phase see
            // where it was lifted, not the last Move.
            finger_->moveTo(input.designPoint);
            dispatcher->dispatch(TouchPhase::Ended, {finger_.get()});
            break;
        case ScriptedInput::Kind::Back:
            dispatcher->dispatchBackKey();
            break;
    }
}

std::unique_ptr<Platform> Platform::createHeadless(const Size& frameSize) {
    // Installed before the platform is returned, so images and fonts can be loaded as soon as the
    // caller has it.
    installDesktopCodecs();
    return std::make_unique<HeadlessPlatform>(frameSize);
}

}  // namespace reef
