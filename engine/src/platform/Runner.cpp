#include "reef/platform/Runner.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <optional>
#include <thread>

#include "reef/base/AppIdentity.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/platform/StopSignals.h"
#include "reef/scene/Node.h"
#include "reef/scene/Scene.h"

namespace reef {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kTimeTolerance = 1e-9;

/// Turns SIGINT and SIGTERM into a clean end of the run while it lasts, unless the host
/// installed that for the whole process (then a signal before the run ends it at once).
class RunSignals {
public:
    RunSignals() : own_(!stopSignalsInstalled()) {
        if (!own_)
            return;
        sigaction(SIGINT, nullptr, &previousInt_);
        sigaction(SIGTERM, nullptr, &previousTerm_);
        clearStopRequest();
        installStopSignals();
    }
    ~RunSignals() {
        if (!own_)
            return;
        sigaction(SIGINT, &previousInt_, nullptr);
        sigaction(SIGTERM, &previousTerm_, nullptr);
    }
    RunSignals(const RunSignals&) = delete;
    RunSignals& operator=(const RunSignals&) = delete;

private:
    bool own_;
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

/// Hands out fixed steps as real time passes: waits until at least one is due, and after a
/// stall gives at most kMaxStepsPerFrame, dropping the rest so the game does not race.
class Pacer {
public:
    int waitForSteps() {
        lag_ += sinceLast();
        if (lag_ < Runner::kStep) {
            std::this_thread::sleep_for(std::chrono::duration<double>(Runner::kStep - lag_));
            lag_ += sinceLast();
        }
        // A sleep may end a hair early by this clock, so at least one step is handed out. The
        // remainder carries over: a lag of 2.5 steps gives 2 now and leaves 0.5 for the next call.
        int due = std::max(1, static_cast<int>(lag_ / Runner::kStep));
        if (due > Runner::kMaxStepsPerFrame) {
            lag_ = 0;
            return Runner::kMaxStepsPerFrame;
        }
        // The clamp matters when a step was handed out slightly early; without it the lag would go
        // negative.
        lag_ = std::max(0.0, lag_ - due * Runner::kStep);
        return due;
    }

private:
    double sinceLast() {
        auto now = Clock::now();
        double seconds = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return seconds;
    }

    Clock::time_point last_ = Clock::now();
    double lag_ = Runner::kStep;  // the first step is due at once
};

/// Why a PNG cannot be written at `path`, checked before the run so that it fails at once.
std::optional<std::string> unwritableReason(const std::string& path) {
    fs::path file(path);
    // A bare file name has no parent, so the current folder is checked instead.
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code error;
    if (fs::is_directory(file, error))
        return "it is a folder";
    if (!fs::is_directory(folder, error))
        return "there is no folder " + folder.string();
    // A new file needs only a writable folder; an existing one must be writable too. Either
    // failing access() call leaves its cause in errno.
    if (access(folder.c_str(), W_OK) != 0 ||
        (fs::exists(file, error) && access(path.c_str(), W_OK) != 0))
        return std::strerror(errno);
    return std::nullopt;
}

void mix(uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash ^= bytes[i];
        hash *= 0x100000001b3ULL;
    }
}

// Hashes the raw bytes, so the type's width counts as well as its value, and 0.0 and -0.0 give
// different digests. Types with padding would add unpredictable bytes.
template <typename T>
void mixValue(uint64_t& hash, T value) {
    mix(hash, &value, sizeof value);
}

void digestInto(uint64_t& hash, const Node* node) {
    mixValue(hash, node->getPosition().x);
    mixValue(hash, node->getPosition().y);
    mixValue(hash, node->getContentSize().width);
    mixValue(hash, node->getContentSize().height);
    mixValue(hash, node->getRotation());
    mixValue(hash, node->getScaleX());
    mixValue(hash, node->getScaleY());
    mixValue(hash, node->isVisible());
    mixValue(hash, node->getOpacity());
    // The child count goes in before the children, so the tree's shape affects the digest: two
    // siblings differ from a child holding a grandchild even when their own values match.
    mixValue(hash, node->getChildrenCount());
    for (const Node* child : node->getChildren())
        digestInto(hash, child);
}

}  // namespace

// Stable, so inputs with the same time keep their script order, which is the order step() injects
// them in.
Runner::Runner(RunOptions options) : options_(std::move(options)) {
    std::stable_sort(options_.script.begin(), options_.script.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.at < b.at; });
}

Runner::~Runner() = default;

