/*
 * Loads the tables from one assets folder into the process-wide store, then builds the cannon and
 * stage lists from it.
 */
#include "BalanceTables.h"

#include "Data/Table.h"
#include "reef/io/FileUtils.h"

namespace balancesim {

BalanceTables BalanceTables::load(const std::string& assetsRoot, const reef::Size& window) {
    reef::FileUtils* files = reef::FileUtils::getInstance();
    files->setDefaultResourceRoot(assetsRoot);
    files->setSearchPaths({"config"});
    Table::resetSharedTable();
    Table* table = Table::getSharedTable();
    table->loadTable(CannonInfo::kTableName);
    table->loadTable(StageInfo::kTableName);
    table->loadTable(FishInfo::kTableName);
    table->loadLineTable();

    // Stage rows must run from 1 without gaps: with rows 1, 2 and 4 present, the loop stops at 3
    // and yields two stages.
    BalanceTables tables;
    tables.window = window;
    tables.cannons = CannonInfo::readCannonList();
    for (int number = 1;; ++number) {
        std::string row = std::to_string(number);
        if (table->readString(StageInfo::kTableName, row, "stage_icon").empty())
            break;
        // Both lists grow together, so one index serves a stage and its name.
        tables.stages.push_back(StageInfo::load(row, window));
        tables.stageNames.push_back(table->readString(StageInfo::kTableName, row, "stage_name"));
    }
    return tables;
}

}  // namespace balancesim
