/*
 * Turns one row of the fish table into a FishInfo. Plain cells are read column by column, then the
 * spawn-line keys are resolved through the line table into points scaled to the window. An
 * unusable line is dropped without failing the read, so the result may hold no lines at all.
 */
#include "Data/FishInfo.h"

#include "Data/Table.h"
#include "reef/base/Log.h"

namespace {

int keepIfAllowed(int value, std::initializer_list<int> allowed) {
    for (int a : allowed) {
        if (value == a)
            return value;
    }
    return 0;
}

}  // namespace

FishInfo FishInfo::read(const std::string& id, const reef::Size& windowSize) {
    Table* table = Table::getSharedTable();
    auto readInt = [&](const char* column) { return table->readInt(kTableName, id, column); };

    FishInfo fish;
    fish.id = id;
    fish.model = table->readString(kTableName, id, "model");
    fish.voice = table->readString(kTableName, id, "voice");
    fish.armor = readInt("armor");
    fish.rate = readInt("rate");
    fish.gold_min = readInt("gold_min");
    fish.gold_max = readInt("gold_max");
    fish.speed = static_cast<float>(table->readDouble(kTableName, id, "speed"));
    fish.back_spawn = readInt("back_spawn") != 0;
    // A missing cell reads as -1, which the filter turns into 0, the random group.
    fish.formation_type = keepIfAllowed(readInt("formation_type"), {0, 1, 2});
    // 2 is not in the list, so a cell of 2 gives 0, an ordinary fish.
    fish.chain_effect = keepIfAllowed(readInt("chain_effect"), {0, 1, 3, 4});
    for (const std::string& key :
         Table::splitString(table->readString(kTableName, id, "spawn_line"), "&")) {
        if (key.empty())
            continue;  // an empty cell or a stray "&" names no line
        auto points = table->readLinePoints(key, windowSize);
        if (!points)
            continue;
        // A single point makes no segment to swim along.
        if (points->size() < 2) {
            reef::log("Fish %s: spawn line %s has fewer than two points; skipped", id.c_str(),
                      key.c_str());
            continue;
        }
        fish.spawnLines.push_back(std::move(*points));
    }
    fish.spawn_value = readInt("spawn_value");
    fish.spawn_num = readInt("spawn_num");
    fish.spawn_limit = readInt("spawn_limit");
    fish.instantkill = readInt("instantkill");
    return fish;
}
