// One fish kind of a stage, read from its row of "fish.csv".
#pragma once

#include <string>
#include <vector>

#include "reef/base/Geometry.h"

struct FishInfo {
    static constexpr const char* kTableName = "fish.csv";

    /// The row key in "fish.csv".
    std::string id;
    /// The scene file that draws the fish.
    std::string model;
    /// The sound effect of its catch, without the ".mp3".
    std::string voice;
    /// Hits absorbed before catch rolls begin.
    int armor = 0;
    /// Catch chance of one roll, in thousandths.
    int rate = 0;
    /// Coin range of a catch, per unit of cannon power.
    int gold_min = 0;
    int gold_max = 0;
    /// Seconds each segment of its paths takes, whatever its length.
    float speed = 0;
    /// Swims on the back layer, drawn smaller.
    bool back_spawn = false;
    /// 0 random group, 1 line group, 2 chain group.
    int formation_type = 0;
    /// 0 ordinary, 1 marked, 3 and 4 groups caught together (at most one group alive each).
    int chain_effect = 0;
    /// The points of each spawn line of the kind, scaled to the window, in "spawn_line" order
    /// (lines the line table lacks, and lines of fewer than two points, are left out).
    std::vector<std::vector<reef::Point>> spawnLines;
    /// Weight in the random choice of the next kind.
    int spawn_value = 0;
    /// Fish in one group.
    int spawn_num = 0;
    /// Most fish of the kind alive at once.
    int spawn_limit = 0;
    /// A bullet of at least this power catches the fish at once.
    int instantkill = 0;

    /// The kind `id`, its spawn lines scaled to `windowSize`. Missing cells keep the table's
    /// defaults (-1, or true for "back_spawn") with their log line.
    static FishInfo read(const std::string& id, const reef::Size& windowSize);
};
