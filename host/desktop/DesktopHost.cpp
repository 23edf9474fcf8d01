#include "DesktopHost.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#include "App/Services/GameRandom.h"
#include "App/Services/JavaHost.h"
#include "App/Startup/Gallery.h"
#include "App/Startup/GameApp.h"
#include "App/Startup/HostEntry.h"
#include "AudioProbe.h"
#include "Data/StageInfo.h"
#include "GameState.h"
#include "StartupPause.h"
#include "Ui/Battle/GameLayer.h"
#include "reef/audio/AudioEngine.h"
#include "reef/base/AppIdentity.h"
#include "reef/base/Environment.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/input/TouchDispatcher.h"
#include "reef/io/FileUtils.h"
#include "reef/jni/JavaBridge.h"
#include "reef/platform/DesktopAudio.h"
#include "reef/platform/MessageWindow.h"
#include "reef/platform/StopSignals.h"
#include "reef/render/TextureCache.h"
#include "reef/storage/FolderLock.h"
#include "reef/storage/SettingsStore.h"

namespace {

constexpr const char* kUserIdKey = "desktopUserId";
// With this bound a seed given by flag fits the uint32_t the automatic player takes, and the
// multiplications by the seed below stay within 64 bits.
constexpr long long kMaxSeed = 2147483647;
constexpr long long kMaxStage = 9999;
/// 2026-01-01 00:00:00 UTC: the day seeded runs start on.
constexpr double kSeedEpoch = 1767225600;
/// Beyond this a time in seconds no longer converts exactly to whole seconds.
constexpr double kMaxNetTime = 9e15;

/// With FISHING_STARTUP_TIMES=1, the start-up's steps in the debug log (FISHING_LOG=debug
/// shows them): how long each took and the time since the host began running, up to the
/// first frame, and each picture's decode. Off by default: the same run, the same log.
class StartupTimes {
public:
    void begin() {
        on_ = !reef::environmentVariable("FISHING_STARTUP_TIMES").empty();
        reef::TextureCache::getInstance()->setLogsDecodeTimes(on_);
        start_ = last_ = std::chrono::steady_clock::now();
    }
    void mark(const char* step) {
        if (!on_)
            return;
        const auto now = std::chrono::steady_clock::now();
        reef::log("Start-up: %s in %.1f ms (%.1f ms since the host began)", step,
                  milliseconds(now - last_), milliseconds(now - start_));
        last_ = now;
    }
    /// The last step: later calls log nothing.
    void finish(const char* step) {
        mark(step);
        on_ = false;
        reef::TextureCache::getInstance()->setLogsDecodeTimes(false);
    }

private:
    static double milliseconds(std::chrono::steady_clock::duration spent) {
        return std::chrono::duration<double, std::milli>(spent).count();
    }
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now(), last_ = start_;
    bool on_ = false;
};

StartupTimes startupTimes;

double systemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// $FISHING_ASSETS, else the assets beside an installed game, else the build's own.
std::string assetRoot() {
    std::string fromEnvironment = reef::environmentVariable("FISHING_ASSETS");
    if (!fromEnvironment.empty())
        return fromEnvironment;
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        std::filesystem::path installed = executable.parent_path() / FISHING_INSTALLED_ASSETS;
        if (std::filesystem::is_directory(installed / "config", error))
            return installed.lexically_normal().string();
    }
    return FISHING_ASSET_ROOT;
}

}  // namespace

DesktopHost::DesktopHost()
    : commandLine_({
          "fishing",
          FISHING_VERSION,
          "Runs the fishing game in a window, or headless where there is no display.",
          "environment:\n"
          "  FISHING_DATA_DIR    where the profile is kept (default $XDG_DATA_HOME/fishing)\n"
          "  FISHING_ASSETS      the built assets folder\n"
          "  FISHING_USER_ID     the user id the host reports\n"
          "  FISHING_NET_TIME    network time in seconds to start from, or 'none'\n"
          "  FISHING_LOG         'debug' shows the whole debug log here, as --verbose does\n"
          "  FISHING_LOG_MAX_BYTES  the bound of the debug log file (default 1048576)\n"
          "  REEF_RENDER_THREADS threads that draw offscreen frames, 1 to 8 (default one per\n"
          "                      core, at most 8)\n"
          "\n"
          "The whole debug log goes to fishing.log in the data folder (moved to fishing.log.1\n"
          "when it reaches its bound); the terminal shows warnings and summaries only.\n"
          "Ctrl-C (SIGINT) or SIGTERM at any moment ends the game cleanly, its profile saved,\n"
          "with exit code 0.\n",
      }) {
    addOwnFlags();
}

