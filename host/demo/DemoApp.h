// The demo as an application: sets the design size and the resource root,
// reads the demo atlas and runs the demo scene from its scene file. Going to the background
// pauses the director; coming back resumes it.
#pragma once

#include <string>
#include <utility>

#include "reef/base/Geometry.h"
#include "reef/core/Application.h"

namespace demo {

class DemoApp : public reef::Application {
public:
    static constexpr reef::Size kDesignSize{1024, 576};
    static constexpr char kAtlas[] = "demo/demo.atlas";

    /// `assetRoot` is the build's asset folder (it holds demo/ and ios/, where the scene files are).
    explicit DemoApp(std::string assetRoot) : assetRoot_(std::move(assetRoot)) {}

    /// False, with a log line, when the demo atlas or the scene file cannot be read.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    std::string assetRoot_;
};

}  // namespace demo
