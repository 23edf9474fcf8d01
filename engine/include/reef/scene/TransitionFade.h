// Fades the old scene out to a colour, then the new scene in from it.
#pragma once

#include "reef/base/Color.h"
#include "reef/scene/TransitionScene.h"

namespace reef {

class TransitionFade : public TransitionScene {
public:
    /// Fades through black.
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);

    /// The colour's opacity in this frame: 0 at the ends, 255 at the middle.
    uint8_t overlayOpacity() const;

protected:
    void drawTransition(Renderer& renderer) override;

private:
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);
    Color3B fadeColor_;
};

}  // namespace reef
