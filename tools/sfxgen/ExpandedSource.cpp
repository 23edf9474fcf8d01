/*
 * Builds one plain JSON tree from a sound source and the templates it uses. ExpandedSource::load
 * hands an empty result to SourceExpander, whose expandFile reads a file, settles its parameters
 * and walks its body; each "use" met on the way leads back into expandFile for the template.
 * During the walk the expander records in the result which files were read and where parts of the
 * tree came from. describeProblem later searches those origins to translate a tree path into a
 * file and a path inside it.
 */
#include "ExpandedSource.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <sstream>

#include "Expression.h"
#include "SoundError.h"
#include "SourcePath.h"

namespace sfxgen {

namespace {

using nlohmann::json;

// A place in the source being expanded: its path in the tree and in the file it was written in.
struct Site {
    // Points into filesSeen_ of the expander, so a Site must not outlive it.
    const std::filesystem::path* file;
    // The two paths part ways inside a template: used at "layers[0]", its "wave" key has the tree
    // path "layers[0].wave" but the file path "wave".
    std::string treePath;
    std::string filePath;

    Site child(std::string_view key) const {
        return {file, childPath(treePath, key), childPath(filePath, key)};
    }
    Site element(size_t index) const {
        return {file, elementPath(treePath, index), elementPath(filePath, index)};
    }
};

bool startsWithin(const std::string& path, const std::string& prefix) {
    if (prefix.empty()) {
        return true;
    }
    // The character after the prefix must begin a new path step, so "gain" covers "gain.curve" and
    // "gain[0]" but not "gainCurve".
    return path.starts_with(prefix) && (path.size() == prefix.size() ||
                                        path[prefix.size()] == '.' || path[prefix.size()] == '[');
}

// Strips the library's "[json.exception.parse_error.101] " so the message reads as prose.
std::string parseProblem(const json::exception& error) {
    std::string text = error.what();
    size_t bracket = text.find("] ");
    return "not valid JSON: " + (bracket == std::string::npos ? text : text.substr(bracket + 2));
}

}  // namespace

// Expands one source; kept out of the header because only `load` needs it.
class SourceExpander {
public:
    explicit SourceExpander(ExpandedSource& result) : result_(result) {}

    // Reads a source or a template (`useSite` is null for the source itself) and expands it.
    json expandFile(const std::filesystem::path& file, const Parameters& given,
                    const Site* useSite) {
        // Normalising makes "a/../b.json" and "b.json" compare equal in the checks below. Each use
        // adds an entry, even for a file seen before, and a deque keeps references to older
        // entries valid as it grows.
        const std::filesystem::path& stored = filesSeen_.emplace_back(file.lexically_normal());
        // Searching the whole chain also catches a cycle through several templates, while using
        // one template twice side by side is fine because it leaves the chain when done. The
        // source itself arrives with an empty chain, so useSite is not null when this matches.
        if (std::find(chain_.begin(), chain_.end(), stored) != chain_.end()) {
            fail(*useSite, "template " + stored.string() + " uses itself");
        }
        json document = readDocument(stored, useSite);
        std::vector<std::filesystem::path>& read = result_.filesRead_;
        if (std::find(read.begin(), read.end(), stored) == read.end()) {
            read.push_back(stored);
        }
        std::string treePath = useSite ? useSite->treePath : "";
        // Recorded before the body is expanded, so that inner templates and overlaid keys add
        // their origins later; describeProblem prefers the later of two equal tree paths.
        result_.origins_.push_back({treePath, stored, ""});
        Site top{&stored, treePath, ""};
        Parameters parameters = readParameters(document, top);
        // Values from "with" replace defaults but cannot introduce names, so a misspelt parameter
        // is an error instead of being silently ignored.
        for (const auto& [name, value] : given) {
            if (!parameters.contains(name)) {
                fail(useSite->child("with").child(name), stored.string() + " has no parameter \"" +
                                                             name + "\"" +
                                                             offeredParameters(parameters));
            }
            parameters[name] = value;
        }
        // The declarations are taken out before expansion and so do not appear in the finished
        // tree.
        document.erase("parameters");
        chain_.push_back(stored);
        json body = expand(document, parameters, top);
        chain_.pop_back();
        return body;
    }

private:
    json readDocument(const std::filesystem::path& file, const Site* useSite) {
        std::ifstream stream(file);
        // A missing template is blamed on the place that uses it; a missing source has no such
        // place and is named itself.
        if (!stream && useSite) {
            fail(*useSite, "cannot read the template " + file.string());
        }
        if (!stream) {
            throw SoundError(placedProblem(file.string(), "", "cannot be read"));
        }
        std::stringstream text;
        text << stream.rdbuf();
        json document;
        try {
            // The last argument lets the parser skip comments in the JSON; the one before it makes
            // syntax errors throw.
            document = json::parse(text.str(), nullptr, true, true);
        } catch (const json::exception& error) {
            throw SoundError(placedProblem(file.string(), "", parseProblem(error)));
        }
        if (!document.is_object()) {
            throw SoundError(placedProblem(file.string(), "", "expected a JSON object"));
        }
        return document;
    }

    Parameters readParameters(const json& document, const Site& top) {
        Parameters parameters;
        auto found = document.find("parameters");
        if (found == document.end()) {
            return parameters;
        }
        Site site = top.child("parameters");
        if (!found->is_object()) {
            fail(site, "expected an object of parameter names and their default numbers");
        }
        for (const auto& [name, value] : found->items()) {
            // Defaults are not expanded, so an expression such as "$pitch * 2" is refused here
            // because it is a string.
            if (!value.is_number()) {
                fail(site.child(name), "the default of a parameter must be a number");
            }
            parameters[name] = value.get<double>();
        }
        return parameters;
    }

