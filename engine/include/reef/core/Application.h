// The application object a game derives from: the engine calls it when the
// launch has finished and when the app goes to the background and comes back.
#pragma once

namespace reef {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The one application, or null before it is made.
    static Application* getInstance();

    /// Called once by run(); returns whether the launch succeeded.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    /// Starts the application: calls applicationDidFinishLaunching(). The host then
    /// drives frames through the director.
    bool run();
};

}  // namespace reef
