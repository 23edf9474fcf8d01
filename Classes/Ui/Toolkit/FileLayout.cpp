/*
 * Records the position and size of each node in a tree, then moves and resizes those nodes by what
 * a fresh reading of the same file gives differently. capture and relayout both walk their tree
 * with collectInTreeOrder and pair the two lists by index, so the pairing rests on both trees
 * having the same nodes in the same order. Each successful pass stores the new reading as the base
 * for the next.
 */
#include "Ui/Toolkit/FileLayout.h"

#include <set>

#include "reef/base/Log.h"
#include "reef/ccb/ControlButtonLoader.h"
#include "reef/ccb/LayerColorLoader.h"
#include "reef/ccb/LayerLoader.h"
#include "reef/ccb/MemberVariableAssigner.h"
#include "reef/ccb/MenuLoader.h"
#include "reef/ccb/NodeLoaderLibrary.h"
#include "reef/ccb/ParticleSystemQuadLoader.h"
#include "reef/ccb/Scale9SpriteLoader.h"
#include "reef/ccb/SceneFileParser.h"
#include "reef/ccb/SceneFileVisitor.h"
#include "reef/ccb/SceneReader.h"
#include "reef/ccb/ScrollViewLoader.h"
#include "reef/ccb/SpriteLoader.h"
#include "reef/io/FileUtils.h"

namespace {

template <typename Loader>
reef::RefPtr<reef::NodeLoader> plainLoader() {
    return reef::RefPtr<reef::NodeLoader>::adopt(new Loader());
}

/// The engine loader a game loader derives from, making the engine's node in place of the
/// game's class. The most derived kinds are asked first.
reef::RefPtr<reef::NodeLoader> plainTwinOf(reef::NodeLoader* loader) {
    if (dynamic_cast<reef::ControlButtonLoader*>(loader))
        return plainLoader<reef::ControlButtonLoader>();
    if (dynamic_cast<reef::LayerColorLoader*>(loader))
        return plainLoader<reef::LayerColorLoader>();
    if (dynamic_cast<reef::ScrollViewLoader*>(loader))
        return plainLoader<reef::ScrollViewLoader>();
    if (dynamic_cast<reef::MenuLoader*>(loader))
        return plainLoader<reef::MenuLoader>();
    if (dynamic_cast<reef::LayerLoader*>(loader))
        return plainLoader<reef::LayerLoader>();
    if (dynamic_cast<reef::ParticleSystemQuadLoader*>(loader))
        return plainLoader<reef::ParticleSystemQuadLoader>();
    if (dynamic_cast<reef::Scale9SpriteLoader*>(loader))
        return plainLoader<reef::Scale9SpriteLoader>();
    if (dynamic_cast<reef::SpriteLoader*>(loader))
        return plainLoader<reef::SpriteLoader>();
    // A loader of any other kind becomes a bare node, which still takes its place in the tree and
    // in the node count.
    return plainLoader<reef::NodeLoader>();
}

// A node goes in before its children: a root with children A and C, where A holds B, gives root,
// A, B, C.
void collectInTreeOrder(reef::Node* node, std::vector<reef::Node*>& nodes) {
    nodes.push_back(node);
    for (reef::Node* child : node->getChildren())
        collectInTreeOrder(child, nodes);
}

/// Hears the class names of a file's nodes.
class ClassNames : public reef::SceneFileVisitor {
public:
    std::set<std::string> names;

    void onSequences(const std::vector<reef::TimelineSequence>&, int) override {}
    void onNodeBegin(const std::string& className, reef::MemberTarget,
                     const std::string&) override {
        names.insert(className);
    }
    void onTrack(reef::TimelineTrack) override {}
    void onProperty(reef::PropertyType, const std::string&, reef::PlatformFilter,
                    reef::SceneFileCursor&) override {}
    void onChildrenBegin() override {}
    void onNodeEnd() override {}
};

/// Takes every member of the plain reading: the screen has bound its own already.
class AnyMember : public reef::MemberVariableAssigner {
public:
    bool onAssignMember(reef::Ref*, const char*, reef::Node*) override { return true; }
};

}  // namespace

