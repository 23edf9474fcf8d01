// The game's layering rules, read from its sources: a folder is a file's directory under
// Classes/ ("Ui/Battle", "Core"), the folders stand in a fixed order from the bottom up, and
// each includes only folders below it (or itself). A game header is included by its path
// from Classes/ ("Ui/Battle/GameLayer.h"), never by its bare name through a shared include
// path, so every include says which folder it reaches.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "EngineLayers.h"

namespace engine_layers {

class GameLayers {
public:
    /// Reads every source and header under `classesRoot`; `order` names the folders
    /// bottom first.
    GameLayers(const std::filesystem::path& classesRoot, std::vector<std::string> order);

    /// Every break of the rules not covered by `leftovers`, one line each; empty when clean:
    /// an include of a folder above, a cycle between folders, a game header reached by its
    /// bare name, a folder missing from the order.
    std::vector<std::string> problems(const std::vector<Leftover>& leftovers) const;
    /// The leftovers that no longer match anything.
    std::vector<Leftover> unused(const std::vector<Leftover>& leftovers) const;
    /// Folder -> the folders it includes, leftovers left out.
    Graph graph(const std::vector<Leftover>& leftovers) const;
    const std::vector<std::string>& order() const { return order_; }
    /// Headers that, inside their own folder, only their own source includes: a folder's
    /// coordinator (the battle), whose parts reach it through an interface and never include
    /// it. `problems` reports any other file of the folder that does.
    void setCoordinators(std::vector<std::string> headers) { coordinators_ = std::move(headers); }

private:
    void readFile(const std::filesystem::path& path, const std::string& relative);
    int rankOf(const std::string& folder) const;

    std::filesystem::path root_;
    std::vector<std::string> order_;
    std::vector<std::string> folders_;  ///< every folder that holds a file
    std::vector<Include> includes_;     ///< between two folders
    std::vector<Finding> bareIncludes_;
    std::vector<Include> sameFolderIncludes_;
    std::vector<std::string> coordinators_;
};

}  // namespace engine_layers
