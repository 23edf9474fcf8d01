#include "reef/scene/Scene.h"

#include "reef/core/Director.h"

namespace reef {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace reef
