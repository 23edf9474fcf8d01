/*
 * Gives a menu item its action and enabled state from a scene file. The action arrives as a target
 * and selector that the reader has already resolved; names not known here go on to NodeLoader.
 */
#include "reef/ccb/MenuItemLoader.h"

#include <string_view>

#include "reef/ui/MenuItem.h"

namespace reef {

MenuItemLoader* MenuItemLoader::loader() {
    auto* loader = new MenuItemLoader();
    loader->autorelease();
    return loader;
}

Node* MenuItemLoader::createNode(Node*, SceneReader*) {
    return MenuItem::create();
}

void MenuItemLoader::onHandlePropTypeBlock(Node* node, Node* parent, const char* name,
                                           BlockData block, SceneReader* reader) {
    auto* item = dynamic_cast<MenuItem*>(node);
    if (item && std::string_view(name) == "block") {
        // An unresolved selector (logged by the reader) leaves the item without an action.
        if (block.selector)
            item->setTarget(block.target, block.selector);
    } else {
        NodeLoader::onHandlePropTypeBlock(node, parent, name, block, reader);
    }
}

void MenuItemLoader::onHandlePropTypeCheck(Node* node, Node* parent, const char* name, bool check,
                                           SceneReader* reader) {
    auto* item = dynamic_cast<MenuItem*>(node);
    // The menu item's property is "isEnabled", while the loaders of menus and controls expect
    // "enabled". The names are matched exactly, so "enabled" on a menu item ends in NodeLoader's
    // log.
    if (item && std::string_view(name) == "isEnabled") {
        item->setEnabled(check);
    } else {
        NodeLoader::onHandlePropTypeCheck(node, parent, name, check, reader);
    }
}

}  // namespace reef
