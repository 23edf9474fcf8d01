/*
 * Reads comma-separated files into TableModel objects and answers lookups in them by row key and
 * column name. Loading splits the text into lines and fields, indexes the first occurrence of each
 * key and, for a table with a header, drops the rows that break kColumnRules from the row index.
 * The cell readers all go through quietCell, so a refused row looks to them just like one that was
 * never in the file. A lookup never loads anything, so the tables have to be loaded before they
 * are read.
 */
#include "Data/Table.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "reef/base/Log.h"
#include "reef/io/FileUtils.h"

namespace {

// The canvas the spawn lines are drawn on.
constexpr double kLineCanvasWidth = 1334;
constexpr double kLineCanvasHeight = 750;
constexpr double kLineCanvasOriginX = 350;
constexpr double kLineCanvasOriginY = 150;

void addFirstOccurrence(std::map<std::string, unsigned>& index, const std::string& key,
                        size_t position) {
    // emplace leaves an existing key alone, which is what makes the first of several equal keys
    // win.
    index.emplace(key, static_cast<unsigned>(position));
}

/// The range a column of a balance table must hold. `each` checks every "&"-joined entry of
/// the cell; `required` refuses a row whose cell is empty or missing.
struct ColumnRule {
    const char* table;
    const char* column;
    // Reaching `low` is enough unless aboveLow is set; `high` itself is still allowed.
    double low;
    double high;
    bool required;
    bool each = false;
    bool aboveLow = false;  // the value must exceed `low` rather than reach it
};

// Marks a column without an upper limit. rangeText tests for it and leaves the limit out, because
// this value is far too large to convert to long long.
constexpr double kNoLimit = std::numeric_limits<double>::max();
/// Fish in one group: the leader and the nine places of a shoal (line and chain groups too).
constexpr double kMaxGroupSize = 10;

// Everything not listed here is taken as written.
const ColumnRule kColumnRules[] = {
    {"cannon_set.csv", "multiply_power", 0, INT_MAX, true, false, true},
    {"cannon_set.csv", "unlock_cost", 0, INT_MAX, true},
    {"cannon_set.csv", "MAX_PROCTECT", 0, INT_MAX, false},
    {"cannon_set.csv", "MIN_PROTECT", 0, INT_MAX, false},
    {"fish.csv", "armor", 0, INT_MAX, false},
    {"fish.csv", "rate", 0, 1000, false},
    {"fish.csv", "gold_min", 0, INT_MAX, false},
    {"fish.csv", "gold_max", 0, INT_MAX, false},
    {"fish.csv", "speed", 0, kNoLimit, true, false, true},
    {"fish.csv", "spawn_value", 0, INT_MAX, false},
    {"fish.csv", "spawn_num", 1, kMaxGroupSize, false},
    {"fish.csv", "spawn_limit", 0, INT_MAX, false},
    {"fish.csv", "instantkill", 0, INT_MAX, false},
    {"stage.csv", "boss_spawntimer", 0, INT_MAX, false, true, true},
    {"stage.csv", "quest1num", 0, INT_MAX, false},
    {"stage.csv", "quest2num", 0, INT_MAX, false},
};

/// The cell's leading number as the readers convert it (a whole number for an int column);
/// nothing when it holds none.
std::optional<double> leadingNumber(const std::string& text) {
    // strtod leaves `end` at `start` when it converts nothing, which tells a cell without a number
    // from a real 0. Text after the number is ignored: "10x" gives 10.
    const char* start = text.c_str();
    char* end = nullptr;
    double value = std::strtod(start, &end);
    if (end == start)
        return std::nullopt;
    return value;
}

// Words the range for the warning: low 0 with aboveLow and high INT_MAX gives "above 0 up to
// 2147483647", and with kNoLimit just "above 0".
std::string rangeText(const ColumnRule& rule) {
    auto whole = [](double value) { return std::to_string(static_cast<long long>(value)); };
    std::string text = (rule.aboveLow ? "above " : "from ") + whole(rule.low);
    return rule.high == kNoLimit ? text : text + " up to " + whole(rule.high);
}

/// Why `cell` breaks `rule`, or nothing when it keeps it.
std::optional<std::string> ruleBroken(const ColumnRule& rule, const std::string* cell) {
    // Works on a copy so that the carriage return of a CR LF file can be cut off; otherwise an
    // empty last field would count as filled.
    std::string text = cell ? *cell : std::string();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    if (text.empty()) {
        if (rule.required)
            return std::string("is missing");
        return std::nullopt;
    }
    // An empty entry between two delimiters is checked too and fails: "30&&60" splits into "30",
    // "" and "60", and "" holds no number. For "30&0" under a rule above 0, the second entry
    // breaks the rule and is the one quoted in the reason.
    std::vector<std::string> entries =
        rule.each ? Table::splitString(text, "&") : std::vector<std::string>{text};
    for (const std::string& entry : entries) {
        std::optional<double> value = leadingNumber(entry);
        // strtod also accepts "inf" and "nan"; neither may pass as a value in range.
        bool inRange = value && std::isfinite(*value) &&
                       (rule.aboveLow ? *value > rule.low : *value >= rule.low) &&
                       *value <= rule.high;
        if (!inRange) {
            return "\"" + entry + "\" is not a number " + rangeText(rule);
        }
    }
    return std::nullopt;
}

}  // namespace

