#include "Data/CannonInfo.h"

#include "Data/Table.h"

std::vector<CannonInfo> CannonInfo::readCannonList() {
    Table* table = Table::getSharedTable();
    std::vector<CannonInfo> cannons;
    for (int k = 1;; ++k) {
        std::string row = std::to_string(k);
        // The list ends at the first row without a power. A power of -1 cannot be stored: the
        // table refused such a row when it loaded, so -1 here means missing.
        int power = table->readInt(kTableName, row, "multiply_power");
        // The value -1 ends the list, so rows must be numbered without gaps: with rows 1, 2 and 4,
        // row 4 is not reached.
        if (power == -1)
            break;
        CannonInfo cannon;
        cannon.multiply_power = power;
        cannon.unlock_cost = table->readInt(kTableName, row, "unlock_cost");
        cannon.cannon_model = table->readString(kTableName, row, "cannon_model");
        cannon.MAX_PROCTECT = table->readInt(kTableName, row, "MAX_PROCTECT");
        cannon.MIN_PROTECT = table->readInt(kTableName, row, "MIN_PROTECT");
        cannons.push_back(std::move(cannon));
    }
    return cannons;
}
