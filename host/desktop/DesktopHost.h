// The desktop host plays the part of the Java host: it answers the game's
// user-id and network-time questions, forwards the mouse and keys as touches
// and the back key, and focus changes as background and foreground.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reef/platform/CommandLine.h"
#include "reef/platform/Runner.h"

class DesktopHost {
public:
    DesktopHost();

    /// Parses the command line; returns an exit code to stop with, or nothing to run.
    std::optional<int> parse(const std::vector<std::string>& args);
    /// Runs the game; returns the exit code.
    int run();

private:
    void installJavaAnswers();
    std::optional<std::string> answer(const std::string& method);
    std::string userId();
    std::string netTime();
    void configureSeed();
    void startAudio();
    void enterStage();

    reef::CommandLine commandLine_;
    reef::RunOptions options_;
    std::optional<long long> seed_;
    /// The stage to start in, straight after the launch (--stage N).
    std::optional<int> stage_;
    reef::Runner* runner_ = nullptr;
    double netTimeStart_ = 0;
    bool netTimeKnown_ = true;
};