int Table::leadingInt(const std::string& text) {
    // strtol saturates at the limits of long, and the two tests below narrow that to int, so
    // "99999999999" gives INT_MAX whether long has 32 or 64 bits. "12abc" gives 12.
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

Table* Table::getSharedTable() {
    static Table* instance = new Table();  // lives until the process ends
    return instance;
}

void Table::resetSharedTable() {
    // Only the contents go; the instance stays, so pointers from getSharedTable remain valid and
    // the next load reads the files again.
    getSharedTable()->tables_.clear();
}

void Table::loadTable(const std::string& name) {
    // A table already present is neither read nor checked again. One whose file was not found is
    // not registered, so a later call looks for it once more.
    if (!hasTable(name)) {
        registerTable(name, true);
        refuseRowsOutOfRange(name);
    }
}

void Table::refuseRowsOutOfRange(const std::string& name) {
    auto model = tables_.find(name);
    if (model == tables_.end())
        return;
    auto& rowIndex = model->second->rowIndex;
    // The loop header has no increment: a kept row steps on by hand, and a refused one continues
    // from the iterator that erase returns.
    for (auto row = rowIndex.begin(); row != rowIndex.end();) {
        std::optional<std::string> reason;
        const char* column = nullptr;
        for (const ColumnRule& rule : kColumnRules) {
            // A file ending in a line break yields a last blank line stored under the key "". It
            // is passed over here, or it would be reported as a row lacking its required cells.
            if (name != rule.table || row->first.empty())
                continue;
            // A column absent from the header gives a null cell, which counts as empty: a required
            // column that is missing therefore refuses every row with a key. The first broken rule
            // ends the search, so a row gets one warning.
            reason = ruleBroken(rule, quietCell(name, row->first, rule.column));
            if (reason) {
                column = rule.column;
                break;
            }
        }
        if (!reason) {
            ++row;
            continue;
        }
        // Logged before the erase, which destroys the key that the message prints.
        reef::logWarning("Table %s: row %s refused: %s %s", name.c_str(), row->first.c_str(),
                         column, reason->c_str());
        // Only the index entry goes. The fields stay in `rows`, so the positions stored for other
        // keys remain right. A later row with the same key does not step in, since the index never
        // recorded it.
        row = rowIndex.erase(row);
    }
}

void Table::loadLineTable() {
    registerTable(kLineTableName, false);
}

std::string Table::loadGameTables() {
    static constexpr const char* kTables[] = {"cannon_set.csv", "stage.csv", "fish.csv"};
    std::string missing;
    // Appends the name of an absent table, with a separator from the second one on, as in
    // "stage.csv, testline.csv".
    auto check = [&](const char* name) {
        if (!hasTable(name))
            missing += missing.empty() ? name : std::string(", ") + name;
    };
    for (const char* name : kTables) {
        loadTable(name);
        check(name);
    }
    loadLineTable();
    check(kLineTableName);
    return missing;
}

bool Table::hasTable(const std::string& name) const {
    return tables_.count(name) > 0;
}

void Table::registerTable(const std::string& name, bool withHeader) {
    if (hasTable(name))
        return;
    auto* files = reef::FileUtils::getInstance();
    std::string path = files->fullPathForFilename(name);
    if (path.empty()) {
        reef::log("Table: %s is in none of the search paths; skipped", name.c_str());
        return;
    }
    std::vector<uint8_t> bytes = files->getFileData(path);
    std::string text(bytes.begin(), bytes.end());
    if (text.find("\r\n") != std::string::npos) {
        reef::log("Table %s has CR LF line ends: each line's last field keeps a carriage return",
                  name.c_str());
    }

    auto model = std::make_unique<TableModel>();
    std::vector<std::string> lines = splitString(text, "\n");
    size_t first = 0;
    if (withHeader) {
        // splitString returns at least one piece even for empty text, so lines[0] here and
        // fields[0] below exist.
        std::vector<std::string> header = splitString(lines[0], ",");
        for (size_t column = 0; column < header.size(); ++column) {
            addFirstOccurrence(model->columnIndex, header[column], column);
        }
        first = 1;
    }
    for (size_t line = first; line < lines.size(); ++line) {
        std::vector<std::string> fields = splitString(lines[line], ",");
        // The row's position is the size of `rows` before the push, so the index has to be filled
        // first. The push then moves `fields` away, and its key can no longer be read.
        addFirstOccurrence(model->rowIndex, fields[0], model->rows.size());
        model->rows.push_back(std::move(fields));
    }
    tables_.emplace(name, std::move(model));
}

const std::string* Table::quietCell(const std::string& table, const std::string& row,
                                    const std::string& column) const {
    auto model = tables_.find(table);
    if (model == tables_.end())
        return nullptr;
    auto rowIt = model->second->rowIndex.find(row);
    auto columnIt = model->second->columnIndex.find(column);
    if (rowIt == model->second->rowIndex.end() || columnIt == model->second->columnIndex.end())
        return nullptr;
    // Rows may be shorter than the header, so the column number is checked against this row's own
    // length. The pointer returned leads into the stored table and holds until resetSharedTable.
    const auto& fields = model->second->rows[rowIt->second];
    return columnIt->second < fields.size() ? &fields[columnIt->second] : nullptr;
}

std::optional<int> Table::findInt(const std::string& table, const std::string& row,
                                  const std::string& column) const {
    const std::string* cell = quietCell(table, row, column);
    // A lone carriage return is what an empty last field looks like in a CR LF file, so it counts
    // as empty here.
    if (!cell || cell->empty() || *cell == "\r")
        return std::nullopt;
    return leadingInt(*cell);
}

const std::string* Table::findCell(const std::string& table, const std::string& row,
                                   const std::string& column) const {
    if (const std::string* cell = quietCell(table, row, column))
        return cell;
    // The lookup is repeated only to choose the message: a row that ends too early is told apart
    // from a missing table, row or column, which share the other message.
    auto model = tables_.find(table);
    if (model != tables_.end() && model->second->rowIndex.count(row) &&
        model->second->columnIndex.count(column)) {
        reef::log("readString: row %s of %s ends before column %s", row.c_str(), table.c_str(),
                  column.c_str());
    } else {
        reef::log("readString not find table:%s", table.c_str());
    }
    return nullptr;
}

std::string Table::readString(const std::string& table, const std::string& row,
                              const std::string& column) const {
    const std::string* cell = findCell(table, row, column);
    return cell ? *cell : std::string();
}

int Table::readInt(const std::string& table, const std::string& row,
                   const std::string& column) const {
    std::string cell = readString(table, row, column);
    return cell.empty() ? -1 : leadingInt(cell);
}

double Table::readDouble(const std::string& table, const std::string& row,
                         const std::string& column) const {
    std::string cell = readString(table, row, column);
    return cell.empty() ? -1.0 : std::strtod(cell.c_str(), nullptr);
}

std::vector<std::string> Table::splitString(const std::string& text, const std::string& delimiter) {
    // find would match an empty delimiter at `start` every time without moving on, and the loop
    // below would never end.
    if (delimiter.empty()) {
        reef::log("splitString: the delimiter is empty; the text stays in one piece");
        return {text};
    }
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t end; (end = text.find(delimiter, start)) != std::string::npos;
         start = end + delimiter.size()) {
        pieces.push_back(text.substr(start, end - start));
    }
    // The rest after the last delimiter is a piece as well, even when empty: "a&&b" gives "a", "",
    // "b", and "a&" gives "a", "".
    pieces.push_back(text.substr(start));
    return pieces;
}