void DesktopHost::addOwnFlags() {
    commandLine_.addFlag("--seed", "N", "seed the game's random source (a repeatable run)",
                         [this](const std::string& value) -> std::optional<std::string> {
                             seed_ = reef::CommandLine::readWholeNumber(value, 0, kMaxSeed);
                             if (seed_)
                                 return std::nullopt;
                             return "--seed wants a whole number from 0 to " +
                                    std::to_string(kMaxSeed) + ", not '" + value + "'";
                         });
    commandLine_.addFlag("--stage", "N", "start in the battle of stage N, after the launch",
                         [this](const std::string& value) -> std::optional<std::string> {
                             auto stage = reef::CommandLine::readWholeNumber(value, 1, kMaxStage);
                             if (!stage)
                                 return "--stage wants a stage number from 1 to " +
                                        std::to_string(kMaxStage) + ", not '" + value + "'";
                             stage_ = static_cast<int>(*stage);
                             return std::nullopt;
                         });
    auto fileFlag = [](std::string& into, const char* flag) {
        return [&into, flag](const std::string& value) -> std::optional<std::string> {
            if (value.empty())
                return std::string(flag) + " wants a file name";
            into = value;
            return std::nullopt;
        };
    };
    commandLine_.addFlag("--record", "FILE", "write every input with its step to FILE",
                         fileFlag(recordPath_, "--record"));
    commandLine_.addFlag("--replay", "FILE", "play the inputs recorded in FILE again",
                         fileFlag(replayPath_, "--replay"));
    commandLine_.addFlag("--dump-state", "FILE", "write a JSON summary of the game at exit",
                         fileFlag(dumpPath_, "--dump-state"));
    commandLine_.addFlag("--coin-log", "FILE",
                         "append the coin total to FILE each time the game stores it",
                         fileFlag(coinLogPath_, "--coin-log"));
    commandLine_.addFlag("--gallery", "DIR", "draw every screen, panel and dialog to DIR and stop",
                         fileFlag(galleryFolder_, "--gallery"));
    commandLine_.addSwitch("--verbose", "show the whole debug log on the terminal",
                           [this] { log_.setVerbose(true); });
    commandLine_.addSwitch("--bot", "let the automatic player play; prints a summary at exit",
                           [this] { bot_ = true; });
}

std::optional<int> DesktopHost::parse(const std::vector<std::string>& args) {
    reef::ParseOutcome outcome = commandLine_.parse(args, options_);
    if (outcome.run) {
        auto error = settle();
        if (!error)
            return std::nullopt;
        // A conflict between flags or an unusable replay is reported the same way as a parse
        // error, with exit code 2.
        outcome = {false, 2, "fishing: " + *error + " (see --help)\n"};
    }
    return reef::CommandLine::report(outcome);
}

std::optional<std::string> DesktopHost::settle() {
    if (replayPath_.empty()) {
        if ((bot_ || !recordPath_.empty()) && !seed_) {
            // A recorded or automatic run is always repeatable: it says its seed.
            seed_ = std::random_device()() % (kMaxSeed + 1);
            reef::logNotice("fishing: seed %lld (pass --seed %lld to play this run again)", *seed_,
                            *seed_);
        }
        return std::nullopt;
    }
    for (auto [given, flag] :
         {std::pair{seed_.has_value(), "--seed"}, std::pair{stage_.has_value(), "--stage"},
          std::pair{!recordPath_.empty(), "--record"}, std::pair{bot_, "--bot"}}) {
        if (given)
            return std::string("--replay plays what its recording says; it cannot take ") + flag;
    }
    std::string error;
    replay_ = InputRecording::read(replayPath_, error);
    if (!replay_)
        return "--replay cannot use " + replayPath_ + ": " + error;
    seed_ = replay_->start.seed;
    stage_ = replay_->start.stage;
    userIdOverride_ = replay_->start.userId;
    if (options_.frames < 0 && options_.seconds < 0) {
        if (replay_->endStep) {
            options_.frames = *replay_->endStep;
        } else {
            long last = replay_->inputs.empty() ? 0 : replay_->inputs.back().step;
            options_.frames = last + 1;
            reef::logWarning("fishing: the recording %s has no end line; replaying %ld steps",
                             replayPath_.c_str(), options_.frames);
        }
    }
    return std::nullopt;
}

