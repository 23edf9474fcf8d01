/*
 * Creates menus from a scene file and sets whether they are enabled. Other check properties go to
 * LayerLoader, so a menu also accepts "touchEnabled" and "keypadEnabled".
 */
#include "reef/ccb/MenuLoader.h"

#include <string_view>

#include "reef/ui/Menu.h"

namespace reef {

MenuLoader* MenuLoader::loader() {
    auto* loader = new MenuLoader();
    loader->autorelease();
    return loader;
}

Node* MenuLoader::createNode(Node*, SceneReader*) {
    return Menu::create();
}

void MenuLoader::onHandlePropTypeCheck(Node* node, Node* parent, const char* name, bool check,
                                       SceneReader* reader) {
    auto* menu = dynamic_cast<Menu*>(node);
    if (menu && std::string_view(name) == "enabled") {
        menu->setEnabled(check);
    } else {
        LayerLoader::onHandlePropTypeCheck(node, parent, name, check, reader);
    }
}

}  // namespace reef
