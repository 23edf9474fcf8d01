// What the game's code asks of one scene file, and the check of a compiled
// file against it. The contracts are data (contracts.json beside this file),
// so a new screen adds its contract there rather than a new test.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "SceneDocument.h"

/// One step down the tree: the child with a tag, or the child at a position.
struct ChildStep {
    bool byTag = true;
    int value = 0;
};

struct ChildRequirement {
    std::vector<ChildStep> path;
    std::string kind;
};

struct SceneContract {
    std::string file;
    std::string rootClass;             ///< empty: any class
    std::vector<std::string> classes;  ///< other classes the file must contain
    std::vector<std::pair<std::string, std::string>> members;  ///< name, kind
    std::vector<std::string> menuSelectors;
    std::vector<std::string> controlSelectors;
    std::vector<std::string> sequences;
    std::vector<ChildRequirement> children;
    /// The screen that reads the file is still being built: the file is checked once it ships.
    bool pending = false;
};

/// Node kinds by name ("layer", "sprite", ...) and the classes that are of each.
class NodeKinds {
public:
    void add(const std::string& kind, std::vector<std::string> classes);
    bool known(const std::string& kind) const { return classes_.count(kind) > 0; }
    /// Whether a node of `className` is of `kind` ("*" in a kind's list admits every class).
    bool isOfKind(const std::string& className, const std::string& kind) const;

private:
    std::map<std::string, std::vector<std::string>> classes_;
};

/// The problems of `document` against `contract`, one readable line each; empty when it holds.
std::vector<std::string> checkSceneContract(const SceneContract& contract,
                                            const SceneDocument& document, const NodeKinds& kinds);

/// Expands "name{1..3}" into "name1", "name2", "name3"; other names come back alone.
std::vector<std::string> expandNumbered(const std::string& pattern);
