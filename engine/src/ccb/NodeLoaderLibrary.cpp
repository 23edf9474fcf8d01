/*
 * Keeps a table from class names to the loaders that make and fill nodes of those classes.
 * Construction registers the engine's own loaders, after which callers can add further names and
 * look them up. The table holds a counted reference to each loader, while lookups hand out plain
 * pointers that stay good only as long as something holds such a reference.
 */
#include "reef/ccb/NodeLoaderLibrary.h"

#include "reef/ccb/ControlButtonLoader.h"
#include "reef/ccb/LabelTTFLoader.h"
#include "reef/ccb/LayerColorLoader.h"
#include "reef/ccb/LayerLoader.h"
#include "reef/ccb/MenuItemImageLoader.h"
#include "reef/ccb/MenuLoader.h"
#include "reef/ccb/ParticleSystemQuadLoader.h"
#include "reef/ccb/Scale9SpriteLoader.h"
#include "reef/ccb/SceneFileLoader.h"
#include "reef/ccb/ScrollViewLoader.h"
#include "reef/ccb/SpriteLoader.h"

namespace reef {

NodeLoaderLibrary::NodeLoaderLibrary() {
    registerEngineLoaders();
}

// Built on the first call and never deleted, so the shared library lasts until the process ends.
NodeLoaderLibrary* NodeLoaderLibrary::getInstance() {
    static NodeLoaderLibrary* shared = new NodeLoaderLibrary();
    return shared;
}

// The result is autoreleased, so a caller that keeps it past the current pool must retain it.
NodeLoaderLibrary* NodeLoaderLibrary::create() {
    auto* library = new NodeLoaderLibrary();
    library->autorelease();
    return library;
}

// The loaders arrive autoreleased, and the reference taken by registerNodeLoader is what keeps
// them alive afterwards.
void NodeLoaderLibrary::registerEngineLoaders() {
    registerNodeLoader("Node", NodeLoader::loader());
    registerNodeLoader("Layer", LayerLoader::loader());
    registerNodeLoader("LayerColor", LayerColorLoader::loader());
    registerNodeLoader("Sprite", SpriteLoader::loader());
    registerNodeLoader("Scale9Sprite", Scale9SpriteLoader::loader());
    registerNodeLoader("LabelTTF", LabelTTFLoader::loader());
    registerNodeLoader("Menu", MenuLoader::loader());
    registerNodeLoader("MenuItemImage", MenuItemImageLoader::loader());
    registerNodeLoader("ControlButton", ControlButtonLoader::loader());
    registerNodeLoader("ParticleSystemQuad", ParticleSystemQuadLoader::loader());
    registerNodeLoader("ScrollView", ScrollViewLoader::loader());
    registerNodeLoader("CCBFile", SceneFileLoader::loader());
}

// A null loader is ignored, so the table holds no null entries. try_emplace leaves an existing
// entry alone: a second loader for "Sprite" does not replace the first.
void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader) {
    if (!loader)
        return;
    loaders_.try_emplace(className, RefPtr<NodeLoader>::retain(loader));
}

// An unknown name gives null, which the caller has to handle.
NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const {
    auto found = loaders_.find(className);
    return found == loaders_.end() ? nullptr : found->second.get();
}

// Drops custom loaders along with the engine's, then registers fresh engine loaders. Pointers
// obtained earlier from getNodeLoader may dangle after this unless the caller retained them.
void NodeLoaderLibrary::reset() {
    loaders_.clear();
    registerEngineLoaders();
}

}  // namespace reef