void FileLayout::capture(reef::Node* root, const char* fileName) {
    fileName_ = fileName;
    // A second capture replaces the first instead of adding to it.
    placed_.clear();
    std::vector<reef::Node*> nodes;
    collectInTreeOrder(root, nodes);
    // The references are weak, so a node removed during play may die; its entry stays in the list,
    // and the entries after it keep their index.
    for (reef::Node* node : nodes)
        placed_.push_back(
            {reef::WeakRef<reef::Node>(node), node->getPosition(), node->getContentSize()});
}

reef::RefPtr<reef::Node> FileLayout::readPlain() const {
    std::vector<uint8_t> bytes = reef::FileUtils::getInstance()->getFileData(fileName_);
    // The first pass over the bytes only gathers class names, because the library must know its
    // loaders before the reader builds nodes.
    ClassNames classes;
    reef::SceneFileParser parser;
    if (bytes.empty() || !parser.parse(bytes, &classes))
        return nullptr;
    // The file's own classes as the engine classes they derive from: none of their code runs.
    auto library = reef::RefPtr<reef::NodeLoaderLibrary>::retain(reef::NodeLoaderLibrary::create());
    reef::NodeLoaderLibrary* shared = reef::NodeLoaderLibrary::getInstance();
    for (const std::string& name : classes.names) {
        // A name the new library already has keeps that loader, and a name the shared library does
        // not know either stays unregistered.
        if (!library->getNodeLoader(name)) {
            if (reef::NodeLoader* own = shared->getNodeLoader(name))
                library->registerNodeLoader(name, plainTwinOf(own).get());
        }
    }
    // The reader is handed bare pointers to the library and to this object, so both are declared
    // before it and outlive it.
    AnyMember members;
    auto reader =
        reef::RefPtr<reef::SceneReader>::adopt(new reef::SceneReader(library.get(), &members));
    return reef::RefPtr<reef::Node>::retain(reader->readNodeGraphFromFile(fileName_));
}

bool FileLayout::relayout() {
    if (placed_.empty()) {
        reef::log("FileLayout: nothing captured; nothing is laid out again");
        return false;
    }
    reef::RefPtr<reef::Node> fresh = readPlain();
    std::vector<reef::Node*> twins;
    if (fresh)
        collectInTreeOrder(fresh.get(), twins);
    // A failed reading leaves `twins` empty while placed_ is not, so it takes the same way out as
    // a changed tree.
    bool sameTree = twins.size() == placed_.size();
    if (!sameTree) {
        reef::log(
            "FileLayout: %s now gives %zu nodes where %zu were captured; the screen keeps "
            "its layout",
            fileName_.c_str(), twins.size(), placed_.size());
    }
    for (size_t i = 0; sameTree && i < twins.size(); ++i) {
        Placed& placed = placed_[i];
        reef::Point position = twins[i]->getPosition();
        reef::Size size = twins[i]->getContentSize();
        if (reef::Node* node = placed.node.get()) {
            // Only the file's change is added. A node captured at x 100, moved by play to 130 and
            // now read at 120 goes to 150, keeping the 30 points play gave it.
            node->setPosition(node->getPosition() + (position - placed.position));
            // Sizes follow the same sum: captured 200 wide, now 220 and read at 240 gives 260. A
            // size the file did not change is not set at all.
            if (size.width != placed.size.width || size.height != placed.size.height) {
                reef::Size now = node->getContentSize();
                node->setContentSize({now.width + size.width - placed.size.width,
                                      now.height + size.height - placed.size.height});
            }
        }
        // The next change is measured from this reading. With the first capture kept as the base,
        // a second relayout would add the earlier change again. Entries whose node is gone are
        // updated too, which does no harm.
        placed.position = position;
        placed.size = size;
    }
    if (fresh)
        fresh->cleanup();  // its timelines and timers end with it
    return sameTree;
}
