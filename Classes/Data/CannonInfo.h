// One cannon of the ladder in "cannon_set.csv".
#pragma once

#include <string>
#include <vector>

struct CannonInfo {
    static constexpr const char* kTableName = "cannon_set.csv";

    /// Coins per bullet, and the factor of every catch made with it.
    int multiply_power = 0;
    /// Coins paid to unlock it.
    int unlock_cost = 0;
    /// Below these coins, shots of power other than 1 get the low-coin protection.
    int MAX_PROCTECT = 0;
    /// Below these coins, shots of power 1 get the low-coin protection.
    int MIN_PROTECT = 0;
    /// The scene file that draws it.
    std::string cannon_model;

    /// The cannons of rows "1", "2", ... in unlock order; the list ends at the first row
    /// without a "multiply_power", and is empty when the table is missing.
    static std::vector<CannonInfo> readCannonList();
};
