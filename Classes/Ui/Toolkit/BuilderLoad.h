// The loader shape of every scene-file class: the engine's loader for the
// class's node kind, whose nodes are the class's own create(). A class's loader
// is one line:
//
//     class TipsLayerBuilderLoad : public BuilderLoad<TipsLayerBuilderLoad, TipsLayer> {};
//
// and a loader that handles more properties overrides their handlers as any
// engine loader does.
#pragma once

#include "reef/ccb/LayerLoader.h"

template <typename Self, typename Class, typename EngineLoader = reef::LayerLoader>
class BuilderLoad : public EngineLoader {
public:
    /// A new loader, autoreleased.
    static Self* loader() {
        auto* loader = new Self();
        loader->autorelease();
        return loader;
    }

    reef::Node* createNode(reef::Node*, reef::SceneReader*) override { return Class::create(); }
};
