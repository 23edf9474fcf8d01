/*
 * Turns the bytes of a compiled scene file into an owned tree of plain data. read loads a file and
 * hands its bytes to parse, which runs the parser with a builder as its visitor. The builder keeps
 * a stack of open nodes, so properties and keyframes land on the node opened last and not yet
 * closed. After a successful walk the root and the sequence names are moved out into the document.
 */
#include "SceneDocument.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "reef/ccb/SceneFileParser.h"

namespace {

/// Builds the tree from the parser's walk.
class DocumentBuilder : public reef::SceneFileVisitor {
public:
    // Only a reference is kept, so the parser must outlive the builder. The string table is
    // fetched at each property, since the builder is constructed before parse has run.
    explicit DocumentBuilder(const reef::SceneFileParser& parser) : parser_(parser) {}

    std::unique_ptr<SceneDocumentNode> root;
    std::vector<std::string> sequenceNames;

    void onSequences(const std::vector<reef::TimelineSequence>& sequences, int) override {
        for (const auto& sequence : sequences)
            sequenceNames.push_back(sequence.name);
    }

    void onNodeBegin(const std::string& className, reef::MemberTarget memberTarget,
                     const std::string& memberName) override {
        auto node = std::make_unique<SceneDocumentNode>();
        node->className = className;
        node->memberTarget = memberTarget;
        node->memberName = memberName;
        // Taken before the move below empties `node`. The node itself stays at this heap address
        // even when a children vector grows, so the stack can hold plain pointers.
        SceneDocumentNode* raw = node.get();
        if (open_.empty())
            root = std::move(node);
        else
            open_.back()->children.push_back(std::move(node));
        open_.push_back(raw);
    }

    void onTrack(reef::TimelineTrack track) override {
        if (track.type != reef::PropertyType::SpriteFrame)
            return;
        for (const auto& keyframe : track.keyframes)
            addFrame(keyframe.value);
    }

    void onProperty(reef::PropertyType type, const std::string& name, reef::PlatformFilter,
                    reef::SceneFileCursor& cursor) override {
        reef::PropertyValue value;
        std::string error;
        // Every property is decoded before its type is looked at, including those the default
        // branch drops. A value that fails to decode adds nothing to the node.
        if (!reef::SceneFileParser::readValue(cursor, reef::propertyLayout(type),
                                              parser_.getStrings(), &value, error))
            return;
        SceneDocumentNode& node = *open_.back();
        using T = reef::PropertyType;
        switch (type) {
            case T::Integer:
            case T::IntegerLabeled:
                if (name == "tag")
                    node.tag = static_cast<int>(std::get<int64_t>(value.at(0)));
                break;
            case T::SpriteFrame:
                addFrame(value);
                break;
            case T::Texture:
                node.pictures.push_back(text(value, 0));
                break;
            case T::FontTTF:
                node.fonts.push_back(text(value, 0));
                break;
            case T::SceneFile:
                node.subFiles.push_back(text(value, 0));
                break;
            case T::Block:
            case T::BlockControl:
                node.selectors.push_back(
                    {text(value, 0),
                     static_cast<reef::MemberTarget>(std::get<int64_t>(value.at(1))),
                     type == T::BlockControl});
                break;
            default:
                break;
        }
    }

    void onChildrenBegin() override {}
    // Pairs with the push in onNodeBegin, so what follows goes to the parent again.
    void onNodeEnd() override { open_.pop_back(); }

private:
    static std::string text(const reef::PropertyValue& value, size_t index) {
        const auto* item = index < value.size() ? std::get_if<std::string>(&value[index]) : nullptr;
        return item ? *item : std::string();
    }

    // Slot 1 holds the frame and slot 0 the atlas. An entry without a frame is dropped, but one
    // without an atlas is kept.
    void addFrame(const reef::PropertyValue& value) {
        std::string frame = text(value, 1);
        if (!frame.empty() && !open_.empty())
            open_.back()->frames.push_back({text(value, 0), frame});
    }

    const reef::SceneFileParser& parser_;
    std::vector<SceneDocumentNode*> open_;
};

}  // namespace

// An untagged child never matches, because an empty optional is unequal to any int; a search for
// tag 0 therefore passes it by.
const SceneDocumentNode* SceneDocumentNode::childWithTag(int childTag) const {
    for (const auto& child : children)
        if (child->tag == childTag)
            return child.get();
    return nullptr;
}

std::optional<SceneDocument> SceneDocument::read(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    return parse(bytes, error);
}

std::optional<SceneDocument> SceneDocument::parse(const std::vector<uint8_t>& bytes,
                                                  std::string& error) {
    reef::SceneFileParser parser;
    DocumentBuilder builder(parser);
    // A walk that meets no node leaves root null even if the parser reports success. That is
    // refused here because root() dereferences without a check.
    if (!parser.parse(bytes, &builder) || !builder.root) {
        error = parser.getError().empty() ? "no root node" : parser.getError();
        return std::nullopt;
    }
    SceneDocument document;
    document.root_ = std::move(builder.root);
    document.sequenceNames_ = std::move(builder.sequenceNames);
    return document;
}

bool SceneDocument::hasSequence(const std::string& name) const {
    return std::find(sequenceNames_.begin(), sequenceNames_.end(), name) != sequenceNames_.end();
}
