#include "platform/sdl/SdlWindowPlatform.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <string>

#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/input/TouchDispatcher.h"
#include "reef/platform/DesktopCodecs.h"

namespace reef {
namespace {

// Without a display SDL falls back to video drivers that show nothing; a window there would
// pace frames by the wall clock for nobody, so it counts as no window unless asked for by name.
bool showsNothing(const char* driver) {
    // Naming a driver in SDL_VIDEODRIVER counts as asking for it, even one that shows nothing.
    if (!driver || SDL_getenv("SDL_VIDEODRIVER"))
        return false;
    return SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
}

// SDL and the display libraries under it complain on every start where XDG_RUNTIME_DIR is
// unset or names no folder; give them a private folder of this user's instead.
void ensureRuntimeFolder() {
    const char* current = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    // An existing folder is kept; when the variable is unset, empty or names something else, it is
    // replaced.
    if (current && *current && stat(current, &info) == 0 && S_ISDIR(info.st_mode))
        return;
    std::string folder = "/tmp/reef-runtime-" + std::to_string(getuid());
    // The result is ignored because the folder may remain from an earlier run; the check below
    // decides.
    mkdir(folder.c_str(), 0700);
    // lstat does not follow a symbolic link, so only a real folder passes, and only with this user
    // as owner and no rights for others: 0700 & 077 is 0, while 0755 & 077 is 055.
    bool ours = lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
                info.st_uid == getuid() && (info.st_mode & 077) == 0;
    if (!ours) {
        // mkdtemp writes the chosen name over the X's, so pattern then holds the new folder's
        // path.
        std::string pattern = "/tmp/reef-runtime-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return;
        folder = pattern;
    }
    setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
}

/// The window size to open: the asked one, or, when it does not fit the display's usable area
/// (the screen less the panels and docks), the largest of the same shape that does, with a line
/// saying so. A window partly off the screen would hide the game's edges.
void fitToUsableScreen(int& width, int& height) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    if (width <= usable.w && height <= usable.h)
        return;
    double scale =
        std::min(static_cast<double>(usable.w) / width, static_cast<double>(usable.h) / height);
    int fittedWidth = std::max(1, static_cast<int>(width * scale));
    int fittedHeight = std::max(1, static_cast<int>(height * scale));
    logWarning(
        "Window: %dx%d is larger than the usable screen (%dx%d); opening %dx%d, the same "
        "shape",
        width, height, usable.w, usable.h, fittedWidth, fittedHeight);
    width = fittedWidth;
    height = fittedHeight;
}

}  // namespace

std::unique_ptr<Platform> Platform::createWindow(const WindowConfig& config,
                                                 const std::function<void()>& besideRenderer) {
    installDesktopCodecs();
    return SdlWindowPlatform::open(config, besideRenderer);
}

std::unique_ptr<SdlWindowPlatform> SdlWindowPlatform::open(
    const WindowConfig& config, const std::function<void()>& besideRenderer) {
    ensureRuntimeFolder();
    // The run loop turns SIGINT and SIGTERM into a clean end itself; SDL's own handlers would
    // make them a close-button press, which the game may answer with a question.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logWarning("Window: no display (%s); use --headless", SDL_GetError());
        return nullptr;
    }
    if (showsNothing(SDL_GetCurrentVideoDriver())) {
        logWarning("Window: no display (SDL chose its '%s' video driver); use --headless",
                   SDL_GetCurrentVideoDriver());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    if (config.softwareRenderer) {
        // Otherwise SDL shows the software renderer's surface through a GL texture, and the
        // GPU driver is in use after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    int width = config.width;
    int height = config.height;
    fitToUsableScreen(width, height);
    std::unique_ptr<SdlWindowPlatform> platform(new SdlWindowPlatform());
    platform->window_ =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!platform->window_) {
        logWarning("Window: cannot open a %dx%d window: %s", width, height, SDL_GetError());
        return nullptr;
    }
    platform->mouse_ = RefPtr<Touch>::adopt(new Touch(0));
    Director::getInstance()->setFrameSize(platform->frameSize());
    // Making the renderer (the GL context and its driver) takes most of the time a window
    // takes; the work that needs no window goes on meanwhile, and this thread touches nothing
    // but SDL until it has finished. Where no thread can be started, the work runs when waited
    // for, after the renderer.
    std::future<void> work;
    if (besideRenderer) {
        work = std::async(std::launch::async | std::launch::deferred, [&besideRenderer] {
            // SDL keeps state for each thread that calls it (its error text), freed on its
            // own threads only; this one's goes with the work.
            struct ThreadState {
                ~ThreadState() { SDL_TLSCleanup(); }
            } state;
            besideRenderer();
        });
    }
    std::string failure;
    platform->sdlRenderer_ = createSdlRenderer(platform->window_, config.softwareRenderer, failure);
    if (work.valid())
        work.wait();
    if (!platform->sdlRenderer_)
        logWarning("Window: no renderer: %s", failure.c_str());
    else
        platform->renderer_ = std::make_unique<SdlRenderer>(platform->sdlRenderer_);
    if (work.valid())
        work.get();  // throws what the work threw, the window closing on the way out
    if (!platform->sdlRenderer_)
        return nullptr;
    return platform;
}

