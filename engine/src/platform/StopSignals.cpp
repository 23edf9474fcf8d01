#include "reef/platform/StopSignals.h"

#include <csignal>

namespace reef {
namespace {

volatile std::sig_atomic_t received = 0;

// Async-signal-safe: it only stores the signal's number.
extern "C" void onStopSignal(int signal) {
    received = signal;
}

}  // namespace

void installStopSignals() {
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool stopSignalsInstalled() {
    struct sigaction current {};
    sigaction(SIGTERM, nullptr, &current);
    return current.sa_handler == onStopSignal;
}

void clearStopRequest() {
    received = 0;
}

bool stopRequested() {
    return received != 0;
}

const char* stopSignalName() {
    return received == SIGINT ? "Ctrl-C (SIGINT)" : "SIGTERM";
}

}  // namespace reef
