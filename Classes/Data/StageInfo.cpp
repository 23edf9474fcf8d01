/*
 * Counts the stages in the stage table and builds one stage from its row. Loading merges bosses,
 * ordinary kinds and the two cannon kinds into one id list, reads a record for each, and sorts the
 * records into groups by position alone, so the merge order must match the tests in the last loop.
 */
#include "Data/StageInfo.h"

#include <algorithm>

#include "Data/Table.h"
#include "reef/base/Log.h"

int StageInfo::countStages() {
    Table* table = Table::getSharedTable();
    if (!table->hasTable(kTableName))
        return 0;
    int count = 0;
    // Keys run from "1" without gaps: with icons in rows 1, 2 and 4 the count is 2.
    while (!table->readString(kTableName, std::to_string(count + 1), "stage_icon").empty())
        ++count;
    return count;
}

StageInfo StageInfo::load(const std::string& stageName, const reef::Size& windowSize) {
    Table* table = Table::getSharedTable();
    // An empty cell or a stray "&" names no kind.
    auto readList = [&](const char* column) {
        std::vector<std::string> list =
            Table::splitString(table->readString(kTableName, stageName, column), "&");
        std::erase(list, std::string());
        return list;
    };
    std::vector<std::string> ids = readList("fishid");
    std::vector<std::string> bossIds = readList("boss1id");
    std::vector<std::string> timers = readList("boss_spawntimer");
    std::string quest1Id = table->readString(kTableName, stageName, "quest1id");
    std::string quest2Id = table->readString(kTableName, stageName, "quest2id");

    StageInfo stage;
    stage.quest1Num = table->readInt(kTableName, stageName, "quest1num");
    stage.quest2Num = table->readInt(kTableName, stageName, "quest2num");
    if (bossIds.size() != timers.size()) {
        reef::log("Stage %s lists %zu bosses but %zu boss timers", stageName.c_str(),
                  bossIds.size(), timers.size());
    }
    // The bosses go first, in their order; a timer without a boss adds no id.
    for (size_t i = 0; i < timers.size(); ++i) {
        stage.bossTimers.push_back(Table::leadingInt(timers[i]));
        // A boss beyond the last timer is never inserted: three bosses with two timers load only
        // the first two.
        if (i < bossIds.size())
            ids.insert(ids.begin() + static_cast<long>(i), bossIds[i]);
    }
    size_t bossCount = std::min(bossIds.size(), timers.size());
    ids.push_back(kCannonFishId);
    ids.push_back(kFakeCannonFishId);

    for (size_t k = 0; k < ids.size(); ++k) {
        // Each record has its own heap allocation, so the raw pointers kept below stay valid while
        // records_ grows.
        stage.records_.push_back(std::make_unique<FishInfo>(FishInfo::read(ids[k], windowSize)));
        FishInfo* fish = stage.records_.back().get();
        // Both missions may name the same kind: each takes the record of its own id.
        if (ids[k] == quest1Id)
            stage.quest1Fish = fish;
        // For an id listed twice, the later record wins.
        if (ids[k] == quest2Id)
            stage.quest2Fish = fish;
        // With 2 bosses and 3 ordinary kinds there are 7 ids: 0 and 1 are bosses, 2 to 4 ordinary,
        // 5 and 6 cannon kinds.
        if (k + 2 >= ids.size()) {
            stage.cannonFishes.push_back(fish);
        } else if (k < bossCount) {
            stage.bosses.push_back(fish);
        } else {
            stage.normalFishes.push_back(fish);
        }
    }
    return stage;
}
