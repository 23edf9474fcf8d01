// The desktop host plays the part of the Java host: it answers the game's
// user-id and network-time questions, forwards the mouse and keys as touches
// and the back key, and focus changes as background and foreground.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Startup/Gallery.h"
#include "AutoPlayer.h"
#include "CoinLog.h"
#include "HostLog.h"
#include "InputRecording.h"
#include "reef/base/RefPtr.h"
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
    /// First, so that every line, those of the command line included, goes where it should.
    HostLog log_;
    void addOwnFlags();
    /// Whether start-up should end at `phase` because a stop signal came (see StartupPause).
    bool stopsAt(const char* phase);
    /// Says that the folder's profile is in use, in a window too where there is no terminal.
    void reportProfileInUse(const std::string& dataFolder);
    /// Checks the flags against each other and reads the replay; an error line or nothing.
    std::optional<std::string> settle();
    /// The run once the profile's folder is locked.
    int runWith(reef::Runner& runner, std::optional<Gallery>& gallery);
    /// Everything before the first step that needs no window: the audio, the profile, the
    /// game's launch and the stage asked for. In a window run it runs on a thread of its own
    /// while the window's renderer is made, and touches neither the window nor the runner's
    /// platform. Returns the exit code of a run that ends here, or nothing to go on.
    std::optional<int> launch(bool besideWindow);
    void installJavaAnswers();
    void startNetTime();
    std::optional<std::string> answer(const std::string& method);
    std::string userId();
    std::string netTime();
    void configureSeed();
    void startAudio();
    bool enterStage();
    /// The start of a recording of this run (seed, network time, user id, stage).
    RecordingStart recordingStart();
    void record(RecordedInput::Kind kind, const reef::Point& point = {});
    /// At the start of each step: the replay's inputs of this step, the automatic player.
    void beforeStep(long step);
    void replayInput(const RecordedInput& input);
    /// The state dump, the player's summary, the recording's end and the coin log's close;
    /// false when the state, the recording or the coin log could not be written.
    bool finishRun();
    /// Every ten simulated minutes of an automatic run: the resident memory, for soak runs.
    void reportMemory(long step);
    void printMemory(long step);

    reef::CommandLine commandLine_;
    reef::RunOptions options_;
    std::optional<long long> seed_;
    /// The stage to start in, straight after the launch (--stage N).
    std::optional<int> stage_;
    std::string recordPath_;
    std::string replayPath_;
    std::string dumpPath_;
    std::string coinLogPath_;
    std::string galleryFolder_;
    reef::RefPtr<CoinLog> coinLog_;
    bool bot_ = false;
    /// Whether a sound device seems to be there (asked in window runs only).
    bool audioLikely_ = false;
    std::optional<InputRecording> replay_;
    size_t replayNext_ = 0;
    std::optional<std::string> userIdOverride_;
    InputRecorder recorder_;
    std::unique_ptr<AutoPlayer> autoPlayer_;
    reef::Runner* runner_ = nullptr;
    /// The running scene at the last step (compared only, never used).
    long lastMemoryStep_ = -1;
    double netTimeStart_ = 0;
    bool netTimeKnown_ = true;
};
