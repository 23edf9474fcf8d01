// One stage's fish kinds, bosses and missions, read from "stage.csv".
//
// The stage owns the FishInfo records of its kinds; every list below points into
// them, so the pointers stay valid as long as the StageInfo (moving it keeps them).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Data/FishInfo.h"
#include "reef/base/Geometry.h"

class StageInfo {
public:
    static constexpr const char* kTableName = "stage.csv";
    /// The two double-item kinds every stage has, in this order.
    static constexpr const char* kCannonFishId = "cannonfish";
    static constexpr const char* kFakeCannonFishId = "fakecannonfish";

    StageInfo() = default;
    StageInfo(StageInfo&&) = default;
    StageInfo& operator=(StageInfo&&) = default;
    StageInfo(const StageInfo&) = delete;
    StageInfo& operator=(const StageInfo&) = delete;

    /// The number of stages the game offers: rows "1", "2", ... of "stage.csv" up to the first
    /// without a "stage_icon"; 0 without the table.
    static int countStages();

    /// Reads the stage of row `stageName`: one FishInfo per listed id (an id listed twice
    /// gets two), bosses first, then the ordinary kinds, then the two double-item kinds.
    static StageInfo load(const std::string& stageName, const reef::Size& windowSize);

    FishInfo* quest1Fish = nullptr;
    int quest1Num = 0;
    FishInfo* quest2Fish = nullptr;
    int quest2Num = 0;
    /// "cannonfish" and "fakecannonfish".
    std::vector<FishInfo*> cannonFishes;
    /// In "boss1id" order; entry k + H is the alternative of slot k for H = size / 2.
    std::vector<FishInfo*> bosses;
    /// One per "boss_spawntimer" entry, in order.
    std::vector<int> bossTimers;
    /// In "fishid" order.
    std::vector<FishInfo*> normalFishes;

    /// Every record of the stage, in load order.
    const std::vector<std::unique_ptr<FishInfo>>& getRecords() const { return records_; }

private:
    std::vector<std::unique_ptr<FishInfo>> records_;
};
