// A scene that stands between two scenes for a while, then hands over to the new one.
//
// Order of lifecycle calls across a transition: the old scene gets
// onExitTransitionDidStart and the new scene onEnter when the transition
// starts; when it ends, the old scene gets onExit (and clean-up) and the new
// one onEnterTransitionDidFinish. A scene change asked for during a transition wins:
// the director abandons the transition, whose new scene then leaves with it (onExit
// and clean-up) instead of taking over.
#pragma once

#include "reef/base/RefPtr.h"
#include "reef/scene/Scene.h"

namespace reef {

class TransitionScene : public Scene {
public:
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               float parentOpacity) override;

    Scene* getInScene() const { return inScene_.get(); }
    /// Another scene change superseded this one: it stops, hands over to nothing, and its
    /// new scene leaves when it does.
    void abandon();
    Scene* getOutScene() const { return outScene_.get(); }
    float getDuration() const { return duration_; }

protected:
    bool initWithDuration(float duration, Scene* scene);
    /// How far the transition is, from 0 to 1.
    float progress() const { return duration_ > 0 ? elapsed_ / duration_ : 1.0f; }
    /// Draws the frame of the transition; the default shows the new scene.
    virtual void drawTransition(Renderer& renderer);
    void finish();

    RefPtr<Scene> inScene_;
    RefPtr<Scene> outScene_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool finished_ = false;
    bool abandoned_ = false;
};

}  // namespace reef
