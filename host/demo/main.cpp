// reef_demo: the engine's showcase (see docs/demo.md). Takes the common host
// flags; its pictures come from $FISHING_ASSETS or the build's asset folder.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DemoApp.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/platform/Runner.h"

namespace {

std::string assetRoot() {
    const char* fromEnvironment = std::getenv("FISHING_ASSETS");
    return fromEnvironment && *fromEnvironment ? fromEnvironment : REEF_DEMO_ASSETS;
}

void printHelp() {
    std::printf(
        "Usage: reef_demo [flags]\n"
        "The engine demo: fish, bubbles, a Chinese title, a list and a button over the sea "
        "floor.\n"
        "The button changes the title; Escape or Backspace quits.\n\n"
        "%s"
        "  --help              show this text\n\n"
        "Pictures are read from $FISHING_ASSETS, else %s.\n",
        reef::Runner::commonFlagsHelp(), REEF_DEMO_ASSETS);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        printHelp();
        return 0;
    }
    reef::RunOptions options;
    std::vector<std::string> rest;
    std::string error;
    if (!reef::Runner::parseCommonFlags(args, options, rest, error) || !rest.empty()) {
        if (error.empty())
            error = "unknown flag '" + rest.front() + "'";
        std::fprintf(stderr, "reef_demo: %s (--help lists the flags)\n", error.c_str());
        return 2;
    }

    reef::Runner runner(options);
    runner.open();
    if (!runner.isHeadless()) {
        reef::Size frame = runner.platform().frameSize();
        reef::log("demo: window %dx%d", static_cast<int>(frame.width),
                  static_cast<int>(frame.height));
    }
    demo::DemoApp app(assetRoot());
    runner.setCallbacks({[&app] { app.applicationDidEnterBackground(); },
                         [&app] { app.applicationWillEnterForeground(); },
                         {}});
    if (!app.run())
        return 1;
    int code = runner.run();
    reef::log("demo: stopped after %.2f s", runner.elapsed());
    reef::Director::getInstance()->end();
    return code;
}
