// One loaded table: its rows as read, and the indexes that find them by key.
#pragma once

#include <map>
#include <string>
#include <vector>

struct TableModel {
    /// Row key (the first field) to data row number; the first row of a key wins.
    std::map<std::string, unsigned> rowIndex;
    /// Column name to column number; the first column of a name wins. Empty for the line table.
    std::map<std::string, unsigned> columnIndex;
    /// The data rows in file order, each with as many fields as its line has.
    std::vector<std::vector<std::string>> rows;
};
