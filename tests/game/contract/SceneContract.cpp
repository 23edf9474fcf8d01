/*
 * Compares a compiled scene with the contract the code has for it and returns each mismatch as a
 * line of text. A short-lived Checker runs the checks in a fixed order, from the root class to the
 * child paths, and they add to one list instead of stopping at the first fault. Node kinds decide
 * whether a class is acceptable where the code needs, say, a label. Numbered names are expanded
 * here too, so one member entry can stand for a whole row of nodes.
 */
#include "SceneContract.h"

#include <algorithm>
#include <regex>

// Adding a kind again replaces its class list; the two are not merged.
void NodeKinds::add(const std::string& kind, std::vector<std::string> classes) {
    classes_[kind] = std::move(classes);
}

// An unknown kind is false for every class. Matching is by exact class name, with no idea of
// inheritance, so subclasses must be listed themselves.
bool NodeKinds::isOfKind(const std::string& className, const std::string& kind) const {
    auto it = classes_.find(kind);
    if (it == classes_.end())
        return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&](const std::string& name) { return name == "*" || name == className; });
}

// The groups are prefix, first number, last number and suffix. Both ends are included, and a range
// running backwards, such as "{3..1}", gives an empty list. Leading zeros are lost: "{01..02}"
// gives 1 and 2. Of two ranges only the last is expanded, as the first group takes all it can.
std::vector<std::string> expandNumbered(const std::string& pattern) {
    static const std::regex numbered(R"((.*)\{(\d+)\.\.(\d+)\}(.*))");
    std::smatch match;
    if (!std::regex_match(pattern, match, numbered))
        return {pattern};
    std::vector<std::string> names;
    for (int i = std::stoi(match[2]); i <= std::stoi(match[3]); ++i)
        names.push_back(match[1].str() + std::to_string(i) + match[4].str());
    return names;
}

namespace {

// Writes a path for a message, such as "tag 4/child 0".
std::string describe(const std::vector<ChildStep>& path) {
    std::string text;
    for (const auto& step : path)
        text += (text.empty() ? "" : "/") + std::string(step.byTag ? "tag " : "child ") +
                std::to_string(step.value);
    return text;
}

// Returns a pointer into the document's tree, valid only as long as the document. An empty path
// gives the root; a missing step ends the search with null.
const SceneDocumentNode* follow(const SceneDocumentNode& root, const std::vector<ChildStep>& path) {
    const SceneDocumentNode* node = &root;
    for (const auto& step : path) {
        if (step.byTag)
            node = node->childWithTag(step.value);
        else
            node = step.value >= 0 && static_cast<size_t>(step.value) < node->children.size()
                       ? node->children[step.value].get()
                       : nullptr;
        if (!node)
            return nullptr;
    }
    return node;
}

// Holds references to its three inputs, so it must not outlive them; it is made and used within
// one expression.
class Checker {
public:
    Checker(const SceneContract& contract, const SceneDocument& document, const NodeKinds& kinds)
        : contract_(contract), document_(document), kinds_(kinds) {}

    std::vector<std::string> run() {
        checkRoot();
        checkClasses();
        checkMembers();
        checkSelectors(contract_.menuSelectors, false);
        checkSelectors(contract_.controlSelectors, true);
        checkSequences();
        checkChildren();
        return problems_;
    }

private:
    void problem(const std::string& what) { problems_.push_back(contract_.file + ": " + what); }

    bool anyNode(const auto& test) const {
        bool found = false;
        // The walk continues after a hit, but the test is no longer called once found is true.
        document_.root().walk([&](const SceneDocumentNode& node) { found = found || test(node); });
        return found;
    }

    // An empty root class in the contract accepts any root.
    void checkRoot() {
        const std::string& actual = document_.root().className;
        if (!contract_.rootClass.empty() && actual != contract_.rootClass)
            problem("root class is \"" + actual + "\", the code reads it as \"" +
                    contract_.rootClass + "\"");
    }

    void checkClasses() {
        for (const auto& className : contract_.classes)
            if (!anyNode(
                    [&](const SceneDocumentNode& node) { return node.className == className; }))
                problem("no node of class \"" + className + "\"");
    }

    void checkMembers() {
        for (const auto& [pattern, kind] : contract_.members) {
            for (const auto& name : expandNumbered(pattern))
                checkMember(name, kind);
        }
    }

    void checkMember(const std::string& name, const std::string& kind) {
        const SceneDocumentNode* member = nullptr;
        document_.root().walk([&](const SceneDocumentNode& node) {
            // The first match in walk order counts. A node whose member target is None does not,
            // even if its name fits.
            if (!member && node.memberTarget != reef::MemberTarget::None && node.memberName == name)
                member = &node;
        });
        if (!member)
            problem("no member \"" + name + "\"");
        else if (!kinds_.isOfKind(member->className, kind))
            problem("member \"" + name + "\" is a " + member->className + ", the code needs a " +
                    kind);
    }

    void checkSelectors(const std::vector<std::string>& names, bool control) {
        for (const auto& name : names) {
            bool found = anyNode([&](const SceneDocumentNode& node) {
                // Name, sort and target must all match on the same selector; a menu selector does
                // not satisfy a request for a control selector of that name.
                return std::any_of(node.selectors.begin(), node.selectors.end(), [&](auto& s) {
                    return s.name == name && s.control == control &&
                           s.target != reef::MemberTarget::None;
                });
            });
            if (!found)
                problem(std::string("no ") + (control ? "control" : "menu") + " selector \"" +
                        name + "\"");
        }
    }

    void checkSequences() {
        for (const auto& name : contract_.sequences)
            if (!document_.hasSequence(name))
                problem("no sequence \"" + name + "\"");
    }

    void checkChildren() {
        for (const auto& requirement : contract_.children) {
            const SceneDocumentNode* node = follow(document_.root(), requirement.path);
            if (!node)
                problem("no child at " + describe(requirement.path));
            else if (!kinds_.isOfKind(node->className, requirement.kind))
                problem("child at " + describe(requirement.path) + " is a " + node->className +
                        ", the code needs a " + requirement.kind);
        }
    }

    const SceneContract& contract_;
    const SceneDocument& document_;
    const NodeKinds& kinds_;
    std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> checkSceneContract(const SceneContract& contract,
                                            const SceneDocument& document, const NodeKinds& kinds) {
    return Checker(contract, document, kinds).run();
}
