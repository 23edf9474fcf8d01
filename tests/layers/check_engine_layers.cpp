// Fails when the engine's layers break: an include cycle between modules, SDL
// included outside src/platform/sdl, or an engine file naming the product.
//
//   check_engine_layers ENGINE_FOLDER [--graph]
//
// --graph prints the modules level by level, lowest first (docs/architecture.md).
#include <cstdio>
#include <string>
#include <vector>

#include "EngineLayers.h"

namespace {

using engine_layers::Leftover;

// Known breaks, each with the reason it is still there. None are left: the check holds
// the line. An entry that matches nothing any more is reported as ready to go.
const std::vector<Leftover> kKnownLeftovers = {};

void printLevels(const engine_layers::EngineLayers& layers) {
    auto graph = layers.graph(kKnownLeftovers);
    auto levels = layers.levels(kKnownLeftovers);
    for (size_t level = 0; level < levels.size(); ++level) {
        for (const std::string& module : levels[level]) {
            std::string below;
            for (const std::string& dependency : graph[module])
                below += (below.empty() ? "" : ", ") + dependency;
            std::printf("%zu  %-12s -> %s\n", level, module.c_str(),
                        below.empty() ? "(nothing)" : below.c_str());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s ENGINE_FOLDER [--graph]\n", argv[0]);
        return 2;
    }
    engine_layers::EngineLayers layers(argv[1]);
    if (argc > 2 && std::string(argv[2]) == "--graph") {
        printLevels(layers);
        return 0;
    }
    for (const Leftover& stale : layers.unused(kKnownLeftovers)) {
        std::printf("note: the known leftover %s (%s) is gone; take it off the list\n",
                    stale.file.c_str(), stale.target.c_str());
    }
    auto problems = layers.problems(kKnownLeftovers);
    for (const std::string& problem : problems)
        std::printf("%s\n", problem.c_str());
    if (!problems.empty()) {
        std::printf("engine layers: %zu problems\n", problems.size());
        return 1;
    }
    std::printf(
        "engine layers: no include cycle, SDL only under src/platform/sdl, no product "
        "name (%zu known leftovers)\n",
        kKnownLeftovers.size());
    return 0;
}
