/*
 * Creates layers from a scene file and switches their touch and keypad input. Other check
 * properties, such as "visible", go on to NodeLoader.
 */
#include "reef/ccb/LayerLoader.h"

#include <string_view>

#include "reef/scene/Layer.h"

namespace reef {

LayerLoader* LayerLoader::loader() {
    auto* loader = new LayerLoader();
    loader->autorelease();
    return loader;
}

Node* LayerLoader::createNode(Node*, SceneReader*) {
    return Layer::create();
}

void LayerLoader::onHandlePropTypeCheck(Node* node, Node* parent, const char* name, bool check,
                                        SceneReader* reader) {
    // A node of another class can come through a loader derived from this one.
    auto* layer = dynamic_cast<Layer*>(node);
    // The string_view makes the comparisons below compare characters; comparing the char pointers
    // themselves would compare addresses.
    std::string_view property(name);
    if (layer && property == "touchEnabled") {
        layer->setTouchEnabled(check);
    } else if (layer && property == "keypadEnabled") {
        layer->setKeypadEnabled(check);
    } else {
        NodeLoader::onHandlePropTypeCheck(node, parent, name, check, reader);
    }
}

}  // namespace reef
