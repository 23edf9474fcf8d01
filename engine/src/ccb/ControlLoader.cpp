/*
 * Gives a control its action, enabled state and selected state from a scene file. Each handler
 * acts only on a Control node and a name it knows, and otherwise calls the LayerLoader handler of
 * the same type, so a control also accepts the properties of layers and plain nodes.
 */
#include "reef/ccb/ControlLoader.h"

#include <string_view>

#include "reef/ui/Control.h"

namespace reef {

ControlLoader* ControlLoader::loader() {
    auto* loader = new ControlLoader();
    loader->autorelease();
    return loader;
}

Node* ControlLoader::createNode(Node*, SceneReader*) {
    return Control::create();
}

void ControlLoader::onHandlePropTypeBlockControl(Node* node, Node* parent, const char* name,
                                                 BlockControlData block, SceneReader* reader) {
    auto* control = dynamic_cast<Control*>(node);
    if (control && std::string_view(name) == "ccControl") {
        // Without a resolved selector no target is added, but "ccControl" still counts as handled
        // and does not reach the log of unexpected properties.
        if (block.selector) {
            control->addTargetWithActionForControlEvents(block.target, block.selector,
                                                         block.controlEvents);
        }
    } else {
        LayerLoader::onHandlePropTypeBlockControl(node, parent, name, block, reader);
    }
}

void ControlLoader::onHandlePropTypeCheck(Node* node, Node* parent, const char* name, bool check,
                                          SceneReader* reader) {
    auto* control = dynamic_cast<Control*>(node);
    std::string_view property(name);
    if (control && property == "enabled") {
        control->setEnabled(check);
    } else if (control && property == "selected") {
        control->setSelected(check);
    } else {
        LayerLoader::onHandlePropTypeCheck(node, parent, name, check, reader);
    }
}

}  // namespace reef
