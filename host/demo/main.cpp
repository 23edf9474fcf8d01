// reef_demo: the engine's showcase (see docs/demo.md). Takes the common host
// flags; its pictures come from $FISHING_ASSETS or the build's asset folder.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DemoApp.h"
#include "reef/base/AppIdentity.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/platform/CommandLine.h"
#include "reef/platform/Runner.h"

namespace {

std::string assetRoot() {
    const char* fromEnvironment = std::getenv("FISHING_ASSETS");
    // A variable that is set but empty counts as unset, so the built-in folder is used.
    return fromEnvironment && *fromEnvironment ? fromEnvironment : REEF_DEMO_ASSETS;
}

reef::CommandLine commandLine() {
    return reef::CommandLine({
        "reef_demo",
        REEF_DEMO_VERSION,
        "The engine demo: fish, bubbles, a Chinese title, a list and a button over the sea "
        "floor.\nThe button changes the title; Escape or Backspace quits.",
        std::string("Pictures are read from $FISHING_ASSETS, else ") + REEF_DEMO_ASSETS + ".\n",
    });
}

}  // namespace

int main(int argc, char** argv) {
    // The program's own name, argv[0], is skipped.
    std::vector<std::string> args(argv + 1, argv + argc);
    reef::RunOptions options;
    reef::ParseOutcome outcome = commandLine().parse(args, options);
    // When parsing decides that nothing should run, the report supplies the exit code.
    if (!outcome.run)
        return reef::CommandLine::report(outcome);
    reef::AppIdentity identity;
    identity.name = "reef demo";
    // The identity is set before the runner exists, so that it is in place when the runner opens.
    reef::setAppIdentity(identity);

    reef::Runner runner(options);
    runner.open();
    // Without a window there is no frame size worth logging.
    if (!runner.isHeadless()) {
        reef::Size frame = runner.platform().frameSize();
        reef::log("demo: window %dx%d", static_cast<int>(frame.width),
                  static_cast<int>(frame.height));
    }
    demo::DemoApp app(assetRoot());
    // The callbacks hold `app` by reference, so it must stay alive while the runner loops; as a
    // local of main it does.
    runner.setCallbacks({[&app] { app.applicationDidEnterBackground(); },
                         [&app] { app.applicationWillEnterForeground(); },
                         {},
                         {}});
    // A failed start ends with code 1 before the loop is entered.
    if (!app.run())
        return 1;
    int code = runner.run();
    reef::log("demo: stopped after %.2f s", runner.elapsed());
    // The director is ended after the loop has returned, and the exit code was saved before that.
    reef::Director::getInstance()->end();
    return code;
}
