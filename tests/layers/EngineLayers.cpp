/*
 * Reads every regular file under an engine folder once, at construction, and keeps three lists of
 * findings: quoted includes that cross from one module to another, SDL includes outside the SDL
 * folder, and mentions of the product name. The const queries scan nothing again; they filter
 * these lists by the caller's leftovers, which are excused pairs of file and target. The remaining
 * includes become a module graph, from which cycles and levels are computed by free functions that
 * also work on a graph built by hand.
 */
#include "EngineLayers.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <queue>
#include <regex>
#include <sstream>

namespace engine_layers {
namespace fs = std::filesystem;

namespace {

// Group 1 is the opening delimiter, which later tells quoted from angled includes; group 2 is the
// path between the delimiters.
const std::regex kIncludeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
const std::regex kProductName("fishing|Fishing|FISHING");
const std::string kSdlFolder = "src/platform/sdl/";

std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> parts;
    std::stringstream stream(path);
    // A leading or doubled slash yields an empty part, a trailing one does not.
    for (std::string part; std::getline(stream, part, '/');)
        parts.push_back(part);
    return parts;
}

/// The module of a file relative to the engine folder: the first folder under
/// include/reef or src; "" for files outside both (the build script, say).
std::string moduleOfFile(const std::string& relative) {
    std::vector<std::string> parts = split(relative);
    // The size checks keep files lying directly in include/reef or src out of any module:
    // include/reef/core/A.h has four parts and gives "core", include/reef/A.h has three and gives
    // "".
    if (parts.size() > 3 && parts[0] == "include" && parts[1] == "reef")
        return parts[2];
    if (parts.size() > 2 && parts[0] == "src")
        return parts[1];
    return "";
}

bool isSdlHeader(const std::string& target) {
    return target.starts_with("SDL");
}

}  // namespace

EngineLayers::EngineLayers(const fs::path& engineRoot) {
    // The module names must be complete before the first readFile, which looks them up to resolve
    // include paths. With the error code, an absent top folder counts as empty instead of
    // throwing.
    for (const fs::path& top : {engineRoot / "include" / "reef", engineRoot / "src"}) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(top, error)) {
            if (entry.is_directory())
                modules_.insert(entry.path().filename().string());
        }
    }
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(engineRoot)) {
        if (entry.is_regular_file())
            files.push_back(entry.path());
    }
    // Directory iteration order is unspecified; sorting makes the order of findings, and the
    // include quoted as a cycle's example, the same on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files)
        readFile(file, fs::relative(file, engineRoot).generic_string());
}

void EngineLayers::readFile(const fs::path& path, const std::string& relative) {
    std::string from = moduleOfFile(relative);
    std::smatch match;
    // The target is the spelling found, so one leftover for a file and spelling excuses the file's
    // name and all its lines with that spelling.
    if (std::regex_search(relative, match, kProductName))
        productNames_.push_back({relative, match.str(), relative + ": its name names the product"});
    std::ifstream in(path, std::ios::binary);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::string where = relative + ":" + std::to_string(number);
        for (auto it = std::sregex_iterator(line.begin(), line.end(), kProductName);
             it != std::sregex_iterator(); ++it) {
            productNames_.push_back(
                {relative, it->str(), where + ": names the product (\"" + it->str() + "\")"});
        }
        if (!std::regex_search(line, match, kIncludeLine))
            continue;
        std::string target = match[2].str();
        // Tested before the filters below, so angled includes and files without a module are
        // checked too.
        if (isSdlHeader(target) && !relative.starts_with(kSdlFolder)) {
            sdlIncludes_.push_back(
                {relative, target, where + ": includes " + target + " outside " + kSdlFolder});
        }
        if (match[1].str() != "\"" || from.empty())
            continue;
        std::vector<std::string> parts = split(target);
        std::string to = from;  // a bare name is a neighbour in the same folder
        // "reef/core/A.h" leads to core, and "core/A.h" does so only if core is a known module.
        // Anything else stays in the including file's own module and makes no edge.
        if (parts.size() > 2 && parts[0] == "reef")
            to = parts[1];
        else if (parts.size() > 1 && modules_.count(parts[0]))
            to = parts[0];
        if (to != from)
            includes_.push_back({relative, target, from, to});
    }
}

bool EngineLayers::isLeftover(const std::vector<Leftover>& leftovers, const std::string& file,
                              const std::string& target) {
    return std::any_of(leftovers.begin(), leftovers.end(), [&](const Leftover& leftover) {
        return leftover.file == file && leftover.target == target;
    });
}

std::map<std::string, std::set<std::string>> EngineLayers::graph(
    const std::vector<Leftover>& leftovers) const {
    std::map<std::string, std::set<std::string>> edges;
    // Indexing creates the entry, so a module without dependencies is still in the graph and gets
    // a level.
    for (const std::string& module : modules_)
        edges[module];
    for (const Include& include : includes_) {
        // An edge goes away only when every include behind it is a leftover.
        if (!isLeftover(leftovers, include.file, include.target))
            edges[include.from].insert(include.to);
    }
    return edges;
}

