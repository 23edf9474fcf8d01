/*
 * Fades the outgoing scene into a plain colour and then the incoming scene out of it. The base
 * class keeps the time and both scenes; each frame drawTransition picks one scene by progress and
 * lays a window-sized quad over it, with the opacity from overlayOpacity.
 */
#include "reef/scene/TransitionFade.h"

#include <algorithm>

#include "reef/render/Renderer.h"
#include "reef/runtime/EngineContext.h"

namespace reef {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::black());
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade();
    if (!transition->initWithDuration(duration, scene, color)) {
        delete transition;
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    fadeColor_ = color;
    return TransitionScene::initWithDuration(duration, scene);
}

uint8_t TransitionFade::overlayOpacity() const {
    float t = std::clamp(progress(), 0.0f, 1.0f);
    // Rises to 1 at half time and falls back: t = 0.25 and t = 0.75 both give 0.5, which rounds to
    // opacity 128.
    float alpha = t < 0.5f ? t * 2 : (1 - t) * 2;
    return static_cast<uint8_t>(alpha * 255 + 0.5f);
}

void TransitionFade::drawTransition(Renderer& renderer) {
    // The scenes swap at 0.5, exactly where the overlay reaches 255, so the cut is hidden behind
    // solid colour.
    Scene* shown = progress() < 0.5f ? outScene_.get() : inScene_.get();
    shown->visit(renderer, AffineTransform::identity(), 1.0f);
    Size win = getContext().getWinSize();
    Color4B c{fadeColor_.r, fadeColor_.g, fadeColor_.b, overlayOpacity()};
    Vertex quad[4] = {{{0, 0}, 0, 0, c},
                      {{win.width, 0}, 1, 0, c},
                      {{0, win.height}, 0, 1, c},
                      {{win.width, win.height}, 1, 1, c}};
    renderer.drawQuad(nullptr, quad, BlendMode::Alpha);
}

}  // namespace reef
