/*
 * Loads a JSON scene source and replaces its include nodes with the fragments they name. load
 * reads the main file and hands its root to expandNode, which walks the children and, at an
 * include, reads the fragment, fills in its parameters and expands the result again. Each file
 * opened on the way is recorded in files_.
 */
#include "SceneSource.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "SceneSourceError.h"

namespace scenec {
namespace {

using Json = nlohmann::json;

// Fragments including fragments stop here, which also ends include cycles.
constexpr int kMaxIncludeDepth = 16;

// Strings go in without quotes, numbers and booleans as their JSON text; null, arrays and objects
// throw.
std::string textOf(const Json& value, const std::string& name) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number() || value.is_boolean())
        return value.dump();
    throw SceneSourceError("parameter '" + name + "' cannot stand inside a string");
}

const Json& parameter(const Json& params, const std::string& name, const std::string& where) {
    auto found = params.find(name);
    if (found == params.end()) {
        throw SceneSourceError(where + ": the include gives no parameter '" + name + "'");
    }
    return *found;
}

// A string that is just "$x" becomes the parameter itself with its type kept, while "${x}" is
// pasted into the text around it. With x = 12, "$x" gives the number 12 and "fish_${x}" gives
// "fish_12". Object keys stay as they are, and inserted values are not substituted again.
Json substitute(const Json& value, const Json& params, const std::string& where) {
    if (value.is_object()) {
        Json result = Json::object();
        for (auto& [key, item] : value.items())
            result[key] = substitute(item, params, where);
        return result;
    }
    if (value.is_array()) {
        Json result = Json::array();
        for (auto& item : value)
            result.push_back(substitute(item, params, where));
        return result;
    }
    if (!value.is_string())
        return value;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() > 1 && text[0] == '$' && text[1] != '{') {
        return parameter(params, text.substr(1), where);
    }
    std::string result;
    size_t position = 0;
    while (true) {
        size_t open = text.find("${", position);
        // An unclosed "${" also ends the loop and stays in the text. In "a${x}b", open is 1 and
        // close 4, so the name is the one character at 3 and the search resumes at 5.
        size_t close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos)
            break;
        std::string name = text.substr(open + 2, close - open - 2);
        result += text.substr(position, open - position);
        result += textOf(parameter(params, name, where), name);
        position = close + 1;
    }
    return result + text.substr(position);
}

}  // namespace

SceneSource SceneSource::load(const std::string& path) {
    SceneSource source;
    Json document = source.readJsonFile(path);
    if (!document.is_object() || !document.contains("root")) {
        throw SceneSourceError(path + ": a scene source is an object with a \"root\" node");
    }
    std::string directory = std::filesystem::path(path).parent_path().string();
    document["root"] = source.expandNode(document["root"], directory, 0);
    source.document_ = std::move(document);
    return source;
}

Json SceneSource::readJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw SceneSourceError(path + ": cannot be read");
    // A fragment included twice is listed once, though it is read and parsed each time.
    if (std::find(files_.begin(), files_.end(), path) == files_.end())
        files_.push_back(path);
    try {
        return Json::parse(in);
    } catch (const Json::exception& e) {
        throw SceneSourceError(path + ": " + e.what());
    }
}

// depth counts nested includes, not child levels, so children get it unchanged. Starting from 0, a
// chain of 16 includes expands and the 17th throws.
Json SceneSource::expandNode(const Json& node, const std::string& directory, int depth) {
    if (!node.is_object())
        throw SceneSourceError("a node must be an object");
    if (node.contains("include")) {
        if (depth >= kMaxIncludeDepth) {
            throw SceneSourceError("fragments nested deeper than " +
                                   std::to_string(kMaxIncludeDepth) + " (an include cycle?)");
        }
        // Relative to the file holding the include, not to the main scene.
        std::filesystem::path path =
            std::filesystem::path(directory) / node["include"].get<std::string>();
        Json params = node.value("params", Json::object());
        // Substitution comes before the fragment's own includes are expanded, so a fragment can
        // pass its parameters on in its "params". The result replaces the including node whole.
        Json fragment = substitute(readJsonFile(path.string()), params, path.string());
        return expandNode(fragment, path.parent_path().string(), depth + 1);
    }
    Json result = node;
    if (node.contains("children")) {
        Json children = Json::array();
        for (const Json& child : node["children"]) {
            children.push_back(expandNode(child, directory, depth));
        }
        result["children"] = std::move(children);
    }
    return result;
}

}  // namespace scenec