std::string DesktopHost::userId() {
    if (userIdOverride_)
        return *userIdOverride_;
    std::string fromEnvironment = reef::environmentVariable("FISHING_USER_ID");
    if (!fromEnvironment.empty())
        return fromEnvironment;
    reef::SettingsStore* store = reef::SettingsStore::getInstance();
    std::string id = store->getStringForKey(kUserIdKey);
    if (id.empty()) {
        // A seeded run names the same player every time.
        uint64_t draw =
            seed_ ? static_cast<uint64_t>(*seed_) * 2654435761ULL : std::random_device()();
        id = std::to_string(10000000 + draw % 90000000);
        store->setStringForKey(kUserIdKey, id);
        store->flush();
    }
    return id;
}

// Seconds since 1970 as text. The clock moves with the run's own time, so a
// headless run with a fixed start is repeatable.
std::string DesktopHost::netTime() {
    // An empty answer stands for an unknown network time, as with FISHING_NET_TIME=none or a
    // recording made that way.
    if (!netTimeKnown_)
        return "";
    // Before the runner exists the clock stands at its start value.
    double now = netTimeStart_ + (runner_ ? runner_->elapsed() : 0);
    return std::to_string(static_cast<long long>(now));
}

// Answers two questions by method name; nothing is returned for other names, which the bridge
// handler passes on unchanged.
std::optional<std::string> DesktopHost::answer(const std::string& method) {
    if (method == "getYJUserId")
        return userId();
    if (method == "getNetTime")
        return netTime();
    return std::nullopt;
}

// The network clock's start: the recording's, FISHING_NET_TIME, the seed's or the system's.
void DesktopHost::startNetTime() {
    if (replay_) {
        netTimeKnown_ = replay_->start.netTime.has_value();
        netTimeStart_ = replay_->start.netTime.value_or(0);
        return;
    }
    std::string start = reef::environmentVariable("FISHING_NET_TIME");
    if (start == "none") {
        netTimeKnown_ = false;
        return;
    }
    if (!start.empty()) {
        // Any finite number is passed on as the host's answer: judging it is the game's job.
        auto seconds = reef::CommandLine::readNumber(start, -kMaxNetTime, kMaxNetTime);
        if (seconds) {
            netTimeStart_ = *seconds;
            return;
        }
        reef::logWarning("FISHING_NET_TIME '%s' is not a number of seconds; using %s",
                         start.c_str(), seed_ ? "the seed's clock" : "the system clock");
    }
    // A seeded run starts on 1 January 2026 at a time of day that the seed picks.
    netTimeStart_ =
        seed_ ? kSeedEpoch + static_cast<double>((*seed_ * 7919) % 86400) : systemSeconds();
}

void DesktopHost::installJavaAnswers() {
    // The clock's start is fixed before the handler that reads it is installed; recordingStart()
    // later copies the same values.
    startNetTime();
    reef::JavaBridge::setStaticStringMethodHandler(
        [this](const std::string& className,
               const std::string& method) -> std::optional<std::string> {
            if (className != kJavaHostClass)
                return std::nullopt;
            return answer(method);
        });
    // Calls without a result have no effect here beyond the log line.
    reef::JavaBridge::setStaticVoidMethodHandler([](const std::string&, const std::string& method) {
        reef::log("host: %s called", method.c_str());
    });
}

void DesktopHost::configureSeed() {
    if (!seed_)
        return;
    // The random source reads its clock from the run's simulated time.
    long long seed = *seed_;
    reef::Runner* runner = runner_;
    // The seed shifts only the microsecond part, so two seeds read different times at the same
    // simulated moment. With seed 5 at 2.5 seconds, micros is 2500000 and the result is 2 seconds
    // and 500005 microseconds.
    GameRandom::setClock([seed, runner] {
        double t = runner ? runner->elapsed() : 0;
        auto micros = static_cast<int64_t>(t * 1e6);
        return TimeOfDay{micros / 1000000, (seed + micros) % 1000000};
    });
}

void DesktopHost::startAudio() {
    if (!audioLikely_) {
        reef::logWarning("no audio device; playing silently");
        return;
    }
    reef::AudioEngine::getInstance()->setBackend(reef::AudioEngine::createDefaultBackend());
}

// The battle replaces the launch's first scene, as if the player had chosen the stage. False
// (with the reason) for a stage the tables do not have.
bool DesktopHost::enterStage() {
    if (!stage_)
        return true;
    int stages = StageInfo::countStages();
    if (*stage_ > stages) {
        reef::logWarning("fishing: --stage %d: the game has stages 1 to %d", *stage_, stages);
        return false;
    }
    std::string name = std::to_string(*stage_);
    reef::Director::getInstance()->replaceScene(GameLayer::scene(name.c_str()));
    return true;
}

