// What a node needs from the engine that runs it: the scheduler, the action
// manager, the touch dispatcher, the design size and the stage.
//
// The context sits below the scene graph; the director drives it (it steps
// the scheduler and the action manager once a frame, keeps the design size
// and is the stage). Every node keeps a pointer to the context that was
// current when it was made and reaches the engine only through it.
#pragma once

#include "reef/base/Geometry.h"
#include "reef/input/TouchDispatcher.h"
#include "reef/runtime/ActionManager.h"
#include "reef/runtime/Scheduler.h"

namespace reef {

class SceneStage;

class EngineContext {
public:
    EngineContext();
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    /// The context new nodes join. One is made on first use and lives as long as the process
    /// (objects released during static destruction may still reach it).
    static EngineContext& current();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return touchDispatcher_; }

    /// The size the game lays out in (what scenes and full-screen layers take).
    const Size& getWinSize() const { return winSize_; }
    void setWinSize(const Size& size) { winSize_ = size; }

    /// Who runs the scenes; null until a director takes the stage.
    SceneStage* getStage() const { return stage_; }
    void setStage(SceneStage* stage) { stage_ = stage; }

private:
    TouchDispatcher touchDispatcher_;
    Scheduler scheduler_;
    ActionManager actionManager_;
    Size winSize_{1024, 768};
    SceneStage* stage_ = nullptr;
};

}  // namespace reef