    json expand(const json& node, const Parameters& scope, const Site& site) {
        if (node.is_object()) {
            return node.contains("use") ? expandUse(node, scope, site)
                                        : expandObject(node, scope, site);
        }
        if (node.is_array()) {
            json result = json::array();
            for (size_t i = 0; i < node.size(); ++i) {
                result.push_back(expand(node[i], scope, site.element(i)));
            }
            return result;
        }
        // The dollar sign is what marks an expression: "$n * 2" becomes a number, while "2 * 3"
        // stays a string.
        if (node.is_string() && node.get_ref<const std::string&>().find('$') != std::string::npos) {
            try {
                return evaluateExpression(node.get_ref<const std::string&>(), scope);
            } catch (const SoundError& error) {
                // The evaluator knows the text but not where it stands, so the file and path are
                // added here.
                fail(site, error.what());
            }
        }
        return node;
    }

    json expandObject(const json& node, const Parameters& scope, const Site& site) {
        json result = json::object();
        for (const auto& [key, value] : node.items()) {
            result[key] = expand(value, scope, site.child(key));
        }
        return result;
    }

    // The template's body with the user's other keys laid over it.
    json expandUse(const json& node, const Parameters& scope, const Site& site) {
        const json& use = node["use"];
        if (!use.is_string()) {
            fail(site.child("use"), "expected the path of a template, relative to this file");
        }
        Parameters given;
        if (auto with = node.find("with"); with != node.end()) {
            if (!with->is_object()) {
                fail(site.child("with"), "expected an object of parameter values");
            }
            for (const auto& [name, value] : with->items()) {
                Site valueSite = site.child("with").child(name);
                // Evaluated in the scope of the using file: in {"pitch": "$base * 2"}, $base is a
                // parameter of that file, not of the template.
                json number = expand(value, scope, valueSite);
                if (!number.is_number()) {
                    fail(valueSite, "a parameter value must be a number");
                }
                given[name] = number.get<double>();
            }
        }
        // Relative to the file in which the "use" was written, which for nested templates may be
        // in another directory than the source.
        std::filesystem::path file = site.file->parent_path() / use.get<std::string>();
        json body = expandFile(file, given, &site);
        // These keys are laid over the finished body, so they win over the template. Their values
        // are expanded in the scope of the using file and cannot see the template's parameters.
        for (const auto& [key, value] : node.items()) {
            if (key != "use" && key != "with") {
                overlay(body, key, expand(value, scope, site.child(key)), site.child(key));
            }
        }
        return body;
    }

    // Objects merge key by key; anything else replaces what the template had.
    void overlay(json& target, const std::string& key, json value, const Site& site) {
        auto existing = target.find(key);
        // Laying {"envelope": {"release": 0.5}} over a template's {"envelope": {"attack": 0.1,
        // "release": 0.2}} changes the release and keeps the attack. Arrays are not merged but
        // replaced whole.
        if (existing != target.end() && existing->is_object() && value.is_object()) {
            for (auto& [innerKey, innerValue] : value.items()) {
                overlay(*existing, innerKey, std::move(innerValue), site.child(innerKey));
            }
            return;
        }
        target[key] = std::move(value);
        // Added for the replaced value alone, so merged neighbours keep pointing to the template.
        result_.origins_.push_back({site.treePath, *site.file, site.filePath});
    }

    static std::string offeredParameters(const Parameters& parameters) {
        if (parameters.empty()) {
            return " (it has none)";
        }
        std::string list;
        for (const auto& [name, value] : parameters) {
            list += (list.empty() ? "" : ", ") + name;
        }
        return " (it has " + list + ")";
    }

    [[noreturn]] void fail(const Site& site, const std::string& problem) const {
        throw SoundError(placedProblem(site.file->string(), site.filePath, problem));
    }

    ExpandedSource& result_;
    std::deque<std::filesystem::path> filesSeen_;  // stable, so that sites can point at them
    std::vector<std::filesystem::path> chain_;     // the templates being expanded, outermost first
};

ExpandedSource ExpandedSource::load(const std::filesystem::path& file) {
    ExpandedSource source;
    // Normalised like the files in the origins, because describeProblem compares the two to
    // recognise the source.
    source.file_ = file.lexically_normal();
    SourceExpander expander(source);
    source.tree_ = expander.expandFile(source.file_, {}, nullptr);
    return source;
}

std::string ExpandedSource::describeProblem(const std::string& path,
                                            const std::string& problem) const {
    const Origin* best = nullptr;
    for (const Origin& origin : origins_) {
        // The longest matching tree path is the most specific origin; on a tie, >= lets the one
        // recorded later win.
        if (startsWithin(path, origin.treePath) &&
            (!best || origin.treePath.size() >= best->treePath.size())) {
            best = &origin;
        }
    }
    // In the source itself tree paths and file paths are the same, so the path needs no
    // translation.
    if (!best || best->file == file_) {
        return placedProblem(file_.string(), path, problem);
    }
    // Swaps the tree prefix for the file's own: with a template used at "layers[0]",
    // "layers[0].wave" leaves ".wave", and the dot is then dropped to give "wave".
    std::string inner = best->filePath + path.substr(best->treePath.size());
    if (best->filePath.empty() && !inner.empty() && inner.front() == '.') {
        inner.erase(0, 1);
    }
    return placedProblem(best->file.string(), inner, problem) + " (used by " + file_.string() + ")";
}

}  // namespace sfxgen