std::optional<std::vector<reef::Point>> Table::readLinePoints(const std::string& key,
                                                              const reef::Size& windowSize) const {
    auto model = tables_.find(kLineTableName);
    if (model == tables_.end())
        return std::nullopt;
    auto row = model->second->rowIndex.find(key);
    if (row == model->second->rowIndex.end())
        return std::nullopt;

    const auto& fields = model->second->rows[row->second];
    std::vector<reef::Point> points;
    // Field 0 is the line's key, so points start at 1. The first empty field ends the line, which
    // lets short lines be padded with commas; a malformed point is skipped and the ones after it
    // are still read.
    for (size_t i = 1; i < fields.size() && !fields[i].empty() && fields[i] != "\r"; ++i) {
        std::vector<std::string> xy = splitString(fields[i], "&");
        if (xy.size() < 2) {
            reef::log("%s line %s: point \"%s\" is not x&y; skipped", kLineTableName, key.c_str(),
                      fields[i].c_str());
            continue;
        }
        double x = std::strtod(xy[0].c_str(), nullptr);
        double y = std::strtod(xy[1].c_str(), nullptr);
        // Moves the origin, then scales each axis by itself: "1017&525" becomes (667 / 1334, 375 /
        // 750), half of each side, so a 1136 x 640 window gets (568, 320).
        points.emplace_back(
            static_cast<float>((x - kLineCanvasOriginX) / kLineCanvasWidth * windowSize.width),
            static_cast<float>((y - kLineCanvasOriginY) / kLineCanvasHeight * windowSize.height));
    }
    return points;
}
