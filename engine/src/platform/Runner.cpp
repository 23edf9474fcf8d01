#include "reef/platform/Runner.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "reef/base/Log.h"
#include "reef/core/Director.h"

namespace reef {
namespace {

constexpr double kStep = 1.0 / 60;

bool parseNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

bool parseSize(const std::string& text, Size& size) {
    auto x = text.find('x');
    double w = 0, h = 0;
    if (x == std::string::npos || !parseNumber(text.substr(0, x), w) ||
        !parseNumber(text.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
        return false;
    }
    size = {static_cast<float>(w), static_cast<float>(h)};
    return true;
}

// "X,Y@T": a tap at design point (X, Y) at simulated time T.
bool parseTap(const std::string& text, std::vector<ScriptedInput>& script) {
    auto comma = text.find(',');
    auto at = text.find('@');
    double x = 0, y = 0, t = 0;
    if (comma == std::string::npos || at == std::string::npos || at < comma ||
        !parseNumber(text.substr(0, comma), x) ||
        !parseNumber(text.substr(comma + 1, at - comma - 1), y) ||
        !parseNumber(text.substr(at + 1), t) || t < 0) {
        return false;
    }
    Point p{static_cast<float>(x), static_cast<float>(y)};
    script.push_back({t, ScriptedInput::Kind::Press, p});
    script.push_back({t + 3 * kStep, ScriptedInput::Kind::Release, p});
    return true;
}

}  // namespace

Runner::Runner(RunOptions options) : options_(std::move(options)) {
    std::stable_sort(options_.script.begin(), options_.script.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.at < b.at; });
}

Runner::~Runner() = default;

bool Runner::open() {
    if (!options_.headless) {
        WindowConfig config;
        config.width = static_cast<int>(options_.frameSize.width);
        config.height = static_cast<int>(options_.frameSize.height);
        config.softwareRenderer = options_.softwareRenderer;
        platform_ = Platform::createWindow(config);
        if (!platform_)
            log("Runner: no window could be opened; running headless instead");
    }
    if (!platform_)
        platform_ = Platform::createHeadless(options_.frameSize);
    Director::getInstance()->setFrameSize(platform_->frameSize());
    platform_->setCallbacks(callbacks_);
    return true;
}

void Runner::setCallbacks(PlatformCallbacks callbacks) {
    callbacks_ = std::move(callbacks);
    if (!callbacks_.quitRequested) {
        callbacks_.quitRequested = [] { Director::getInstance()->end(); };
    }
    if (platform_)
        platform_->setCallbacks(callbacks_);
}

bool Runner::finished(long frame) const {
    if (Director::getInstance()->hasEnded())
        return true;
    if (options_.frames >= 0 && frame >= options_.frames)
        return true;
    if (options_.seconds >= 0 && elapsed_ + 1e-9 >= options_.seconds)
        return true;
    return false;
}

void Runner::sendScripted(double from, double to) {
    for (const ScriptedInput& input : options_.script) {
        if (input.at >= from && input.at < to)
            platform_->inject(input);
    }
}

void Runner::step(float dt, bool draw) {
    Director* director = Director::getInstance();
    platform_->pollEvents();
    if (draw) {
        platform_->beginFrame();
        director->setRenderer(&platform_->renderer());
    } else {
        director->setRenderer(nullptr);
    }
    director->mainLoop(dt);
    if (draw)
        platform_->present();
}

int Runner::run() {
    if (!platform_)
        open();
    using Clock = std::chrono::steady_clock;
    bool headless = platform_->isHeadless();
    auto last = Clock::now();
    long frame = 0;
    bool wantsShot = !options_.screenshotPath.empty();
    while (!finished(frame)) {
        double dt = kStep;
        if (!headless) {
            auto now = Clock::now();
            dt = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, 0.1);
            last = now;
            if (frame == 0)
                dt = kStep;
        }
        sendScripted(elapsed_, elapsed_ + dt);
        double next = elapsed_ + dt;
        bool shotNow = wantsShot && !screenshotTaken_ && options_.screenshotAt >= 0 &&
                       next + 1e-9 >= options_.screenshotAt;
        bool lastFrame = (options_.frames >= 0 && frame + 1 >= options_.frames) ||
                         (options_.seconds >= 0 && next + 1e-9 >= options_.seconds);
        bool shotAtEnd = wantsShot && !screenshotTaken_ && options_.screenshotAt < 0 && lastFrame;
        step(static_cast<float>(dt), !headless || shotNow || shotAtEnd);
        elapsed_ = next;
        ++frame;
        if (shotNow || shotAtEnd) {
            screenshotTaken_ = platform_->saveScreenshot(options_.screenshotPath);
            if (screenshotTaken_)
                log("Runner: screenshot written to %s", options_.screenshotPath.c_str());
        }
        if (!headless && options_.seconds < 0 && options_.frames < 0)
            std::this_thread::yield();
    }
    Director::getInstance()->setRenderer(nullptr);
    if (wantsShot && !screenshotTaken_) {
        log("Runner: the run ended before the screenshot time");
        return 1;
    }
    return 0;
}

bool Runner::parseCommonFlags(const std::vector<std::string>& args, RunOptions& options,
                              std::vector<std::string>& rest, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        double number = 0;
        if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--software") {
            options.softwareRenderer = true;
        } else if (flag == "--size") {
            if (!value(v))
                return false;
            if (!parseSize(v, options.frameSize)) {
                error = "--size wants WxH (16 to 8192 pixels each), not '" + v + "'";
                return false;
            }
        } else if (flag == "--seconds" || flag == "--at" || flag == "--back-at") {
            if (!value(v))
                return false;
            if (!parseNumber(v, number) || number < 0) {
                error = flag + " wants a number of seconds, not '" + v + "'";
                return false;
            }
            if (flag == "--seconds")
                options.seconds = number;
            if (flag == "--at")
                options.screenshotAt = number;
            if (flag == "--back-at")
                options.script.push_back({number, ScriptedInput::Kind::Back, {}});
        } else if (flag == "--frames") {
            if (!value(v))
                return false;
            long frames = 0;
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), frames);
            if (ec != std::errc() || end != v.data() + v.size() || frames < 0) {
                error = "--frames wants a whole number, not '" + v + "'";
                return false;
            }
            options.frames = frames;
        } else if (flag == "--screenshot") {
            if (!value(options.screenshotPath))
                return false;
        } else if (flag == "--tap") {
            if (!value(v))
                return false;
            if (!parseTap(v, options.script)) {
                error = "--tap wants X,Y@SECONDS in design points, not '" + v + "'";
                return false;
            }
        } else {
            rest.push_back(flag);
        }
    }
    return true;
}

const char* Runner::commonFlagsHelp() {
    return "  --headless          no window: simulated time in steps of 1/60 s, as fast as "
           "possible\n"
           "  --size WxH          frame size in pixels (default 1024x576)\n"
           "  --seconds S         stop after S seconds (simulated when headless)\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write a PNG of the frame at --at (or of the last frame)\n"
           "  --at SECONDS        when to take the screenshot\n"
           "  --software          use the software renderer in the window too\n"
           "  --tap X,Y@T         tap the design point (X, Y) at T seconds (repeatable)\n"
           "  --back-at T         press the back key at T seconds (repeatable)\n";
}

}  // namespace reef