SDL_Renderer* SdlWindowPlatform::createSdlRenderer(SDL_Window* window, bool software,
                                                   std::string& failure) {
    Uint32 flags =
        software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer)
        failure = SDL_GetError();
    return renderer;
}

SdlWindowPlatform::~SdlWindowPlatform() {
    // SdlRenderer destroys its textures, which needs the SDL renderer alive; that in turn goes
    // before its window.
    renderer_.reset();
    if (sdlRenderer_)
        SDL_DestroyRenderer(sdlRenderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    // Balances the SDL_InitSubSystem in open; SDL counts these, so another user of video keeps it
    // running.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The video subsystem leaves SDL's connections (the session bus) open until SDL_Quit;
    // when nothing else of SDL is in use, close them too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0)
        SDL_Quit();
}

Size SdlWindowPlatform::frameSize() const {
    int w = 0, h = 0;
    // These are the units mouse events use; on a high-DPI display the renderer's output can have
    // more pixels.
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindowPlatform::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handle(event);
}

void SdlWindowPlatform::inject(const ScriptedInput& input) {
    // Zeroed, so fields left unset read as 0; the key's repeat flag must, or handle would ignore
    // it.
    SDL_Event event{};
    if (input.kind == ScriptedInput::Kind::Back) {
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = SDLK_ESCAPE;
        event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        event.key.windowID = SDL_GetWindowID(window_);
        SDL_PushEvent(&event);
        return;
    }
    // handle expects window coordinates and converts them back, so the design point is mapped to
    // the frame first.
    Point pixel = Director::getInstance()->convertDesignToFrame(input.designPoint);
    int x = static_cast<int>(pixel.x);
    int y = static_cast<int>(pixel.y);
    if (input.kind == ScriptedInput::Kind::Move) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(window_);
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.type =
            input.kind == ScriptedInput::Kind::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = SDL_GetWindowID(window_);
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = input.kind == ScriptedInput::Kind::Press ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

void SdlWindowPlatform::present() {
    renderer_->flush();
    SDL_RenderPresent(sdlRenderer_);
}

void SdlWindowPlatform::touch(int phase, int x, int y) {
    Director* director = Director::getInstance();
    Point location = director->convertFrameToDesign({static_cast<float>(x), static_cast<float>(y)});
    auto touchPhase = static_cast<TouchPhase>(phase);
    if (touchPhase == TouchPhase::Began) {
        mouse_->begin(location);
    } else {
        mouse_->moveTo(location);
    }
    // Indexed by the phase's number, so the order must match TouchPhase; the last two both report
    // a release.
    static constexpr ScriptedInput::Kind kinds[] = {
        ScriptedInput::Kind::Press, ScriptedInput::Kind::Move, ScriptedInput::Kind::Release,
        ScriptedInput::Kind::Release};
    reportInput(kinds[phase], location);
    director->getTouchDispatcher()->dispatch(touchPhase, {mouse_.get()});
}

void SdlWindowPlatform::setBackground(bool background) {
    // Minimising can bring both a minimised and a focus-lost event; only the first one changes the
    // state and calls back.
    if (background == background_)
        return;
    background_ = background;
    const auto& callback = background ? callbacks_.enterBackground : callbacks_.enterForeground;
    if (callback)
        callback();
}

void SdlWindowPlatform::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            if (callbacks_.quitRequested)
                callbacks_.quitRequested();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || mouseDown_)
                break;
            mouseDown_ = true;
            touch(static_cast<int>(TouchPhase::Began), event.button.x, event.button.y);
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_)
                touch(static_cast<int>(TouchPhase::Moved), event.motion.x, event.motion.y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            touch(static_cast<int>(TouchPhase::Ended), event.button.x, event.button.y);
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat)
                break;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE ||
                event.key.keysym.sym == SDLK_AC_BACK) {
                reportInput(ScriptedInput::Kind::Back);
                Director::getInstance()->getTouchDispatcher()->dispatchBackKey();
            } else if (event.key.keysym.sym == SDLK_MENU) {
                Director::getInstance()->getTouchDispatcher()->dispatchMenuKey();
            }
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    setBackground(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    setBackground(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    Director::getInstance()->setFrameSize(frameSize());
                    exposed_ = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    exposed_ = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace reef
