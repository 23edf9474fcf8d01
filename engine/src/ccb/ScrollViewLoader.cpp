/*
 * Loads scroll views from a scene file by handling the properties particular to them. Each handler
 * tests the node's type and the property name, and passes what it does not recognise to
 * LayerLoader, so ordinary layer properties keep working.
 */
#include "reef/ccb/ScrollViewLoader.h"

#include <string_view>

#include "reef/base/Log.h"
#include "reef/ui/ScrollView.h"

namespace reef {

// The loader is returned autoreleased, so a caller that wants to keep it must retain it.
ScrollViewLoader* ScrollViewLoader::loader() {
    auto* loader = new ScrollViewLoader();
    loader->autorelease();
    return loader;
}

Node* ScrollViewLoader::createNode(Node*, SceneReader*) {
    return ScrollView::create();
}

// "contentSize" sets the size of the view, not of the scrolled content, which takes its size from
// the "container" file.
void ScrollViewLoader::onHandlePropTypeSize(Node* node, Node* parent, const char* name, Size size,
                                            SceneReader* reader) {
    auto* view = dynamic_cast<ScrollView*>(node);
    if (view && std::string_view(name) == "contentSize") {
        view->setViewSize(size);
    } else {
        LayerLoader::onHandlePropTypeSize(node, parent, name, size, reader);
    }
}

void ScrollViewLoader::onHandlePropTypeSceneFile(Node* node, Node* parent, const char* name,
                                                 Node* fileRoot, SceneReader* reader) {
    auto* view = dynamic_cast<ScrollView*>(node);
    if (view && std::string_view(name) == "container") {
        // With no file root the view keeps its container as it was, and the base loader is not
        // asked.
        if (!fileRoot)
            return;
        view->getContainer()->addChild(fileRoot);
        // Makes the scrollable area match the loaded content: a 300x900 root gives a 300x900
        // container.
        view->setContainerSize(fileRoot->getContentSize());
    } else {
        LayerLoader::onHandlePropTypeSceneFile(node, parent, name, fileRoot, reader);
    }
}

// The range is checked before the cast, so a value such as 3 is logged and the view keeps its
// direction.
void ScrollViewLoader::onHandlePropTypeIntegerLabeled(Node* node, Node* parent, const char* name,
                                                      int integer, SceneReader* reader) {
    auto* view = dynamic_cast<ScrollView*>(node);
    if (!view || std::string_view(name) != "direction") {
        LayerLoader::onHandlePropTypeIntegerLabeled(node, parent, name, integer, reader);
    } else if (integer < 0 || integer > 2) {
        log("scene file: scroll direction %d is none of 0, 1, 2; ignored", integer);
    } else {
        view->setDirection(static_cast<ScrollViewDirection>(integer));
    }
}

void ScrollViewLoader::onHandlePropTypeCheck(Node* node, Node* parent, const char* name, bool check,
                                             SceneReader* reader) {
    auto* view = dynamic_cast<ScrollView*>(node);
    std::string_view property(name);
    if (view && property == "clipsToBounds") {
        view->setClippingToBounds(check);
    } else if (view && property == "bounces") {
        view->setBounceable(check);
    } else {
        LayerLoader::onHandlePropTypeCheck(node, parent, name, check, reader);
    }
}

}  // namespace reef
