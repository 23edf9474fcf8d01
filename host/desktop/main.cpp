// The desktop host of the fishing game.
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "StartupPause.h"
#include "reef/platform/StopSignals.h"

int main(int argc, char** argv) {
    // First of all: from here on SIGINT and SIGTERM only ask the game to stop, and every
    // phase of start-up checks the request, so a signal at any moment ends the run cleanly.
    reef::installStopSignals();
    if (StartupPause::at("start"))
        return 0;
    std::vector<std::string> args(argv + 1, argv + argc);
    DesktopHost host;
    if (auto code = host.parse(args))
        return *code;
    return host.run();
}
