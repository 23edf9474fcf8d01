// The shipped balance tables as the simulator plays them: the cannon ladder and every stage,
// read through the game's own table store and record builders.
#pragma once

#include <string>
#include <vector>

#include "Data/CannonInfo.h"
#include "Data/StageInfo.h"
#include "reef/base/Geometry.h"

namespace balancesim {

class BalanceTables {
public:
    /// Reads the four tables from `assetsRoot`/config, with the window `window` (1024 wide).
    /// Table problems are logged by the store; the lists come back as far as they go.
    static BalanceTables load(const std::string& assetsRoot, const reef::Size& window);

    reef::Size window;
    std::vector<CannonInfo> cannons;
    /// Stage k + 1 at index k, up to the first row without a "stage_icon".
    std::vector<StageInfo> stages;
    std::vector<std::string> stageNames;
};

}  // namespace balancesim
