/*
 * Drives the frame loop, switches scenes and maps frame pixels to design coordinates. Requests to
 * push, replace or pop a scene only change the stack and record the next scene; the switch itself
 * waits for the main loop, which does it between updating and drawing. Popping the last scene is
 * the exception: it ends the run at once. The running and next scenes are raw pointers that each
 * carry one counted reference, so every change must pair a retain with a release. Frame size,
 * design size and policy together determine the viewport, which is recomputed whenever they are
 * set.
 */
#include "reef/core/Director.h"

#include <algorithm>

#include "reef/base/AutoreleasePool.h"
#include "reef/base/RefPtr.h"
#include "reef/core/NotificationCenter.h"
#include "reef/input/TouchDispatcher.h"
#include "reef/render/Renderer.h"
#include "reef/runtime/ActionManager.h"
#include "reef/runtime/EngineContext.h"
#include "reef/runtime/Scheduler.h"
#include "reef/scene/Scene.h"
#include "reef/scene/TransitionScene.h"

namespace reef {
namespace {

Director* instance = nullptr;
bool destroyed = false;

}  // namespace

Director* Director::getInstance() {
    if (!instance) {
        // Never destroyed: objects released during static destruction may still ask for it.
        instance = new Director();
    }
    return instance;
}

bool Director::hasInstance() {
    return instance && !destroyed;
}

// The context current at construction is kept, so later calls reach the same scheduler, action
// manager and touch dispatcher.
Director::Director() : context_(&EngineContext::current()) {
    context_->setStage(this);
    context_->setWinSize(winSize_);
}

Director::~Director() {
    destroyed = true;
    context_->setStage(nullptr);
}

Scheduler* Director::getScheduler() const {
    return &context_->getScheduler();
}

ActionManager* Director::getActionManager() const {
    return &context_->getActionManager();
}

TouchDispatcher* Director::getTouchDispatcher() const {
    return &context_->getTouchDispatcher();
}

void Director::runWithScene(Scene* scene) {
    if (!scene)
        return;
    if (runningScene_) {
        replaceScene(scene);
        return;
    }
    pushScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene)
        return;
    if (sceneStack_.empty()) {
        pushScene(scene);
        return;
    }
    // The replaced scene leaves the stack for good, so it is cleaned up as well as exited.
    sendCleanupToScene_ = true;
    sceneStack_.eraseAt(sceneStack_.size() - 1);
    sceneStack_.pushBack(scene);
    // Retained before the old request is released: both may be the same scene, and this could be
    // its last reference.
    safeRetain(scene);
    safeRelease(nextScene_);
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene)
        return;
    // The covered scene stays in the stack to be entered again, so it exits without cleanup.
    sendCleanupToScene_ = false;
    sceneStack_.pushBack(scene);
    safeRetain(scene);
    safeRelease(nextScene_);
    nextScene_ = scene;
}

void Director::popScene() {
    if (sceneStack_.empty())
        return;
    sceneStack_.eraseAt(sceneStack_.size() - 1);
    if (sceneStack_.empty()) {
        end();
        return;
    }
    sendCleanupToScene_ = true;
    Scene* scene = sceneStack_.back();
    scene->retain();
    safeRelease(nextScene_);
    nextScene_ = scene;
}

