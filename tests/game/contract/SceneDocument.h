// A compiled scene file as data: its sequences and its node tree with what each
// node names (class, member, tag, selectors, frames, pictures, fonts, sub-files).
// The asset contract checks read files this way, without building any node, so
// they see exactly what a file offers the code.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "reef/ccb/SceneFormat.h"

struct SceneSelector {
    std::string name;
    reef::MemberTarget target = reef::MemberTarget::None;
    bool control = false;  ///< a control selector ("blockControl") rather than a menu one
};

struct SceneFrameName {
    std::string atlas;  ///< the atlas index the file names, or empty
    std::string frame;
};

struct SceneDocumentNode {
    std::string className;
    reef::MemberTarget memberTarget = reef::MemberTarget::None;
    std::string memberName;
    std::optional<int> tag;
    std::vector<SceneSelector> selectors;
    std::vector<SceneFrameName> frames;  ///< from properties and keyframes
    std::vector<std::string> pictures;   ///< texture files
    std::vector<std::string> fonts;
    std::vector<std::string> subFiles;
    std::vector<std::unique_ptr<SceneDocumentNode>> children;

    /// The first direct child with `childTag`, or null.
    const SceneDocumentNode* childWithTag(int childTag) const;
    /// Calls `visit` on this node and every node below it, depth first.
    template <typename Visit>
    void walk(Visit&& visit) const {
        visit(*this);
        for (const auto& child : children)
            child->walk(visit);
    }
};

class SceneDocument {
public:
    /// Reads the compiled file at `path`; nothing, with `error` set, when it cannot be read.
    static std::optional<SceneDocument> read(const std::string& path, std::string& error);
    /// Reads a compiled file held in memory.
    static std::optional<SceneDocument> parse(const std::vector<uint8_t>& bytes,
                                              std::string& error);

    const SceneDocumentNode& root() const { return *root_; }
    const std::vector<std::string>& sequenceNames() const { return sequenceNames_; }
    bool hasSequence(const std::string& name) const;

private:
    std::shared_ptr<SceneDocumentNode> root_;
    std::vector<std::string> sequenceNames_;
};
