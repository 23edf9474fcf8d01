// Reads a binary scene file (docs/scene-format.md) into a node tree.
//
// Order of events while one file is read: for each node in file order, its
// class's loader (from the library) creates it, its properties are parsed and
// applied, and if the file marks it as a member its target (the document
// root or the owner) binds it; then its children are read the same way. A
// node of a class that is a NodeLoaderListener hears onNodeLoaded once its
// own subtree is read, the document root last, after the whole tree; then
// the file's auto-played sequence starts. A file that cannot be read or fails
// any check gives no node and a log line, and touches no node or binding.
//
// Ownership: the root comes back autoreleased. Its auto-played sequence's
// tweens hold its nodes until they end or are cleaned up, so a root that is
// dropped early must be cleaned up (removeFromParent does it) to be freed.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "reef/base/Geometry.h"
#include "reef/base/RefPtr.h"
#include "reef/ccb/PropertyValues.h"
#include "reef/ccb/SceneFileParser.h"
#include "reef/ccb/SceneFormat.h"

namespace reef {

class MemberVariableAssigner;
class Node;
class NodeLoader;
class NodeLoaderLibrary;
class NodeLoaderListener;
class SelectorResolver;
class TimelinePlayer;

class SceneReader : public Ref, private SceneFileVisitor {
public:
    /// A reader on `library`. The optional reader-wide assigner, resolver and listener
    /// are asked after the file's own targets (a target that handles a binding wins).
    explicit SceneReader(NodeLoaderLibrary* library, MemberVariableAssigner* assigner = nullptr,
                         SelectorResolver* resolver = nullptr,
                         NodeLoaderListener* listener = nullptr);
    ~SceneReader() override;
    /// The same, autoreleased.
    static SceneReader* create(NodeLoaderLibrary* library,
                               MemberVariableAssigner* assigner = nullptr,
                               SelectorResolver* resolver = nullptr,
                               NodeLoaderListener* listener = nullptr);

    /// Reads the file `fileName` (".ccbi" appended when missing), found through the
    /// file utilities; the root container is the window. Returns the root, autoreleased,
    /// or null with a log line.
    Node* readNodeGraphFromFile(const std::string& fileName, Ref* owner = nullptr);
    Node* readNodeGraphFromFile(const std::string& fileName, Ref* owner,
                                const Size& rootContainerSize);
    /// Reads a file already in memory; `name` is only for log lines.
    Node* readNodeGraphFromData(std::span<const uint8_t> data, Ref* owner,
                                const Size& rootContainerSize, const std::string& name = "");

    /// The timeline player of the file last read (null before any read). Take a
    /// reference to keep it past the reader.
    TimelinePlayer* getTimelinePlayer() const { return player_.get(); }
    NodeLoaderLibrary* getNodeLoaderLibrary() const { return library_.get(); }
    Ref* getOwner() const { return owner_; }
    /// The root of the file while it is being read (null before and after).
    Node* getRootNode() const { return root_.get(); }

    /// What scale "multiply by resolution" positions, sizes and scales use (default 1).
    static void setResolutionScale(float scale);
    static float getResolutionScale();
    /// A filter every text a file shows passes through (label strings, button titles) before
    /// it reaches its node, for example a translation; an empty filter (the default) keeps
    /// the file's texts.
    static void setTextFilter(std::function<std::string(const std::string&)> filter);
    /// `text` through the text filter.
    static std::string filterText(const std::string& text);
    /// A filter every sprite frame name a file shows passes through, for example to a
    /// picture with the words of another language: the frame it names is shown when the
    /// file's atlas has it, else the file's own. An empty filter (the default) keeps them.
    static void setFrameFilter(std::function<std::string(const std::string&)> filter);
    /// `frameName` through the frame filter.
    static std::string filterFrame(const std::string& frameName);
    /// The platform this build is: properties filtered to another are skipped.
    static PlatformFilter runningPlatform();

    // --- For loaders, while a property is parsed: its value field by field ---
    float readFloat() { return value_.readFloat(); }
    int32_t readInt() { return value_.readInt(); }
    uint32_t readUInt() { return value_.readUInt(); }
    uint8_t readByte() { return value_.readByte(); }
    bool readBool() { return value_.readBool(); }
    /// A String field: its text from the string table.
    const std::string& readString();

    /// The size positions and sizes are relative to: the parent's, or the root container's.
    Size containerSizeOf(const Node* parent) const;
    /// Whether the file animates `propertyName` of `node` in any sequence.
    bool isAnimatedProperty(Node* node, std::string_view propertyName) const;
    BlockData resolveMenuSelector(const std::string& selectorName, MemberTarget target);
    BlockControlData resolveControlSelector(const std::string& selectorName, MemberTarget target);
    /// Reads a sub-file with this reader's library, owner and reader-wide helpers.
    Node* readSubFile(const std::string& fileName);

private:
    struct Entry {
        Node* node = nullptr;
        NodeLoader* loader = nullptr;
        MemberTarget memberTarget = MemberTarget::None;
        std::string memberName;
    };

    void onSequences(const std::vector<TimelineSequence>& sequences,
                     int autoPlaySequenceId) override;
    void onNodeBegin(const std::string& className, MemberTarget memberTarget,
                     const std::string& memberName) override;
    void onTrack(TimelineTrack track) override;
    void onProperty(PropertyType type, const std::string& name, PlatformFilter platform,
                    SceneFileCursor& value) override;
    void onChildrenBegin() override;
    void onNodeEnd() override;

    Node* parentNode() const;
    Ref* targetObject(MemberTarget target) const;
    void bindMember(const Entry& entry);
    void finishLoading(Node* root);

    RefPtr<NodeLoaderLibrary> library_;
    MemberVariableAssigner* assigner_;
    SelectorResolver* resolver_;
    NodeLoaderListener* listener_;

    // The read in progress.
    std::string fileName_;
    Ref* owner_ = nullptr;
    Size rootContainerSize_;
    RefPtr<Node> root_;
    NodeLoader* rootLoader_ = nullptr;
    RefPtr<TimelinePlayer> player_;
    SceneFileParser parser_;
    std::vector<Entry> stack_;
    /// Depth inside a subtree whose class has no loader (0 when none).
    int skipDepth_ = 0;
    SceneFileCursor value_;
    int subFileDepth_ = 0;
};

}  // namespace reef
