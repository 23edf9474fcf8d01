/*
 * Creates colour layers from a scene file and sets their blend mode. Other blend properties go to
 * the inherited handler, and the remaining types use those of LayerLoader.
 */
#include "reef/ccb/LayerColorLoader.h"

#include <string_view>

#include "reef/scene/LayerColor.h"

namespace reef {

LayerColorLoader* LayerColorLoader::loader() {
    auto* loader = new LayerColorLoader();
    loader->autorelease();
    return loader;
}

Node* LayerColorLoader::createNode(Node*, SceneReader*) {
    return LayerColor::create();
}

void LayerColorLoader::onHandlePropTypeBlendMode(Node* node, Node* parent, const char* name,
                                                 BlendMode blend, SceneReader* reader) {
    auto* layer = dynamic_cast<LayerColor*>(node);
    // In this chain "blendFunc" is known only here; NodeLoader's blend handler just logs the name.
    if (layer && std::string_view(name) == "blendFunc") {
        layer->setBlendMode(blend);
    } else {
        LayerLoader::onHandlePropTypeBlendMode(node, parent, name, blend, reader);
    }
}

}  // namespace reef
