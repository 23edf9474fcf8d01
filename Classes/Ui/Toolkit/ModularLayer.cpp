/*
 * Decides which touches a dialog's backdrop takes for itself. init enables touches, the
 * registration asks the dispatcher to swallow whatever is claimed, and touchBegan makes the claim.
 */
#include "Ui/Toolkit/ModularLayer.h"

#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/input/TouchDispatcher.h"

ModularLayer* ModularLayer::create() {
    return reef::createAutoreleased<ModularLayer>();
}

ModularLayer::~ModularLayer() {
    reef::log("~ModularLayer");
}

bool ModularLayer::touchBegan(reef::Touch* touch) {
    const reef::Node* parent = getParent();
    // Only the direct parent is checked, and a layer without one counts as shown.
    if (!isVisible() || (parent && !parent->isVisible()))
        return false;
    // The touch is converted to the layer's own space, so the rectangle starts at zero wherever
    // the layer stands.
    const reef::Rect area{reef::Point{}, getContentSize()};
    return area.containsPoint(convertTouchToNodeSpace(touch));
}

void ModularLayer::registerWithTouchDispatcher() {
    reef::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(
        this, reef::kMenuTouchPriority, true);
}

bool ModularLayer::init() {
    if (!LayerColor::init())
        return false;
    setTouchEnabled(true);
    return true;
}
