#include "reef/scene/TransitionScene.h"

#include "reef/render/Renderer.h"
#include "reef/runtime/EngineContext.h"
#include "reef/runtime/SceneStage.h"

namespace reef {

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init())
        return false;
    duration_ = duration;
    inScene_.reset(scene);
    SceneStage* stage = getContext().getStage();
    outScene_.reset(stage ? stage->getRunningScene() : nullptr);
    if (!outScene_) {
        // Nothing to fade from: an empty scene stands in for the old one.
        outScene_.reset(Scene::create());
        outScene_->onEnter();
    }
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (finished_)
        return;
    elapsed_ += dt;
    if (elapsed_ >= duration_)
        finish();
}

void TransitionScene::finish() {
    finished_ = true;
    unscheduleUpdate();
    // The director sees that the running scene is this transition and does not
    // enter the new scene a second time. A change asked for meanwhile wins.
    SceneStage* stage = getContext().getStage();
    if (stage && stage->getRunningScene() == this && !stage->hasSceneChangePending())
        stage->replaceScene(inScene_.get());
}

void TransitionScene::abandon() {
    abandoned_ = true;
    finished_ = true;
    unscheduleUpdate();
}

void TransitionScene::onExit() {
    Scene::onExit();
    outScene_->onExit();
    if (abandoned_) {
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
    } else {
        inScene_->onEnterTransitionDidFinish();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    outScene_->cleanup();
    if (abandoned_)
        inScene_->cleanup();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform&, float) {
    drawTransition(renderer);
}

void TransitionScene::drawTransition(Renderer& renderer) {
    inScene_->visit(renderer, AffineTransform::identity(), 1.0f);
}

}  // namespace reef
