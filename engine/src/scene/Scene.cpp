/*
 * Makes a node of window size, placed by its lower-left corner but scaled about its centre.
 */
#include "reef/scene/Scene.h"

#include "reef/runtime/EngineContext.h"

namespace reef {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(getContext().getWinSize());
    return true;
}

}  // namespace reef
