// What runs the scenes, as the scene graph sees it: a transition asks it for
// the scene it replaces and hands it the scene that takes over. The director
// is the one stage of a run.
#pragma once

namespace reef {

class Scene;

class SceneStage {
public:
    /// The scene on stage now, or null.
    virtual Scene* getRunningScene() const = 0;
    /// `scene` takes over at the end of the current frame's updates.
    virtual void replaceScene(Scene* scene) = 0;
    /// Whether a scene change has been asked for and not yet made.
    virtual bool hasSceneChangePending() const = 0;

protected:
    ~SceneStage() = default;
};

}  // namespace reef
