#include "GameLayer.h"

#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/scene/Scene.h"
#include "reef/scene/TransitionFade.h"

namespace {

constexpr float kLeaveFadeSeconds = 0.3f;

}  // namespace

GameLayer* GameLayer::create() {
    return reef::createAutoreleased<GameLayer>();
}

GameLayer::~GameLayer() {
    reef::log("~GameLayer");
}

void GameLayer::exitGameLayerSelect(float) {
    // The title screen is not built yet: an empty scene stands in for it.
    reef::Director::getInstance()->replaceScene(
        reef::TransitionFade::create(kLeaveFadeSeconds, reef::Scene::create()));
}
