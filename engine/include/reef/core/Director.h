// The director: runs the current scene and drives one frame at a time. It is
// the stage of the engine's context (see EngineContext), whose scheduler,
// action manager and touch dispatcher it steps and hands out.
//
// A host calls mainLoop(dt) once per frame after it has dispatched that
// frame's input. A frame runs, in order: timers and updates, actions, the
// scene switch if one is pending, the render, then the autorelease pool drains.
#pragma once

#include <functional>

#include "reef/base/Geometry.h"
#include "reef/base/RefArray.h"
#include "reef/runtime/SceneStage.h"

namespace reef {

class ActionManager;
class EngineContext;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

enum class ResolutionPolicy {
    ShowAll,   ///< the whole design area is visible, letterboxed where the aspect ratios differ
    ExactFit,  ///< the design area is stretched to the frame
    /// The design width stays; the design height follows the frame's aspect, at every frame
    /// size change (a resized window), so the design area fills the frame.
    FixedWidth,
};

class Director : public SceneStage {
public:
    static Director* getInstance();
    /// Whether the director exists (false during static destruction, say).
    static bool hasInstance();

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    TouchDispatcher* getTouchDispatcher() const;
    EngineContext& getContext() const { return *context_; }

    // --- Scenes ---
    void runWithScene(Scene* scene);
    /// The new scene takes over at the end of the current frame's updates.
    void replaceScene(Scene* scene) override;
    bool hasSceneChangePending() const override { return nextScene_ != nullptr; }
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const override { return runningScene_; }
    /// True while a transition scene is between two scenes.
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // --- Window ---
    /// Posted (no object) when a frame size change gave a FixedWidth design a new height.
    static constexpr const char* kDesignSizeChanged = "reef_design_size_changed";

    /// The size of the host's drawing surface, in pixels. Under FixedWidth the design height
    /// follows it (posting kDesignSizeChanged when it changes).
    void setFrameSize(const Size& size);
    const Size& getFrameSize() const { return frameSize_; }
    /// Under FixedWidth `height` is ignored: the frame's aspect gives it.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    /// The design size: what the game lays out in.
    const Size& getWinSize() const { return winSize_; }
    Size getVisibleSize() const { return winSize_; }
    Point getVisibleOrigin() const { return {}; }
    /// Pixels per design point, and where the design area starts in the frame.
    Point getViewportScale() const { return viewportScale_; }
    Rect getViewportRect() const { return viewport_; }
    /// A frame pixel position (origin top left, y down) to design points (origin bottom left).
    Point convertFrameToDesign(const Point& framePixel) const;
    Point convertDesignToFrame(const Point& designPoint) const;

    // --- Loop ---
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    /// Runs one frame of `dt` seconds.
    void mainLoop(float dt);
    /// Draws the running scene with `renderer` (also done by mainLoop when a renderer is set).
    void drawScene(Renderer& renderer);
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }

    /// While paused, timers and actions stand still; the scene still draws.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    /// While stopped, mainLoop does nothing at all.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// Ends the run: the scene exits and is cleaned up; the host sees hasEnded() and quits.
    void end();
    bool hasEnded() const { return ended_; }

    /// Seconds of simulated time since start (sum of the frames' dt).
    double getTotalTime() const { return totalTime_; }
    unsigned long getTotalFrames() const { return totalFrames_; }

    /// Drops every scene, timer, action and handler: a fresh director for the next test.
    void reset();

private:
    Director();
    ~Director();  // never runs: the director lives as long as the process
    void setNextScene();
    void purgeScenes();

    EngineContext* context_;
    Renderer* renderer_ = nullptr;

    Scene* runningScene_ = nullptr;  // retained
    Scene* nextScene_ = nullptr;     // retained
    RefArray<Scene> sceneStack_;
    bool sendCleanupToScene_ = false;

    Size frameSize_{1024, 768};
    Size designSize_{1024, 768};
    Size winSize_{1024, 768};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    Point viewportScale_{1, 1};
    Rect viewport_{0, 0, 1024, 768};
    void updateViewport();
    /// The design size under FixedWidth for the current frame.
    Size fixedWidthDesign(float width) const;

    double animationInterval_ = 1.0 / 60;
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    double totalTime_ = 0;
    unsigned long totalFrames_ = 0;
};

}  // namespace reef
