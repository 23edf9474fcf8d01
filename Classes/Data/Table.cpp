#include "Data/Table.h"

#include <climits>
#include <cstdlib>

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
    index.emplace(key, static_cast<unsigned>(position));
}

}  // namespace

int Table::leadingInt(const std::string& text) {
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
    getSharedTable()->tables_.clear();
}

void Table::loadTable(const std::string& name) {
    registerTable(name, true);
}

void Table::loadLineTable() {
    registerTable(kLineTableName, false);
}

std::string Table::loadGameTables() {
    static constexpr const char* kTables[] = {"cannon_set.csv", "stage.csv", "fish.csv"};
    std::string missing;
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
        std::vector<std::string> header = splitString(lines[0], ",");
        for (size_t column = 0; column < header.size(); ++column) {
            addFirstOccurrence(model->columnIndex, header[column], column);
        }
        first = 1;
    }
    for (size_t line = first; line < lines.size(); ++line) {
        std::vector<std::string> fields = splitString(lines[line], ",");
        addFirstOccurrence(model->rowIndex, fields[0], model->rows.size());
        model->rows.push_back(std::move(fields));
    }
    tables_.emplace(name, std::move(model));
}

const std::string* Table::findCell(const std::string& table, const std::string& row,
                                   const std::string& column) const {
    auto model = tables_.find(table);
    if (model != tables_.end()) {
        auto rowIt = model->second->rowIndex.find(row);
        auto columnIt = model->second->columnIndex.find(column);
        if (rowIt != model->second->rowIndex.end() &&
            columnIt != model->second->columnIndex.end()) {
            const auto& fields = model->second->rows[rowIt->second];
            if (columnIt->second < fields.size())
                return &fields[columnIt->second];
            reef::log("readString: row %s of %s ends before column %s", row.c_str(), table.c_str(),
                      column.c_str());
            return nullptr;
        }
    }
    reef::log("readString not find table:%s", table.c_str());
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
    for (size_t i = 1; i < fields.size() && !fields[i].empty() && fields[i] != "\r"; ++i) {
        std::vector<std::string> xy = splitString(fields[i], "&");
        if (xy.size() < 2) {
            reef::log("%s line %s: point \"%s\" is not x&y; skipped", kLineTableName, key.c_str(),
                      fields[i].c_str());
            continue;
        }
        double x = std::strtod(xy[0].c_str(), nullptr);
        double y = std::strtod(xy[1].c_str(), nullptr);
        points.emplace_back(
            static_cast<float>((x - kLineCanvasOriginX) / kLineCanvasWidth * windowSize.width),
            static_cast<float>((y - kLineCanvasOriginY) / kLineCanvasHeight * windowSize.height));
    }
    return points;
}
