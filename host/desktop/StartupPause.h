// A hook for the tests of start-up: FISHING_PAUSE_AT names a moment where the host waits
// until a stop signal arrives (two minutes at most), so that a test can send SIGTERM at
// exactly that moment and check that the run still ends cleanly. The moment is a phase
// ("start", "parsed", "assets", "locked", "window", "profile", "launched"), a step
// ("step N", before the step N of the run) or "log:TEXT", the first log line that holds TEXT.
// On pausing the host says "fishing: paused at MOMENT" on standard error.
#pragma once

#include <string>

class StartupPause {
public:
    /// At the phase `phase`: pauses when it is the one asked for. Returns whether a stop was
    /// requested, paused or not.
    static bool at(const std::string& phase);
    /// Before each step: pauses at the step asked for.
    static void atStep(long step);
    /// For each log line: pauses at the first one that holds the text asked for.
    static void atLogLine(const std::string& line);

private:
    static const std::string& request();
    static void pause(const std::string& moment);
};
