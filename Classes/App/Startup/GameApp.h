// The application object: configures the engine, loads the tables, creates
// the player profile and shows the first scene; pauses and resumes with the host.
#pragma once

#include "reef/base/AppIdentity.h"
#include "reef/core/Application.h"

class GameApp : public reef::Application {
public:
    GameApp() = default;
    ~GameApp() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// The game's name, data folder, data folder variable and settings mark, which every
    /// host hands to the engine before it starts it.
    static reef::AppIdentity identity();

    /// The asset search paths, in the order they are looked up.
    static const char* const kSearchPaths[];
    static const int kSearchPathCount;
};