bool DesktopHost::stopsAt(const char* phase) {
    if (!StartupPause::at(phase))
        return false;
    reef::log("fishing: stopped by %s during start-up (%s)", reef::stopSignalName(), phase);
    return true;
}

void DesktopHost::reportProfileInUse(const std::string& dataFolder) {
    reef::logWarning(
        "fishing: the profile in %s is in use by another copy of the game; close "
        "that one first",
        dataFolder.c_str());
    // Started from a menu entry, the copy has no terminal to say so on.
    if (!options_.headless &&
        reef::messageNeedsWindow(isatty(STDIN_FILENO) == 1, isatty(STDERR_FILENO) == 1,
                                 reef::displayNamed())) {
        reef::showMessageWindow("fishing", "The profile in " + dataFolder +
                                               " is in use by another copy of the game.\n"
                                               "Close that one first.");
    }
}

// Each phase of start-up ends the run when a stop signal has come: before the data folder is
// touched, before the profile opens, or with the profile saved as at the end of any run.
int DesktopHost::run() {
    startupTimes.begin();
    if (stopsAt("parsed"))
        return 0;
    std::optional<Gallery> gallery;
    if (!galleryFolder_.empty()) {
        gallery.emplace(galleryFolder_);
        if (!gallery->prepare())
            return 1;
        options_.headless = true;
        // The gallery is a developer's tool: it says everything it does.
        log_.setVerbose(true);
    }
    reef::setAppIdentity(GameApp::identity());
    reef::FileUtils::getInstance()->setDefaultResourceRoot(assetRoot());
    if (stopsAt("assets"))
        return 0;
    std::string dataFolder = reef::FileUtils::getInstance()->getWritablePath();
    reef::FolderLock lock(dataFolder);
    if (lock.state() == reef::FolderLock::State::InUse) {
        log_.dropKept();
        reportProfileInUse(dataFolder);
        return 1;
    }
    log_.openFile(dataFolder);
    if (stopsAt("locked"))
        return 0;
    reef::Runner runner(options_);
    runner_ = &runner;
    int code = runWith(runner, gallery);
    runner_ = nullptr;
    return code;
}

int DesktopHost::runWith(reef::Runner& runner, std::optional<Gallery>& gallery) {
    runner.setCallbacks({
        .enterBackground =
            [this] {
                record(RecordedInput::Kind::Background);
                HostEntry::enterBackground();
            },
        .enterForeground =
            [this] {
                record(RecordedInput::Kind::Foreground);
                HostEntry::enterForeground();
            },
        // Closing the window asks like the back key does (and is recorded as one); the game
        // decides.
        .quitRequested =
            [this] {
                record(RecordedInput::Kind::Back);
                reef::Director::getInstance()->getTouchDispatcher()->dispatchBackKey();
            },
        .inputDispatched =
            [this](const reef::ScriptedInput& input) {
                record(static_cast<RecordedInput::Kind>(input.kind), input.designPoint);
            },
    });
    runner.setStepHook([this](long step) { beforeStep(step); });
    if (!options_.headless) {
        // The sound opens beside the window's renderer; its library loads first, here, as
        // loading it there would wait for the renderer's GL driver to load.
        audioLikely_ = AudioProbe::deviceLikely();
        if (audioLikely_)
            reef::preloadDesktopAudio();
    }
    std::optional<int> ended;
    runner.open([this, &ended](bool besideWindow) { ended = launch(besideWindow); });
    if (!runner.isHeadless())
        startupTimes.mark("the wait for the window's renderer, made beside the launch");
    if (ended)
        return *ended;
    if (bot_)
        autoPlayer_ =
            std::make_unique<AutoPlayer>(runner.platform(), static_cast<uint32_t>(*seed_));
    // A stop from here on ends the run before its first step, as one during the run ends it.
    StartupPause::at("launched");
    int code = gallery ? gallery->run(runner.platform()) : runner.run();
    reef::SettingsStore::getInstance()->flush();
    // A state that was asked for and not written fails the run, as a lost screenshot does.
    if (!finishRun() && code == 0)
        code = 1;
    return code;
}

