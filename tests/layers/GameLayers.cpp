/*
 * Checks a source tree's quoted includes against an ordered list of folders. The constructor walks
 * the tree once and files each include of interest as bare, between folders or within one folder;
 * the const queries then work from those lists and never reopen a file. Edits made on disk later
 * therefore need a new object, while the coordinators may be set at any time before `problems` is
 * called.
 */
#include "GameLayers.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace engine_layers {
namespace fs = std::filesystem;

namespace {

// Captures the text between the quotes. Angle-bracket includes don't match, so system headers
// never enter the lists.
const std::regex kQuotedInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");

bool isSource(const fs::path& path) {
    std::string extension = path.extension().string();
    return extension == ".h" || extension == ".cpp";
}

// "Ui/Battle/GameLayer.h" gives "Ui/Battle"; a file directly under the root has an empty parent
// path and gives ".", so that folder has a name to rank too.
std::string folderOf(const std::string& relative) {
    std::string folder = fs::path(relative).parent_path().generic_string();
    return folder.empty() ? "." : folder;
}

// Both paths must be equal as text; `why` plays no part.
bool matches(const Leftover& leftover, const std::string& file, const std::string& target) {
    return leftover.file == file && leftover.target == target;
}

bool isLeftover(const std::vector<Leftover>& leftovers, const std::string& file,
                const std::string& target) {
    return std::any_of(leftovers.begin(), leftovers.end(),
                       [&](const Leftover& leftover) { return matches(leftover, file, target); });
}

}  // namespace

GameLayers::GameLayers(const fs::path& classesRoot, std::vector<std::string> order)
    : root_(classesRoot), order_(std::move(order)) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(classesRoot)) {
        if (entry.is_regular_file() && isSource(entry.path()))
            files.push_back(entry.path());
    }
    // Directory iteration has no specified order; sorting keeps the order of `folders_`, and so of
    // the reported lines, the same from run to run.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string relative = fs::relative(file, classesRoot).generic_string();
        std::string folder = folderOf(relative);
        if (std::find(folders_.begin(), folders_.end(), folder) == folders_.end())
            folders_.push_back(folder);
        readFile(file, relative);
    }
}

void GameLayers::readFile(const fs::path& path, const std::string& relative) {
    std::string from = folderOf(relative);
    // Binary mode may leave a carriage return at the end of a line; the pattern isn't anchored
    // there, so it still matches.
    std::ifstream in(path, std::ios::binary);
    int number = 0;
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!std::regex_search(line, match, kQuotedInclude))
            continue;
        std::string target = match[1].str();
        if (target.starts_with("reef/"))
            continue;
        std::string where = relative + ":" + std::to_string(number);
        if (target.find('/') == std::string::npos) {
            // Only the including file's own folder could supply a bare name.
            if (fs::exists(path.parent_path() / target)) {
                bareIncludes_.push_back({relative, target,
                                         where + ": includes " + target +
                                             " by its bare name; write " +
                                             (from == "." ? "" : from + "/") + target});
            }
            continue;
        }
        // The path is tried from the root, not from the including file's folder.
        if (!fs::exists(root_ / target))
            continue;  // not a game header (a generated one, say)
        std::string to = folderOf(target);
        if (to != from)
            includes_.push_back({relative, target, from, to});
        else
            sameFolderIncludes_.push_back({relative, target, from, to});
    }
}

// Position in the order, 0 for the bottom folder, or -1 for a folder that isn't listed.
int GameLayers::rankOf(const std::string& folder) const {
    auto it = std::find(order_.begin(), order_.end(), folder);
    return it == order_.end() ? -1 : static_cast<int>(it - order_.begin());
}

Graph GameLayers::graph(const std::vector<Leftover>& leftovers) const {
    Graph edges;
    // Indexing creates the key, so a folder that includes nothing still appears, with an empty
    // set.
    for (const std::string& folder : folders_)
        edges[folder];
    for (const Include& include : includes_) {
        if (!isLeftover(leftovers, include.file, include.target))
            edges[include.from].insert(include.to);
    }
    return edges;
}

std::vector<std::string> GameLayers::problems(const std::vector<Leftover>& leftovers) const {
    std::vector<std::string> lines;
    for (const std::string& folder : folders_) {
        if (rankOf(folder) < 0)
            lines.push_back("folder " + folder + " has no place in the order of the layers");
    }
    for (const Finding& bare : bareIncludes_) {
        if (!isLeftover(leftovers, bare.file, bare.target))
            lines.push_back(bare.what);
    }
    // Holds the same includes that `graph` turns into edges, so `cyclesOf` can find an include to
    // name for each step of a cycle.
    std::vector<Include> counted;
    for (const Include& include : includes_) {
        if (isLeftover(leftovers, include.file, include.target))
            continue;
        counted.push_back(include);
        int from = rankOf(include.from);
        int to = rankOf(include.to);
        // With Data at 1 and Ui/Battle at 2, an include from Data to Ui/Battle gives 2 > 1 and is
        // reported. An unlisted folder ranks -1 and never triggers this line on either side.
        if (from >= 0 && to > from) {
            lines.push_back(include.file + " includes " + include.target + ": " + include.from +
                            " reaches up to " + include.to);
        }
    }
    for (std::string& cycle : cyclesOf(graph(leftovers), counted))
        lines.push_back(std::move(cycle));
    for (const Include& include : sameFolderIncludes_) {
        bool coordinator = std::find(coordinators_.begin(), coordinators_.end(), include.target) !=
                           coordinators_.end();
        // Dropping the extensions makes Ui/Battle/GameLayer.cpp and Ui/Battle/GameLayer.h equal,
        // which is how a coordinator's own source is let through.
        bool ownSource = fs::path(include.file).replace_extension() ==
                         fs::path(include.target).replace_extension();
        if (coordinator && !ownSource)
            lines.push_back(include.file + " includes " + include.target + ": a part of " +
                            include.from + " reaches back into its coordinator");
    }
    return lines;
}

std::vector<Leftover> GameLayers::unused(const std::vector<Leftover>& leftovers) const {
    std::vector<Leftover> stale;
    for (const Leftover& leftover : leftovers) {
        // Looks the entry up among the recorded includes without checking any rank.
        bool used =
            std::any_of(includes_.begin(), includes_.end(),
                        [&](const Include& i) { return matches(leftover, i.file, i.target); }) ||
            std::any_of(bareIncludes_.begin(), bareIncludes_.end(),
                        [&](const Finding& f) { return matches(leftover, f.file, f.target); });
        if (!used)
            stale.push_back(leftover);
    }
    return stale;
}

}  // namespace engine_layers
