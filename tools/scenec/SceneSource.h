// Reads a scene source and puts its fragments in place. A node entry of the
// form {"include": "fragments/button.json", "params": {...}} is replaced by the
// node in that file (relative to the including file), after every string
// "$name" in it became the parameter's value and every "${name}" inside a
// string the parameter's text.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace scenec {

class SceneSource {
public:
    /// Loads `path` with its fragments expanded; throws SceneSourceError.
    static SceneSource load(const std::string& path);

    const nlohmann::json& document() const { return document_; }
    /// Every file read, once each, the source first: what a build must watch.
    const std::vector<std::string>& files() const { return files_; }

private:
    nlohmann::json expandNode(const nlohmann::json& node, const std::string& directory, int depth);
    nlohmann::json readJsonFile(const std::string& path);

    nlohmann::json document_;
    std::vector<std::string> files_;
};

}  // namespace scenec