std::optional<int> DesktopHost::launch(bool besideWindow) {
    startupTimes.mark(besideWindow ? "the window (its renderer still being made)"
                                   : "the offscreen frame");
    if (besideWindow) {
        startAudio();
        startupTimes.mark("the audio");
    }
    if (stopsAt("window"))
        return 0;
    // The profile opens here rather than inside the launch, so that a stop just after it
    // finds it open and saves it.
    reef::SettingsStore* profile = reef::SettingsStore::getInstance();
    startupTimes.mark("the profile");
    if (stopsAt("profile")) {
        profile->flush();
        return 0;
    }
    installJavaAnswers();
    configureSeed();
    if (!recordPath_.empty() && !recorder_.open(recordPath_, recordingStart()))
        return 1;
    // The director's frame, not the window's: the window belongs to the thread making it.
    reef::Size frame = reef::Director::getInstance()->getFrameSize();
    if (!HostEntry::rendererInit(static_cast<int>(frame.width), static_cast<int>(frame.height)))
        return 1;
    startupTimes.mark("the launch (tables, atlases, fonts, the first scene)");
    if (!coinLogPath_.empty()) {
        coinLog_ = reef::RefPtr<CoinLog>::adopt(new CoinLog);
        if (!coinLog_->open(coinLogPath_))
            return 1;
    }
    // A stage the tables do not have is refused like any other bad argument.
    if (!enterStage())
        return 2;
    startupTimes.mark("the stage asked for");
    return std::nullopt;
}

RecordingStart DesktopHost::recordingStart() {
    RecordingStart start;
    start.seed = seed_.value_or(0);
    // Left empty when the time is unknown, which startNetTime() turns back into unknown on replay.
    if (netTimeKnown_)
        start.netTime = netTimeStart_;
    // May create an id and store it in the profile, so the recording and the later answers to the
    // game agree.
    start.userId = userId();
    start.stage = stage_;
    return start;
}

void DesktopHost::record(RecordedInput::Kind kind, const reef::Point& point) {
    // Does nothing in runs without --record, so the callbacks can call it unconditionally.
    if (recorder_.isOpen() && runner_)
        recorder_.add({runner_->steps(), kind, point});
}

void DesktopHost::beforeStep(long step) {
    if (step == 1)
        startupTimes.finish("the first frame");
    StartupPause::atStep(step);
    HostEntry::beforeFrame();
    if (replay_) {
        const std::vector<RecordedInput>& inputs = replay_->inputs;
        while (replayNext_ < inputs.size() && inputs[replayNext_].step <= step)
            replayInput(inputs[replayNext_++]);
    }
    if (autoPlayer_) {
        autoPlayer_->step(step);
        reportMemory(step);
    }
}

void DesktopHost::reportMemory(long step) {
    // At 60 steps per simulated second this is 36000 steps.
    constexpr long kEvery = 10 * 60 * 60;  // ten minutes of steps
    if (step > 0 && step % kEvery == 0)
        printMemory(step);
}

void DesktopHost::printMemory(long step) {
    // Remembered so that finishRun() does not print the same step twice.
    lastMemoryStep_ = step;
    long pages = 0;
    long resident = 0;
    // The second number in statm is the resident size in pages. If the file cannot be opened or
    // read, 0 is printed and the run goes on.
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    GameState state = GameState::read(step);
    // Pages become kilobytes through the page size: with 4096-byte pages, 2500 pages give 10000
    // kB. Dividing step by 60 gives whole simulated seconds.
    std::printf("bot: resident memory %ld kB at %ld s (%s, stage %d, %zu textures)\n",
                resident * (sysconf(_SC_PAGESIZE) / 1024), step / 60, state.screen.c_str(),
                state.stage, reef::TextureCache::getInstance()->getTextureCount());
    std::fflush(stdout);
}

// Touches and the back key take the platform's own input path, as they did when recorded.
void DesktopHost::replayInput(const RecordedInput& input) {
    // Focus changes are no platform input, so they go straight to HostEntry, just as the runner's
    // callbacks do.
    switch (input.kind) {
        case RecordedInput::Kind::Background:
            HostEntry::enterBackground();
            break;
        case RecordedInput::Kind::Foreground:
            HostEntry::enterForeground();
            break;
        default:
            runner_->platform().inject(
                {0, static_cast<reef::ScriptedInput::Kind>(input.kind), input.point});
            break;
    }
}

bool DesktopHost::finishRun() {
    GameState state = GameState::read(runner_->steps());
    bool dumped = dumpPath_.empty() || state.write(dumpPath_);
    if (recorder_.isOpen() || replay_) {
        reef::logNotice("fishing: state digest %016llx after %ld steps",
                        static_cast<unsigned long long>(state.digest), state.frames);
    }
    bool recorded = recorder_.finish(runner_->steps());
    bool coinsLogged = !coinLog_ || coinLog_->close();
    if (autoPlayer_) {
        if (runner_->steps() != lastMemoryStep_)
            printMemory(runner_->steps());
        std::fputs(autoPlayer_->summaryText().c_str(), stdout);
        std::fflush(stdout);
    }
    return dumped && recorded && coinsLogged;
}
