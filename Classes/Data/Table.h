// The store of the game's comma-separated balance tables.
//
// Each table is read once at launch and kept for the life of the process. A table
// with a header row is addressed by row key (its first column) and column name;
// the line table "testline.csv" has no header and holds the fish's spawn lines.
// Fields are taken as written: no trimming, no quoting, and a file with CR LF line
// ends keeps the carriage return at the end of each line's last field.
// Rendering thread only.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/TableModel.h"
#include "reef/base/Geometry.h"

class Table {
public:
    /// The file name of the line table, which is also its table name.
    static constexpr const char* kLineTableName = "testline.csv";

    static Table* getSharedTable();
    /// Forgets every loaded table, as at a fresh start (tests).
    static void resetSharedTable();

    /// Reads the asset `name` (found through the file search paths) as a table with a header
    /// row, registered under `name`. A missing file registers nothing; a name already loaded
    /// keeps its first table. The balance tables are checked once, here: a row holding a value
    /// outside its column's range (a power or speed of 0 or less, a missing unlock cost, a
    /// group above ten fish, a boss timer of 0 or less, ...) is refused with a warning naming
    /// table, row and column, and reads as missing; the other rows load.
    void loadTable(const std::string& name);
    /// Reads "testline.csv" as the line table (no header; rows keyed by their first field).
    void loadLineTable();
    /// Loads the game's four balance tables ("cannon_set.csv", "stage.csv", "fish.csv" and
    /// the line table); returns the names of those that could not be read, comma-separated,
    /// or "" when all are there.
    std::string loadGameTables();
    bool hasTable(const std::string& name) const;

    /// The cell at `row`, `column` of `table`; empty, with a log line, when any is missing.
    std::string readString(const std::string& table, const std::string& row,
                           const std::string& column) const;
    /// The cell's leading decimal integer (like atoi, clamped to the int range); -1 when the
    /// cell is empty or missing.
    int readInt(const std::string& table, const std::string& row, const std::string& column) const;
    /// The cell's leading decimal integer as readInt gives it, or nothing when the cell is empty
    /// or missing (so a stored -1 is told from a missing cell). Writes no log line.
    std::optional<int> findInt(const std::string& table, const std::string& row,
                               const std::string& column) const;
    /// The cell's leading number (like strtod); -1 when the cell is empty or missing.
    double readDouble(const std::string& table, const std::string& row,
                      const std::string& column) const;

    /// The leading decimal integer of `text` (like atoi, but clamped to the int range
    /// instead of undefined on overflow); 0 when there is none.
    static int leadingInt(const std::string& text);

    /// The pieces of `text` between occurrences of `delimiter` (found from the left, never
    /// overlapping), empty pieces included; the empty text gives one empty piece.
    static std::vector<std::string> splitString(const std::string& text,
                                                const std::string& delimiter);

    /// The points of spawn line `key`, scaled from the line canvas (1334 x 750, origin at
    /// (350, 150), y growing downwards) to `windowSize`. Nothing when the line table lacks the
    /// key or was not loaded.
    std::optional<std::vector<reef::Point>> readLinePoints(const std::string& key,
                                                           const reef::Size& windowSize) const;

private:
    Table() = default;
    void registerTable(const std::string& name, bool withHeader);
    void refuseRowsOutOfRange(const std::string& name);
    /// The cell, or null when table, row, column or field is missing; no log line.
    const std::string* quietCell(const std::string& table, const std::string& row,
                                 const std::string& column) const;
    const std::string* findCell(const std::string& table, const std::string& row,
                                const std::string& column) const;

    std::map<std::string, std::unique_ptr<TableModel>> tables_;
};
