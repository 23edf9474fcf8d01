#include "DesktopHost.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "GameRandom.h"
#include "HostEntry.h"
#include "JavaHost.h"
#include "reef/audio/AudioEngine.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/input/TouchDispatcher.h"
#include "reef/io/FileUtils.h"
#include "reef/jni/JavaBridge.h"
#include "reef/storage/SettingsStore.h"

namespace {

constexpr const char* kUserIdKey = "desktopUserId";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

double systemSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string assetRoot() {
    std::string fromEnvironment = environment("FISHING_ASSETS");
    if (!fromEnvironment.empty())
        return fromEnvironment;
    return FISHING_ASSET_ROOT;
}

}  // namespace

const char* DesktopHost::helpText() {
    return "usage: fishing [options]\n"
           "\n"
           "Runs the fishing game in a window, or headless where there is no display.\n"
           "\n"
           "options:\n"
           "  --help              show this text\n"
           "  --version           show the version\n"
           "  --seed N            seed the game's random source (a repeatable run)\n";
}

std::optional<int> DesktopHost::parse(const std::vector<std::string>& args) {
    std::vector<std::string> rest;
    std::string error;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            std::fputs(helpText(), stdout);
            std::fputs(reef::Runner::commonFlagsHelp(), stdout);
            std::fputs(
                "\nenvironment:\n"
                "  FISHING_DATA_DIR    where the profile is kept (default $XDG_DATA_HOME/fishing)\n"
                "  FISHING_ASSETS      the built assets folder\n"
                "  FISHING_USER_ID     the user id the host reports\n"
                "  FISHING_NET_TIME    network time in seconds to start from, or 'none'\n",
                stdout);
            return 0;
        }
        if (arg == "--version") {
            std::printf("fishing %s\n", FISHING_VERSION);
            return 0;
        }
    }
    if (!reef::Runner::parseCommonFlags(args, options_, rest, error)) {
        std::fprintf(stderr, "fishing: %s (see --help)\n", error.c_str());
        return 2;
    }
    for (size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == "--seed" && i + 1 < rest.size()) {
            char* end = nullptr;
            long seed = std::strtol(rest[i + 1].c_str(), &end, 10);
            if (!end || *end != '\0') {
                std::fprintf(stderr, "fishing: --seed wants a whole number, not '%s'\n",
                             rest[i + 1].c_str());
                return 2;
            }
            seed_ = seed;
            ++i;
        } else {
            std::fprintf(stderr, "fishing: unknown option '%s' (see --help)\n", rest[i].c_str());
            return 2;
        }
    }
    return std::nullopt;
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
        char* end = nullptr;
        netTimeStart_ = std::strtod(start.c_str(), &end);
        if (!end || *end != '\0') {
            reef::log("FISHING_NET_TIME '%s' is not a number of seconds; using the system clock",
                      start.c_str());
            netTimeStart_ = systemSeconds();
        }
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
    long seed = *seed_;
    reef::Runner* runner = runner_;
    GameRandom::setClock([seed, runner] {
        double t = runner ? runner->elapsed() : 0;
        auto micros = static_cast<int64_t>(t * 1e6);
        return TimeOfDay{micros / 1000000, (seed + micros) % 1000000};
    });
}

int DesktopHost::run() {
    reef::FileUtils::getInstance()->setDefaultResourceRoot(assetRoot());
    reef::Runner runner(options_);
    runner_ = &runner;
    runner.open();
    if (!runner.isHeadless()) {
        reef::AudioEngine::getInstance()->setBackend(reef::AudioEngine::createDefaultBackend());
    }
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
    HostEntry::rendererInit(static_cast<int>(frame.width), static_cast<int>(frame.height));
    int code = runner.run();
    runner_ = nullptr;
    return code;
}