bool Runner::open(const OpeningWork& work) {
    bool worked = false;
    if (!options_.headless) {
        WindowConfig config;
        config.width = static_cast<int>(options_.frameSize.width);
        config.height = static_cast<int>(options_.frameSize.height);
        config.title = appIdentity().name;
        config.softwareRenderer = options_.softwareRenderer;
        std::function<void()> besideRenderer;
        if (work) {
            besideRenderer = [&work, &worked] {
                worked = true;
                work(true);
            };
        }
        platform_ = Platform::createWindow(config, besideRenderer);
        if (!platform_)
            logWarning("Runner: no window could be opened; running headless instead");
    }
    if (!platform_)
        platform_ = Platform::createHeadless(options_.frameSize);
    Director::getInstance()->setFrameSize(platform_->frameSize());
    platform_->setCallbacks(callbacks_);
    if (work && !worked)
        work(false);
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

bool Runner::bounded() const {
    return options_.seconds >= 0 || options_.frames >= 0;
}

bool Runner::endsWithScreenshot() const {
    return !options_.screenshotPath.empty() && !bounded();
}

double Runner::screenshotTime() const {
    if (options_.screenshotAt >= 0)
        return options_.screenshotAt;
    if (!bounded())
        return 1.0;
    // The earlier limit wins. Were kStep 1/60 s, a run of 2 seconds and 60 frames would end, and
    // be captured, at 1 s.
    double end = options_.seconds >= 0 ? options_.seconds : options_.frames * kStep;
    if (options_.frames >= 0)
        end = std::min(end, options_.frames * kStep);
    return end;
}

bool Runner::finished() const {
    if (Director::getInstance()->hasEnded() || stopRequested())
        return true;
    if (options_.frames >= 0 && steps_ >= options_.frames)
        return true;
    if (options_.seconds >= 0 && elapsed_ + kTimeTolerance >= options_.seconds)
        return true;
    return endsWithScreenshot() && shot_ == Shot::Taken;
}

// Takes the time at the end of the coming step, because run() must know before the step whether to
// draw it. Any state but None blocks a second shot.
bool Runner::screenshotDueAfter(double next) const {
    return !options_.screenshotPath.empty() && shot_ == Shot::None &&
           next + kTimeTolerance >= screenshotTime();
}

void Runner::step(bool draw) {
    if (stepHook_)
        stepHook_(steps_);
    for (const ScriptedInput& input : options_.script) {
        if (input.at + kTimeTolerance >= elapsed_ && input.at + kTimeTolerance < elapsed_ + kStep)
            platform_->inject(input);
    }
    Director* director = Director::getInstance();
    platform_->pollEvents();
    if (!director->isAnimating() && !director->hasEnded()) {
        showStillFrame();
        return;
    }
    if (draw) {
        platform_->beginFrame();
        director->setRenderer(&platform_->renderer());
    } else {
        director->setRenderer(nullptr);
    }
    director->mainLoop(static_cast<float>(kStep));
    if (draw)
        platform_->present();
}

// In the background the director neither steps nor draws. Clearing and presenting anyway
// would show black; instead the window keeps its picture, and the scene, which stands still,
// is drawn again only when the window was uncovered or resized and lost it.
void Runner::showStillFrame() {
    if (!platform_->takeExposed())
        return;
    platform_->beginFrame();
    Director::getInstance()->drawScene(platform_->renderer());
    platform_->present();
}

bool Runner::takeScreenshot() {
    if (!platform_->saveScreenshot(options_.screenshotPath)) {
        shot_ = Shot::Failed;
        logWarning("Runner: cannot write the screenshot %s; stopping",
                   options_.screenshotPath.c_str());
        return false;
    }
    shot_ = Shot::Taken;
    logNotice("Runner: screenshot written to %s", options_.screenshotPath.c_str());
    return true;
}

int Runner::finish(int code) {
    Director* director = Director::getInstance();
    director->setRenderer(nullptr);
    if (options_.printDigest) {
        logNotice("Runner: digest %016llx after %ld steps",
                  static_cast<unsigned long long>(digestOf(director->getRunningScene())), steps_);
    }
    return code;
}

int Runner::run() {
    if (!platform_)
        open();
    if (!options_.screenshotPath.empty()) {
        if (auto reason = unwritableReason(options_.screenshotPath)) {
            logWarning("Runner: cannot write the screenshot %s (%s)",
                       options_.screenshotPath.c_str(), reason->c_str());
            return 1;
        }
    }
    RunSignals signals;
    bool headless = platform_->isHeadless();
    bool paced = !headless || (!bounded() && !endsWithScreenshot());
    if (headless && paced)
        logNotice("Runner: running without a window; press Ctrl-C (or send SIGTERM) to stop");
    Pacer pacer;
    while (!finished()) {
        int due = paced ? pacer.waitForSteps() : 1;
        for (int i = 0; i < due && !finished(); ++i) {
            bool shotNow = screenshotDueAfter(elapsed_ + kStep);
            step(shotNow || (!headless && i + 1 == due));
            ++steps_;
            if (steps_ == 1)
                log("Runner: under way (the first step is done)");
            // Counted, not summed: a long run ends on its step, with no rounding drift.
            elapsed_ = static_cast<double>(steps_) * kStep;
            if (shotNow && !takeScreenshot())
                return finish(1);
        }
    }
    if (stopRequested())
        log("Runner: stopped by %s after %.2f s", stopSignalName(), elapsed_);
    if (!options_.screenshotPath.empty() && shot_ != Shot::Taken) {
        logWarning(
            "Runner: the run ended after %.2f s, before its screenshot at %.2f s; none written",
            elapsed_, screenshotTime());
        return finish(1);
    }
    return finish(0);
}

uint64_t Runner::digestOf(const Node* root) {
    uint64_t hash = 0xcbf29ce484222325ULL;
    if (root)
        digestInto(hash, root);
    return hash;
}

}  // namespace reef