void Director::setNextScene() {
    // Takes over the reference the request held. The field is emptied before any scene callback
    // runs, so a scene requested from onExit() or onEnter() is kept for the next switch.
    RefPtr<Scene> next = RefPtr<Scene>::adopt(nextScene_);
    nextScene_ = nullptr;
    auto* runningTransition = dynamic_cast<TransitionScene*>(runningScene_);
    bool nextIsTransition = dynamic_cast<TransitionScene*>(next.get()) != nullptr;
    // Only the scene a transition brings in has entered already; another scene asked for
    // during the fade supersedes it, and the scene it was bringing in leaves with it.
    bool nextHasEntered = runningTransition && runningTransition->getInScene() == next.get();
    if (runningTransition && !nextHasEntered)
        runningTransition->abandon();
    // A transition takes over the old scene's exit; otherwise it exits here.
    if (!nextIsTransition && runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        if (sendCleanupToScene_)
            runningScene_->cleanup();
    }
    safeRelease(runningScene_);
    runningScene_ = next.get();
    safeRetain(runningScene_);
    // The scene a transition hands over to has already entered.
    if (!nextHasEntered && runningScene_) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

void Director::setFrameSize(const Size& size) {
    frameSize_ = size;
    if (policy_ != ResolutionPolicy::FixedWidth) {
        updateViewport();
        return;
    }
    // Only this policy derives the design height from the frame, so a resize can change the design
    // size too.
    Size design = fixedWidthDesign(designSize_.width);
    bool changed = design.height != designSize_.height;
    designSize_ = design;
    winSize_ = design;
    context_->setWinSize(winSize_);
    // Done before the notification, so observers already find the new window size and viewport.
    updateViewport();
    if (changed)
        NotificationCenter::getInstance()->postNotification(kDesignSizeChanged);
}

Size Director::fixedWidthDesign(float width) const {
    // Without a usable frame size the present height stays, which also avoids dividing by zero.
    if (frameSize_.width <= 0 || frameSize_.height <= 0)
        return {width, designSize_.height};
    // A design width of 1024 on a 2048x1152 frame gives a height of 1152 * 1024 / 2048 = 576.
    return {width, frameSize_.height * width / frameSize_.width};
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // The height passed in is ignored under this policy.
    if (policy == ResolutionPolicy::FixedWidth)
        height = fixedWidthDesign(width).height;
    designSize_ = {width, height};
    winSize_ = designSize_;
    context_->setWinSize(winSize_);
    policy_ = policy;
    updateViewport();
}

void Director::updateViewport() {
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    // The smaller ratio keeps the whole design visible and undistorted. A 1024x768 design on a
    // 2048x1152 frame has ratios 2 and 1.5; with 1.5 the viewport is 1536x1152, centred with 256
    // pixels free on each side.
    if (policy_ != ResolutionPolicy::ExactFit)
        sx = sy = std::min(sx, sy);
    viewportScale_ = {sx, sy};
    float w = designSize_.width * sx;
    float h = designSize_.height * sy;
    viewport_ = {(frameSize_.width - w) / 2, (frameSize_.height - h) / 2, w, h};
}

// Frame y grows downwards and design y upwards, hence the flip. In a 1536x1152 viewport at x 256
// with scale 1.5, pixel (1024, 576) becomes (512, 384) in a 1024x768 design.
Point Director::convertFrameToDesign(const Point& framePixel) const {
    float x = (framePixel.x - viewport_.origin.x) / viewportScale_.x;
    float yFromTop = (framePixel.y - viewport_.origin.y) / viewportScale_.y;
    return {x, designSize_.height - yFromTop};
}

Point Director::convertDesignToFrame(const Point& designPoint) const {
    return {viewport_.origin.x + designPoint.x * viewportScale_.x,
            viewport_.origin.y + (designSize_.height - designPoint.y) * viewportScale_.y};
}

void Director::mainLoop(float dt) {
    if (!animating_ || ended_)
        return;
    // Pausing stops time, scheduler and actions, while scene switches and drawing go on.
    if (!paused_) {
        totalTime_ += dt;
        context_->getScheduler().update(dt);
        context_->getActionManager().update(dt);
    }
    // After the updates, so a scene requested by one of them is drawn in this same frame.
    if (nextScene_)
        setNextScene();
    if (renderer_)
        drawScene(*renderer_);
    ++totalFrames_;
    // Last, so objects autoreleased during the frame outlive its updates and drawing.
    AutoreleasePool::current()->clear();
}

void Director::drawScene(Renderer& renderer) {
    if (runningScene_)
        runningScene_->visit(renderer, AffineTransform::identity(), 1.0f);
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    paused_ = false;
}

void Director::purgeScenes() {
    if (runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
        safeRelease(runningScene_);
        runningScene_ = nullptr;
    }
    // A requested scene that was never entered needs no exit calls, only its reference dropped.
    safeRelease(nextScene_);
    nextScene_ = nullptr;
    sceneStack_.clear();
}

void Director::end() {
    if (ended_)
        return;
    purgeScenes();
    // From here mainLoop() returns at once until reset() clears the flag.
    ended_ = true;
}

void Director::reset() {
    // Scenes exit first; whatever they leave scheduled, running or registered is then removed.
    purgeScenes();
    context_->getScheduler().unscheduleAll();
    context_->getActionManager().removeAllActions();
    context_->getTouchDispatcher().removeAllDelegates();
    AutoreleasePool::current()->clear();
    paused_ = false;
    animating_ = true;
    ended_ = false;
    totalTime_ = 0;
    totalFrames_ = 0;
    renderer_ = nullptr;
    // Set before the design resolution, whose viewport is computed from it.
    frameSize_ = {1024, 768};
    setDesignResolutionSize(1024, 768, ResolutionPolicy::ShowAll);
}

}  // namespace reef
