// Fails when the engine's layers break: an include cycle between modules, SDL
// included outside src/platform/sdl, or an engine file naming the product. With
// --game, fails when the game's folders break theirs: an include of a folder above,
// a cycle between folders, a game header reached by its bare name, a part of the
// battle including the battle's own header (Ui/Battle/GameLayer.h).
//
//   check_engine_layers ENGINE_FOLDER [--graph]
//   check_engine_layers --game CLASSES_FOLDER [--graph]
//
// --graph prints the modules (or folders) level by level, lowest first
// (docs/architecture.md).
#include <cstdio>
#include <string>
#include <vector>

#include "EngineLayers.h"
#include "GameLayers.h"

namespace {

using engine_layers::Leftover;

// Known breaks, each with the reason it is still there. None are left: the check holds
// the line. An entry that matches nothing any more is reported as ready to go.
const std::vector<Leftover> kKnownLeftovers = {};

// The game's folders from the bottom up: each may include only those before it.
const std::vector<std::string> kGameFolders = {
    "App/Services",  // random source, Java host bridge, sound, texts
    "Data",          // tables, configuration records, the player profile
    "Ui/Toolkit",    // the scene-file screen pattern, buttons, numbers, toasts
    "Core",          // fish, formations, cannon, bullets
    "Ui/Battle",     // the battle and its collaborators
    "Ui/Screens",    // the title and the panels
    "App/Startup",   // the application object, the hosts' entry, the gallery
};
// Known breaks of the game's folders; none, and an entry that matches nothing is reported.
const std::vector<Leftover> kGameLeftovers = {};

void printGraph(const engine_layers::Graph& graph) {
    auto levels = engine_layers::levelsOf(graph);
    for (size_t level = 0; level < levels.size(); ++level) {
        for (const std::string& module : levels[level]) {
            std::string below;
            for (const std::string& dependency : graph.at(module))
                below += (below.empty() ? "" : ", ") + dependency;
            std::printf("%zu  %-12s -> %s\n", level, module.c_str(),
                        below.empty() ? "(nothing)" : below.c_str());
        }
    }
}

/// Prints the stale leftovers and the problems of `layers` (the engine's or the game's); 1 when
/// there are problems, else 0 after the line `clean`.
template <typename Layers>
int report(const Layers& layers, const std::vector<Leftover>& leftovers, const char* what,
           const std::string& clean) {
    for (const Leftover& stale : layers.unused(leftovers)) {
        std::printf("note: the known leftover %s (%s) is gone; take it off the list\n",
                    stale.file.c_str(), stale.target.c_str());
    }
    auto problems = layers.problems(leftovers);
    for (const std::string& problem : problems)
        std::printf("%s\n", problem.c_str());
    if (!problems.empty()) {
        std::printf("%s layers: %zu problems\n", what, problems.size());
        return 1;
    }
    std::printf("%s layers: %s (%zu known leftovers)\n", what, clean.c_str(), leftovers.size());
    return 0;
}

int checkGame(const char* classes, bool graphOnly) {
    engine_layers::GameLayers layers(classes, kGameFolders);
    // The battle's parts are given it as a BattleContext; only the battle includes its header.
    layers.setCoordinators({"Ui/Battle/GameLayer.h"});
    if (graphOnly) {
        printGraph(layers.graph(kGameLeftovers));
        return 0;
    }
    return report(
        layers, kGameLeftovers, "game",
        std::to_string(kGameFolders.size()) + " folders, each including only those below it");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s [--game] FOLDER [--graph]\n", argv[0]);
        return 2;
    }
    if (std::string(argv[1]) == "--game") {
        if (argc < 3) {
            std::fprintf(stderr, "usage: %s --game CLASSES_FOLDER [--graph]\n", argv[0]);
            return 2;
        }
        return checkGame(argv[2], argc > 3 && std::string(argv[3]) == "--graph");
    }
    engine_layers::EngineLayers layers(argv[1]);
    if (argc > 2 && std::string(argv[2]) == "--graph") {
        printGraph(layers.graph(kKnownLeftovers));
        return 0;
    }
    return report(layers, kKnownLeftovers, "engine",
                  "no include cycle, SDL only under src/platform/sdl, no product name");
}
