// The loaders by class name that a reader uses to make the nodes of a file.
// The first loader registered under a name stays for good: registering a
// name that is already known changes nothing, so a screen that registers its
// loaders on every creation keeps the first one (and whatever state it keeps).
#pragma once

#include <map>
#include <string>

#include "reef/base/RefPtr.h"
#include "reef/ccb/NodeLoader.h"

namespace reef {

class NodeLoaderLibrary : public Ref {
public:
    /// The shared library, holding the engine's loaders from the start.
    static NodeLoaderLibrary* getInstance();
    /// A new library with the engine's loaders, autoreleased.
    static NodeLoaderLibrary* create();

    /// Keeps `loader` for `className` unless a loader is known under that name.
    void registerNodeLoader(const std::string& className, NodeLoader* loader);
    /// The loader for `className`, or null.
    NodeLoader* getNodeLoader(const std::string& className) const;
    /// Back to the engine's loaders only (tests).
    void reset();

private:
    NodeLoaderLibrary();
    void registerEngineLoaders();

    std::map<std::string, RefPtr<NodeLoader>, std::less<>> loaders_;
};

}  // namespace reef
