// balancesim [--assets DIR] [--height H] [--seeds N] [--quick] [--kinds]
//
// Prints the balance figures of docs/balance.md from the balance tables under DIR/config
// (default: the build's assets): coins returned per coin spent by kind and cannon, whole
// battles per cannon, and how long a new player's coins last.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "BalanceTables.h"
#include "Report.h"
#include "reef/base/Log.h"

int main(int argc, char** argv) {
    std::string assets = BALANCESIM_DEFAULT_ASSETS;
    float height = 576;
    int seeds = 20;
    bool quick = false;
    bool kindsOnly = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
        } else if (arg == "--height" && i + 1 < argc) {
            height = std::strtof(argv[++i], nullptr);
        } else if (arg == "--seeds" && i + 1 < argc) {
            seeds = std::atoi(argv[++i]);
        } else if (arg == "--quick") {
            quick = true;
        } else if (arg == "--kinds") {
            kindsOnly = true;
        } else {
            std::cerr << "usage: balancesim [--assets DIR] [--height H] [--seeds N] [--quick] "
                         "[--kinds]\n";
            return 2;
        }
    }
    if (height < 300 || height > 1024 || seeds < 1) {
        std::cerr << "balancesim: --height is 300 to 1024 and --seeds at least 1\n";
        return 2;
    }
    using namespace balancesim;
    // The store logs the rows past each table's end, where the record lists stop.
    reef::setLogSink([](const std::string&) {});
    BalanceTables tables = BalanceTables::load(assets, {1024, height});
    if (tables.cannons.empty() || tables.stages.empty()) {
        std::cerr << "balancesim: no cannons or stages under " << assets << "/config\n";
        return 1;
    }
    std::cout << "Window 1024 x " << height << ", " << tables.stages.size() << " stages, "
              << tables.cannons.size() << " cannons.\n\n## Kinds\n\n";
    printKinds(std::cout, tables);
    std::cout << "\n## Cannons and kinds (normal / when the cannon's help strips the armor)\n\n";
    printCannonMatrix(std::cout, tables);
    std::cout << "\n## Kinds in whole battles (full purse, no recovery)\n\n";
    printKindsInBattle(std::cout, tables, quick ? 60 : 300, quick ? 1 : 3);
    if (kindsOnly)
        return 0;
    std::cout << "\n## Whole battles per cannon\n\n";
    printSimulatedCannons(std::cout, tables, quick ? 60 : 300, quick ? 1 : 3);
    std::cout << "\n## Stages\n\n";
    printStages(std::cout, tables, quick ? 2 : 7);
    std::cout << "\n## A new player's coins\n\n";
    std::vector<BrokeFigures> figures;
    for (double rate : {2.0, 3.0, 6.67})
        figures.push_back(newPlayerRuns(tables, rate, seeds, 1800));
    printNewPlayer(std::cout, figures);
    return 0;
}
