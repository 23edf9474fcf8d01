// The engine's layering rules, read from its sources: a module is the first
// folder under engine/include/reef or engine/src, and the modules' includes
// must form no cycle; SDL is included only under src/platform/sdl; and no
// engine file names the product the engine is used for.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine_layers {

/// One quoted include line that crosses from one module to another.
struct Include {
    std::string file;    ///< relative to the engine folder, e.g. "src/scene/Node.cpp"
    std::string target;  ///< as written, e.g. "reef/core/Director.h"
    std::string from;    ///< the including file's module
    std::string to;      ///< the included file's module
};

/// A break of the rules found in one file: what it includes (or names) and the line to report.
struct Finding {
    std::string file;
    std::string target;
    std::string what;
};

/// A break of the rules that is known and tolerated until its fix lands.
struct Leftover {
    std::string file;    ///< relative to the engine folder
    std::string target;  ///< the include as written, or the product name found in the file
    std::string why;
};

/// Module -> the modules it includes.
using Graph = std::map<std::string, std::set<std::string>>;

/// Every include cycle of `edges`, one line each naming an include per step (from
/// `includes`), each cycle once, shortest first from its smallest module.
std::vector<std::string> cyclesOf(const Graph& edges, const std::vector<Include>& includes);
/// The modules bottom up: each is on the level just above the highest one it includes.
/// Only meaningful for a graph without cycles.
std::vector<std::set<std::string>> levelsOf(const Graph& edges);

class EngineLayers {
public:
    /// Reads every file under `engineRoot` (the engine folder holding include/ and src/).
    explicit EngineLayers(const std::filesystem::path& engineRoot);

    /// Every break of the rules not covered by `leftovers`, one line each; empty when clean.
    std::vector<std::string> problems(const std::vector<Leftover>& leftovers) const;
    /// The leftovers that no longer match anything (fixed, and ready to be taken off the list).
    std::vector<Leftover> unused(const std::vector<Leftover>& leftovers) const;

    /// Module -> the modules it includes, leftovers left out.
    std::map<std::string, std::set<std::string>> graph(
        const std::vector<Leftover>& leftovers) const;
    /// The modules bottom up: each is on the level just above the highest one it includes.
    /// Only meaningful for a graph without cycles.
    std::vector<std::set<std::string>> levels(const std::vector<Leftover>& leftovers) const;

private:
    void readFile(const std::filesystem::path& path, const std::string& relative);
    static bool isLeftover(const std::vector<Leftover>& leftovers, const std::string& file,
                           const std::string& target);
    std::vector<std::string> cycles(const std::vector<Leftover>& leftovers) const;

    std::set<std::string> modules_;
    std::vector<Include> includes_;
    std::vector<Finding> sdlIncludes_;
    std::vector<Finding> productNames_;
};

}  // namespace engine_layers