std::vector<std::string> cyclesOf(const Graph& graph, const std::vector<Include>& includes) {
    // A copy, because the search indexes with [] and may add a module known only as a target;
    // inserting into a std::map leaves the running iteration valid.
    Graph edges = graph;
    // A cycle through `start` is a path from one of its dependencies back to it; the
    // shortest one (breadth first) is the easiest to read. Each cycle is reported once,
    // from its smallest module.
    std::vector<std::string> found;
    std::set<std::set<std::string>> reported;
    for (const auto& [start, dependencies] : edges) {
        // Holds each reached module's predecessor and doubles as the visited set. The start is not
        // entered up front, so finding it here means a path led back.
        std::map<std::string, std::string> cameFrom;
        std::queue<std::string> next;
        for (const std::string& dependency : dependencies) {
            if (cameFrom.emplace(dependency, start).second)
                next.push(dependency);
        }
        while (!next.empty() && !cameFrom.count(start)) {
            std::string module = next.front();
            next.pop();
            for (const std::string& dependency : edges[module]) {
                if (cameFrom.emplace(dependency, module).second)
                    next.push(dependency);
            }
        }
        if (!cameFrom.count(start))
            continue;
        std::vector<std::string> path{start};
        // For a -> b -> c -> a the walk back from a collects a, c, b; reversing all but the first
        // gives a, b, c.
        for (std::string at = cameFrom[start]; at != start; at = cameFrom[at])
            path.push_back(at);
        std::reverse(path.begin() + 1, path.end());
        // Keyed by members, so the same loop found again from b or c is dropped, as is another
        // loop through exactly the same modules.
        std::set<std::string> members(path.begin(), path.end());
        if (!reported.insert(members).second)
            continue;
        std::string line = "include cycle:";
        for (size_t i = 0; i < path.size(); ++i) {
            const std::string& from = path[i];
            const std::string& to = path[(i + 1) % path.size()];
            // The result is dereferenced unchecked: each edge of a cycle needs an include in the
            // list with the same two modules.
            auto example = std::find_if(includes.begin(), includes.end(), [&](const Include& c) {
                return c.from == from && c.to == to;
            });
            line += " " + from + " -> " + to + " (" + example->file + " includes " +
                    example->target + ")" + (i + 1 < path.size() ? ";" : "");
        }
        found.push_back(line);
    }
    return found;
}

std::vector<std::string> EngineLayers::cycles(const std::vector<Leftover>& leftovers) const {
    // Must be filtered by the same leftovers as the graph, so that each edge finds its example.
    std::vector<Include> counted;
    for (const Include& include : includes_) {
        if (!isLeftover(leftovers, include.file, include.target))
            counted.push_back(include);
    }
    return cyclesOf(graph(leftovers), counted);
}

std::vector<std::string> EngineLayers::problems(const std::vector<Leftover>& leftovers) const {
    std::vector<std::string> lines;
    for (const auto* findings : {&sdlIncludes_, &productNames_}) {
        for (const Finding& finding : *findings) {
            if (!isLeftover(leftovers, finding.file, finding.target))
                lines.push_back(finding.what);
        }
    }
    for (std::string& cycle : cycles(leftovers))
        lines.push_back(std::move(cycle));
    return lines;
}

std::vector<Leftover> EngineLayers::unused(const std::vector<Leftover>& leftovers) const {
    std::vector<Leftover> stale;
    for (const Leftover& leftover : leftovers) {
        // Generic because includes and findings are different types that share file and target.
        auto matches = [&](const auto& entry) {
            return entry.file == leftover.file && entry.target == leftover.target;
        };
        if (std::none_of(includes_.begin(), includes_.end(), matches) &&
            std::none_of(sdlIncludes_.begin(), sdlIncludes_.end(), matches) &&
            std::none_of(productNames_.begin(), productNames_.end(), matches)) {
            stale.push_back(leftover);
        }
    }
    return stale;
}

// A module without dependencies is at level 0, any other one above its highest dependency: with b
// using a, and c using both, the levels are {a}, {b}, {c}.
std::vector<std::set<std::string>> levelsOf(const Graph& graph) {
    Graph edges = graph;
    std::map<std::string, size_t> level;
    std::set<std::string> visiting;  // guards against a cycle sneaking in
    std::function<size_t(const std::string&)> levelOf = [&](const std::string& module) {
        if (auto it = level.find(module); it != level.end())
            return it->second;
        // A module still being computed counts as 0, which ends the recursion. For a and b using
        // each other, b gets 1 and a gets 2, leaving level 0 empty.
        if (!visiting.insert(module).second)
            return size_t{0};
        size_t mine = 0;
        for (const std::string& dependency : edges[module])
            mine = std::max(mine, levelOf(dependency) + 1);
        visiting.erase(module);
        return level[module] = mine;
    };
    std::vector<std::set<std::string>> result;
    for (const auto& [module, dependencies] : edges) {
        size_t at = levelOf(module);
        if (result.size() <= at)
            result.resize(at + 1);
        result[at].insert(module);
    }
    return result;
}

std::vector<std::set<std::string>> EngineLayers::levels(
    const std::vector<Leftover>& leftovers) const {
    return levelsOf(graph(leftovers));
}

}  // namespace engine_layers
