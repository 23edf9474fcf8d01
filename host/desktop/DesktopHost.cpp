#include "DesktopHost.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <system_error>

#include "AudioProbe.h"
#include "GameApp.h"
#include "GameLayer.h"
#include "GameRandom.h"
#include "HostEntry.h"
#include "JavaHost.h"
#include "reef/audio/AudioEngine.h"
#include "reef/base/AppIdentity.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/input/TouchDispatcher.h"
#include "reef/io/FileUtils.h"
#include "reef/jni/JavaBridge.h"
#include "reef/storage/FolderLock.h"
#include "reef/storage/SettingsStore.h"

namespace {

constexpr const char* kUserIdKey = "desktopUserId";
constexpr long long kMaxSeed = 2147483647;
constexpr long long kMaxStage = 9999;
/// Beyond this a time in seconds no longer converts exactly to whole seconds.
constexpr double kMaxNetTime = 9e15;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

double systemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// $FISHING_ASSETS, else the assets beside an installed game, else the build's own.
std::string assetRoot() {
    std::string fromEnvironment = environment("FISHING_ASSETS");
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
          "  FISHING_NET_TIME    network time in seconds to start from, or 'none'\n",
      }) {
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
}

std::optional<int> DesktopHost::parse(const std::vector<std::string>& args) {
    reef::ParseOutcome outcome = commandLine_.parse(args, options_);
    if (outcome.run)
        return std::nullopt;
    return reef::CommandLine::report(outcome);
}

std::string DesktopHost::userId() {
    std::string fromEnvironment = environment("FISHING_USER_ID");
    if (!fromEnvironment.empty())
        return fromEnvironment;
    reef::SettingsStore* store = reef::SettingsStore::getInstance();
    std::string id = store->getStringForKey(kUserIdKey);
    if (id.empty()) {
        std::random_device device;
        id = std::to_string(10000000 + device() % 90000000);
        store->setStringForKey(kUserIdKey, id);
        store->flush();
    }
    return id;
}

// Seconds since 1970 as text. The clock moves with the run's own time, so a
// headless run with a fixed start is repeatable.
std::string DesktopHost::netTime() {
    if (!netTimeKnown_)
        return "";
    double now = netTimeStart_ + (runner_ ? runner_->elapsed() : 0);
    return std::to_string(static_cast<long long>(now));
}

std::optional<std::string> DesktopHost::answer(const std::string& method) {
    if (method == "getYJUserId")
        return userId();
    if (method == "getNetTime")
        return netTime();
    return std::nullopt;
}

void DesktopHost::installJavaAnswers() {
    std::string start = environment("FISHING_NET_TIME");
    if (start == "none") {
        netTimeKnown_ = false;
    } else if (!start.empty()) {
        // Any finite number is passed on as the host's answer: judging it is the game's job.
        auto seconds = reef::CommandLine::readNumber(start, -kMaxNetTime, kMaxNetTime);
        if (!seconds) {
            reef::log("FISHING_NET_TIME '%s' is not a number of seconds; using the system clock",
                      start.c_str());
        }
        netTimeStart_ = seconds ? *seconds : systemSeconds();
    } else {
        netTimeStart_ = systemSeconds();
    }
    reef::JavaBridge::setStaticStringMethodHandler(
        [this](const std::string& className,
               const std::string& method) -> std::optional<std::string> {
            if (className != kJavaHostClass)
                return std::nullopt;
            return answer(method);
        });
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
    GameRandom::setClock([seed, runner] {
        double t = runner ? runner->elapsed() : 0;
        auto micros = static_cast<int64_t>(t * 1e6);
        return TimeOfDay{micros / 1000000, (seed + micros) % 1000000};
    });
}

void DesktopHost::startAudio() {
    if (!AudioProbe::deviceLikely()) {
        reef::log("no audio device; playing silently");
        return;
    }
    reef::AudioEngine::getInstance()->setBackend(reef::AudioEngine::createDefaultBackend());
}

// The battle replaces the launch's first scene, as if the player had chosen the stage.
void DesktopHost::enterStage() {
    if (!stage_)
        return;
    std::string name = std::to_string(*stage_);
    reef::Director::getInstance()->replaceScene(GameLayer::scene(name.c_str()));
}

int DesktopHost::run() {
    reef::setAppIdentity(GameApp::identity());
    reef::FileUtils::getInstance()->setDefaultResourceRoot(assetRoot());
    std::string dataFolder = reef::FileUtils::getInstance()->getWritablePath();
    reef::FolderLock lock(dataFolder);
    if (lock.state() == reef::FolderLock::State::InUse) {
        reef::log(
            "fishing: the profile in %s is in use by another copy of the game; close that "
            "one first",
            dataFolder.c_str());
        return 1;
    }
    reef::Runner runner(options_);
    runner_ = &runner;
    runner.open();
    if (!runner.isHeadless())
        startAudio();
    runner.setCallbacks({
        .enterBackground = [] { HostEntry::enterBackground(); },
        .enterForeground = [] { HostEntry::enterForeground(); },
        // Closing the window asks like the back key does; the game decides.
        .quitRequested =
            [] { reef::Director::getInstance()->getTouchDispatcher()->dispatchBackKey(); },
    });
    installJavaAnswers();
    configureSeed();
    reef::Size frame = runner.platform().frameSize();
    if (!HostEntry::rendererInit(static_cast<int>(frame.width), static_cast<int>(frame.height))) {
        runner_ = nullptr;
        return 1;
    }
    enterStage();
    int code = runner.run();
    reef::SettingsStore::getInstance()->flush();
    runner_ = nullptr;
    return code;
}
