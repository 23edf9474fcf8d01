#include "reef/ccb/NodeLoaderLibrary.h"

#include "reef/ccb/LayerColorLoader.h"
#include "reef/ccb/LayerLoader.h"
#include "reef/ccb/SceneFileNode.h"

namespace reef {

NodeLoaderLibrary::NodeLoaderLibrary() { registerEngineLoaders(); }

NodeLoaderLibrary* NodeLoaderLibrary::getInstance() {
    static NodeLoaderLibrary* shared = new NodeLoaderLibrary();
    return shared;
}

NodeLoaderLibrary* NodeLoaderLibrary::create() {
    auto* library = new NodeLoaderLibrary();
    library->autorelease();
    return library;
}

void NodeLoaderLibrary::registerEngineLoaders() {
    registerNodeLoader("Node", NodeLoader::loader());
    registerNodeLoader("Layer", LayerLoader::loader());
    registerNodeLoader("LayerColor", LayerColorLoader::loader());
    registerNodeLoader("CCBFile", SceneFileLoader::loader());
}

void NodeLoaderLibrary::registerNodeLoader(const std::string& className, NodeLoader* loader) {
    if (!loader) return;
    loaders_.try_emplace(className, loader);
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(const std::string& className) const {
    auto found = loaders_.find(className);
    return found == loaders_.end() ? nullptr : found->second.get();
}

void NodeLoaderLibrary::reset() {
    loaders_.clear();
    registerEngineLoaders();
}

}  // namespace reef
