/*
 * Builds a node tree from a scene file in two passes over the same bytes: the first only checks
 * them, the second calls back into the reader for sequences, nodes, tracks and properties. A stack
 * of open nodes supplies the parent for a new node and the target for a property, and skipDepth_
 * keeps it in step when a node cannot be made. The helpers for strings, selectors, container sizes
 * and sub-files work from the state of the load in progress. A child joins its parent when it
 * ends; the root's listeners and the auto-play sequence come last.
 */
#include "reef/ccb/SceneReader.h"

#include <filesystem>
#include <utility>

#include "reef/base/Log.h"
#include "reef/ccb/MemberVariableAssigner.h"
#include "reef/ccb/NodeLoader.h"
#include "reef/ccb/NodeLoaderLibrary.h"
#include "reef/ccb/NodeLoaderListener.h"
#include "reef/ccb/SceneFileNode.h"
#include "reef/ccb/SelectorResolver.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/core/Director.h"
#include "reef/io/FileUtils.h"
#include "reef/scene/Node.h"

namespace reef {
namespace {

constexpr std::string_view kSuffix = ".ccbi";
// Sub-files reading sub-files stop here, which also ends a file that includes itself.
constexpr int kMaxSubFileDepth = 8;

// One value shared by all readers. A load copies it into its player at the start, so a later
// change does not reach players through this variable.
float& resolutionScale() {
    static float scale = 1;
    return scale;
}

std::function<std::string(const std::string&)>& textFilter() {
    static std::function<std::string(const std::string&)> filter;
    return filter;
}

std::function<std::string(const std::string&)>& frameFilter() {
    static std::function<std::string(const std::string&)> filter;
    return filter;
}

// "menu" becomes "menu.ccbi" and "menu.ccbi" stays as it is. The comparison is case-sensitive, and
// the length check keeps the subtraction from wrapping on short names.
std::string withSuffix(const std::string& name) {
    bool hasSuffix = name.size() >= kSuffix.size() &&
                     name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0;
    return hasSuffix ? name : name + std::string(kSuffix);
}

// The file's bytes, or nothing (with a log line) when it is missing or too big to be a
// scene file; the size is checked before anything is read into memory.
std::vector<uint8_t> readSceneFile(const std::string& name) {
    FileUtils* files = FileUtils::getInstance();
    std::string path = files->fullPathForFilename(name);
    std::error_code error;
    uintmax_t size = path.empty() ? 0 : std::filesystem::file_size(path, error);
    // On failure file_size returns the largest uintmax_t, so without the error test a file whose
    // size cannot be queried would be reported as too big.
    if (!error && size > kMaxSceneFileSize) {
        log("scene file '%s' is %ju bytes, over the limit of %zu", name.c_str(), size,
            kMaxSceneFileSize);
        return {};
    }
    return files->getFileData(name);
}

}  // namespace

// Only the library is retained here. The assigner, resolver and listener are stored as passed, so
// their owners must keep them alive while the reader is in use.
SceneReader::SceneReader(NodeLoaderLibrary* library, MemberVariableAssigner* assigner,
                         SelectorResolver* resolver, NodeLoaderListener* listener)
    : library_(RefPtr<NodeLoaderLibrary>::retain(library)),
      assigner_(assigner),
      resolver_(resolver),
      listener_(listener) {}

SceneReader::~SceneReader() = default;

SceneReader* SceneReader::create(NodeLoaderLibrary* library, MemberVariableAssigner* assigner,
                                 SelectorResolver* resolver, NodeLoaderListener* listener) {
    auto* reader = new SceneReader(library, assigner, resolver, listener);
    reader->autorelease();
    return reader;
}

void SceneReader::setResolutionScale(float scale) {
    resolutionScale() = scale;
}

float SceneReader::getResolutionScale() {
    return resolutionScale();
}

void SceneReader::setTextFilter(std::function<std::string(const std::string&)> filter) {
    textFilter() = std::move(filter);
}

std::string SceneReader::filterText(const std::string& text) {
    return textFilter() ? textFilter()(text) : text;
}

void SceneReader::setFrameFilter(std::function<std::string(const std::string&)> filter) {
    frameFilter() = std::move(filter);
}

// Gives the name back unchanged when no filter is set. findSceneSpriteFrame relies on this to tell
// whether there is a replacement name to try.
std::string SceneReader::filterFrame(const std::string& frameName) {
    return frameFilter() ? frameFilter()(frameName) : frameName;
}

PlatformFilter SceneReader::runningPlatform() {
#ifdef __ANDROID__
    return PlatformFilter::Android;
#else
    return PlatformFilter::Desktop;
#endif
}

Node* SceneReader::readNodeGraphFromFile(const std::string& fileName, Ref* owner) {
    return readNodeGraphFromFile(fileName, owner, Director::getInstance()->getWinSize());
}

Node* SceneReader::readNodeGraphFromFile(const std::string& fileName, Ref* owner,
                                         const Size& rootContainerSize) {
    std::string name = withSuffix(fileName);
    std::vector<uint8_t> bytes = readSceneFile(name);
    if (bytes.empty()) {
        log("scene file '%s' cannot be read: no node is loaded", name.c_str());
        return nullptr;
    }
    return readNodeGraphFromData(bytes, owner, rootContainerSize, name);
}

Node* SceneReader::readNodeGraphFromData(std::span<const uint8_t> data, Ref* owner,
                                         const Size& rootContainerSize, const std::string& name) {
    fileName_ = name;
    // Checking the whole file first means a damaged one binds and creates nothing.
    if (!parser_.parse(data, nullptr)) {
        log("scene file '%s' is damaged (%s): no node is loaded", name.c_str(),
            parser_.getError().c_str());
        return nullptr;
    }
    // The state of an earlier load is cleared before the second pass, because onNodeBegin takes an
    // empty stack to mean that the next node is the root.
    owner_ = owner;
    rootContainerSize_ = rootContainerSize;
    root_ = nullptr;
    rootLoader_ = nullptr;
    stack_.clear();
    skipDepth_ = 0;
    player_ = RefPtr<TimelinePlayer>::adopt(new TimelinePlayer());
    player_->setRootContainerSize(rootContainerSize);
    player_->setResolutionScale(resolutionScale());
    parser_.parse(data, this);
    value_ = SceneFileCursor();
    // The local reference keeps the root alive through the listeners in finishLoading, whatever
    // they do with it.
    RefPtr<Node> root = std::move(root_);
    if (!root) {
        log("scene file '%s' has no root node that could be made: no node is loaded", name.c_str());
        return nullptr;
    }
    finishLoading(root.get());
    // The caller gets the root as a create() function would give it.
    root->retain();
    // Balances the retain above: the local RefPtr drops its own reference on return, and the
    // pool's reference carries the node to the caller.
    root->autorelease();
    return root.get();
}

// The root hears first, then the reader's own listener, and only then does the sequence start, so
// both can set things up before anything moves. Children that listen were told earlier, in
// onNodeEnd. A negative sequence id means no auto-play.
void SceneReader::finishLoading(Node* root) {
    if (auto* listener = dynamic_cast<NodeLoaderListener*>(root)) {
        listener->onNodeLoaded(root, rootLoader_);
    }
    if (listener_)
        listener_->onNodeLoaded(root, rootLoader_);
    int autoPlay = player_->getAutoPlaySequenceId();
    if (autoPlay >= 0)
        player_->runSequence(autoPlay, 0);
}

void SceneReader::onSequences(const std::vector<TimelineSequence>& sequences,
                              int autoPlaySequenceId) {
    player_->setSequences(sequences, autoPlaySequenceId);
}

Node* SceneReader::parentNode() const {
    return stack_.empty() ? nullptr : stack_.back().node;
}

// Once a node fails, skipDepth_ counts the open nodes below and including it. A failed node with
// one child goes 1, 2, 1, 0 as the two begin and end, and at 0 its next sibling is read as usual.
// If the root itself fails, root_ stays null and the load returns null.
void SceneReader::onNodeBegin(const std::string& className, MemberTarget memberTarget,
                              const std::string& memberName) {
    if (skipDepth_ > 0) {
        ++skipDepth_;
        return;
    }
    NodeLoader* loader = library_->getNodeLoader(className);
    Node* node = loader ? loader->createNode(parentNode(), this) : nullptr;
    if (!node) {
        log("scene file '%s': no node of class '%s' could be made; it is skipped with its "
            "children",
            fileName_.c_str(), className.c_str());
        skipDepth_ = 1;
        return;
    }
    if (stack_.empty()) {
        root_.reset(node);
        rootLoader_ = loader;
        player_->setRootNode(node);
    }
    // The node is not added to its parent yet, because onChildrenBegin may still replace it with
    // the root of a sub-file.
    stack_.push_back({node, loader, memberTarget, memberName});
}

void SceneReader::onTrack(TimelineTrack track) {
    if (skipDepth_ > 0)
        return;
    player_->addTrack(stack_.back().node, std::move(track));
}

void SceneReader::onProperty(PropertyType type, const std::string& name, PlatformFilter platform,
                             SceneFileCursor& value) {
    if (skipDepth_ > 0)
        return;
    // A copy of the parser's cursor, from which readString takes its values while the loader
    // handles this property.
    value_ = value;
    const Entry& entry = stack_.back();
    // With three nodes open, the parent is at index 1. The root has none, and containerSizeOf
    // turns that null into the root container size.
    Node* parent = stack_.size() > 1 ? stack_[stack_.size() - 2].node : nullptr;
    // A property meant for another platform still goes to the loader, with applies set to false.
    bool applies = platform == PlatformFilter::All || platform == runningPlatform();
    entry.loader->parseProperty(entry.node, parent, this, type, name.c_str(), applies);
}

void SceneReader::onChildrenBegin() {
    if (skipDepth_ > 0)
        return;
    Entry& entry = stack_.back();
    auto* standIn = dynamic_cast<SceneFileNode*>(entry.node);
    if (standIn && standIn->getFileRoot()) {
        Node* fileRoot = standIn->handOverToFileRoot();
        player_->moveAnimations(standIn, fileRoot);
        if (root_ == standIn) {
            root_.reset(fileRoot);
            player_->setRootNode(fileRoot);
        }
        entry.node = fileRoot;
    }
    bindMember(entry);
}

void SceneReader::onNodeEnd() {
    if (skipDepth_ > 0) {
        --skipDepth_;
        return;
    }
    // Copied, not referenced, because pop_back destroys the stack's entry.
    Entry entry = stack_.back();
    stack_.pop_back();
    if (stack_.empty())
        return;  // the root's listeners run after the whole file
    // Adding comes before the listener call, so a node that is told it has loaded already has its
    // parent and its own children.
    stack_.back().node->addChild(entry.node);
    if (auto* listener = dynamic_cast<NodeLoaderListener*>(entry.node)) {
        listener->onNodeLoaded(entry.node, entry.loader);
    }
}

// Null for None, for an owner that was not given, and for the document root while no root has been
// made.
Ref* SceneReader::targetObject(MemberTarget target) const {
    switch (target) {
        case MemberTarget::DocumentRoot:
            return root_.get();
        case MemberTarget::Owner:
            return owner_;
        case MemberTarget::None:
            break;
    }
    return nullptr;
}

// The target is asked first if it can assign members itself; assigner_ is the fallback when it
// cannot or declines. With no target neither is asked, and the member is only logged.
void SceneReader::bindMember(const Entry& entry) {
    if (entry.memberTarget == MemberTarget::None)
        return;
    Ref* target = targetObject(entry.memberTarget);
    const char* name = entry.memberName.c_str();
    bool handled = false;
    if (auto* assigner = dynamic_cast<MemberVariableAssigner*>(target)) {
        handled = assigner->onAssignMember(target, name, entry.node);
    }
    if (!handled && target && assigner_)
        handled = assigner_->onAssignMember(target, name, entry.node);
    if (!handled)
        log("scene file '%s': nobody took member '%s'", fileName_.c_str(), name);
}

// Asks the target first and resolver_ second, as bindMember does. The target is filled in even
// when no selector is found, so callers must check the selector separately. An empty name returns
// early without a log line.
BlockData SceneReader::resolveMenuSelector(const std::string& selectorName, MemberTarget target) {
    BlockData block;
    block.target = targetObject(target);
    if (!block.target || selectorName.empty())
        return block;
    if (auto* resolver = dynamic_cast<SelectorResolver*>(block.target)) {
        block.selector = resolver->onResolveMenuSelector(block.target, selectorName.c_str());
    }
    if (!block.selector && resolver_) {
        block.selector = resolver_->onResolveMenuSelector(block.target, selectorName.c_str());
    }
    if (!block.selector) {
        log("scene file '%s': skipped selector '%s', which nobody resolves", fileName_.c_str(),
            selectorName.c_str());
    }
    return block;
}

// Follows the same order and has the same partial results as resolveMenuSelector, but asks for
// control selectors.
BlockControlData SceneReader::resolveControlSelector(const std::string& selectorName,
                                                     MemberTarget target) {
    BlockControlData block;
    block.target = targetObject(target);
    if (!block.target || selectorName.empty())
        return block;
    if (auto* resolver = dynamic_cast<SelectorResolver*>(block.target)) {
        block.selector = resolver->onResolveControlSelector(block.target, selectorName.c_str());
    }
    if (!block.selector && resolver_) {
        block.selector = resolver_->onResolveControlSelector(block.target, selectorName.c_str());
    }
    if (!block.selector) {
        log("scene file '%s': skipped control selector '%s', which nobody resolves",
            fileName_.c_str(), selectorName.c_str());
    }
    return block;
}

// The value holds an index into the file's string table, not the text. Each call moves value_ past
// one index, so a type with two strings takes two calls in file order. The fallback is static
// because a reference is returned.
const std::string& SceneReader::readString() {
    static const std::string kEmpty;
    uint32_t index = value_.readUInt();
    const auto& strings = parser_.getStrings();
    return index < strings.size() ? strings[index] : kEmpty;
}

Size SceneReader::containerSizeOf(const Node* parent) const {
    return parent ? parent->getContentSize() : rootContainerSize_;
}

// Before the first load there is no player, and nothing counts as animated.
bool SceneReader::isAnimatedProperty(Node* node, std::string_view propertyName) const {
    return player_ && player_->isAnimated(node, propertyName);
}

// The outermost reader has depth 0 and a reader at depth 8 refuses, so a file that includes itself
// is read nine times in all. The sub-file shares the owner, but its document root is its own.
// listener_ is not passed on.
Node* SceneReader::readSubFile(const std::string& fileName) {
    if (subFileDepth_ >= kMaxSubFileDepth) {
        log("scene file '%s': sub-files nested deeper than %d; '%s' is not read", fileName_.c_str(),
            kMaxSubFileDepth, fileName.c_str());
        return nullptr;
    }
    RefPtr<SceneReader> reader =
        RefPtr<SceneReader>::adopt(new SceneReader(library_.get(), assigner_, resolver_));
    reader->subFileDepth_ = subFileDepth_ + 1;
    Node* root = reader->readNodeGraphFromFile(fileName, owner_, rootContainerSize_);
    // Ties the sub-file's player to this one, as the reader that made it goes away on return.
    if (root)
        player_->addSubPlayer(reader->getTimelinePlayer());
    return root;
}

}  // namespace reef
