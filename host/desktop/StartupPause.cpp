/*
 * Holds start-up at one moment chosen through the environment. The phase, step and log-line hooks
 * each compare what they are given with the same stored request, and a match enters the shared
 * wait, which polls for a stop request. With no request set, nothing matches and the run goes on.
 */
#include "StartupPause.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "reef/platform/StopSignals.h"

namespace {

constexpr const char* kLogLinePrefix = "log:";
constexpr const char* kStepPrefix = "step ";

bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

const std::string& StartupPause::request() {
    // Read once, on the first call; a later change of the environment has no effect.
    static const std::string requested = [] {
        const char* value = std::getenv("FISHING_PAUSE_AT");
        return std::string(value ? value : "");
    }();
    return requested;
}

bool StartupPause::at(const std::string& phase) {
    if (!request().empty() && request() == phase)
        pause(phase);
    return reef::stopRequested();
}

void StartupPause::atStep(long step) {
    if (startsWith(request(), kStepPrefix) && request() == kStepPrefix + std::to_string(step))
        pause(request());
}

void StartupPause::atLogLine(const std::string& line) {
    static bool paused = false;
    if (paused || !startsWith(request(), kLogLinePrefix))
        return;
    if (line.find(request().substr(std::string(kLogLinePrefix).size())) == std::string::npos)
        return;
    // Set before the wait, so later lines holding the text, even from another thread during it, do
    // not pause again.
    paused = true;
    pause(request());
}

// Written straight to standard error: the pause may come from inside the log itself.
void StartupPause::pause(const std::string& moment) {
    std::fprintf(stderr, "fishing: paused at %s\n", moment.c_str());
    std::fflush(stderr);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!reef::stopRequested() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}
