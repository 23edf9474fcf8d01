// Feeds arbitrary bytes to the table store as the balance tables and the line table, then
// reads cells, spawn lines and every record built from them.
//
// An input is up to four sections split at its first three NUL bytes, loaded in order as
// "cannon_set.csv", "fish.csv", "stage.csv" (with headers) and "testline.csv"; a table
// without a section is missing. An input without a NUL is loaded as all four, so one
// shipped table makes a seed on its own. The files are written to a scratch folder and
// loaded through the file search paths, as the game loads them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Data/CannonInfo.h"
#include "Data/FishInfo.h"
#include "Data/StageInfo.h"
#include "Data/Table.h"
#include "FuzzSupport.h"
#include "reef/base/Log.h"
#include "reef/io/FileUtils.h"

namespace {

using fuzz_support::check;
using Pieces = std::vector<std::string>;

struct TableFile {
    const char* name;
    bool withHeader;
};
constexpr TableFile kTables[] = {{CannonInfo::kTableName, true},
                                 {FishInfo::kTableName, true},
                                 {StageInfo::kTableName, true},
                                 {Table::kLineTableName, false}};
constexpr size_t kTableCount = std::size(kTables);

/// Rows and columns whose cells are read one by one, per table.
constexpr size_t kProbes = 8;
/// Records are only built when the spawn line points they can hold stay below this: a stage
/// listing one kind a thousand times, each with a thousand long lines, is a billion points
/// by design.
constexpr size_t kMaxPoints = 1 << 14;
const reef::Size kWindow{1024, 768};

std::vector<std::string_view> sections(std::string_view input) {
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < kTableCount) {
        size_t end = input.find('\0');
        if (end == std::string_view::npos)
            break;
        parts.push_back(input.substr(0, end));
        input.remove_prefix(end + 1);
    }
    parts.push_back(input);
    return parts;
}

/// The first field of each row as the table store splits it (the header row left out).
Pieces rowKeys(const std::string& text, bool withHeader) {
    Pieces lines = Table::splitString(text, "\n");
    Pieces keys;
    for (size_t line = withHeader ? 1 : 0; line < lines.size(); ++line)
        keys.push_back(Table::splitString(lines[line], ",").front());
    return keys;
}

size_t pieceCount(const std::string& text, char delimiter) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), delimiter)) + 1;
}

std::string joined(const Pieces& pieces, const std::string& delimiter) {
    std::string text;
    for (size_t i = 0; i < pieces.size(); ++i)
        text += (i ? delimiter : "") + pieces[i];
    return text;
}

/// Splitting at any delimiter and joining again gives the text back.
void checkSplit(const std::string& text) {
    std::string delimiter = text.substr(0, text.size() % 4);
    Pieces pieces = Table::splitString(text, delimiter);
    check(!pieces.empty(), "splitString gives at least one piece");
    if (!delimiter.empty())
        check(joined(pieces, delimiter) == text, "splitString pieces join back to the text");
}

void readCells(Table* table, const TableFile& file, const std::string& text) {
    Pieces rows = rowKeys(text, true);
    Pieces columns = Table::splitString(Table::splitString(text, "\n").front(), ",");
    rows.resize(std::min(rows.size(), kProbes));
    columns.resize(std::min(columns.size(), kProbes));
    rows.push_back("no such row");
    columns.push_back("no such column");
    for (const std::string& row : rows) {
        for (const std::string& column : columns) {
            std::string cell = table->readString(file.name, row, column);
            int asInt = table->readInt(file.name, row, column);
            table->readDouble(file.name, row, column);
            check(!cell.empty() || asInt == -1, "an empty cell reads as -1");
        }
    }
}

/// The most points one spawn line of the line table can give.
size_t longestLine(const std::string& lineText) {
    size_t longest = 0;
    for (const std::string& line : Table::splitString(lineText, "\n"))
        longest = std::max(longest, pieceCount(line, ','));
    return longest;
}

void readLines(Table* table, const std::string& lineText) {
    bool loaded = table->hasTable(Table::kLineTableName);
    Pieces keys = rowKeys(lineText, false);
    for (const std::string& key : keys) {
        auto points = table->readLinePoints(key, kWindow);
        check(points.has_value() == loaded, "every row of the line table is a line");
        table->readLinePoints(key, reef::Size{0, 0});
    }
    const std::string absent = "no such line";
    if (std::find(keys.begin(), keys.end(), absent) == keys.end())
        check(!table->readLinePoints(absent, kWindow), "an absent line gives nothing");
}

void checkFish(const FishInfo& fish, const std::string& id) {
    check(fish.id == id, "a fish keeps its id");
    check(fish.formation_type >= 0 && fish.formation_type <= 2, "formation_type is 0, 1 or 2");
    check(fish.chain_effect == 0 || fish.chain_effect == 1 || fish.chain_effect == 3 ||
              fish.chain_effect == 4,
          "chain_effect is 0, 1, 3 or 4");
    for (const auto& line : fish.spawnLines)
        check(line.size() >= 2, "a spawn line has two points or more");
}

void checkStage(const StageInfo& stage) {
    const auto& records = stage.getRecords();
    auto owned = [&records](const FishInfo* fish) {
        return std::any_of(records.begin(), records.end(),
                           [fish](const auto& record) { return record.get() == fish; });
    };
    check(stage.cannonFishes.size() == 2, "a stage has the two double-item kinds");
    check(stage.bosses.size() <= stage.bossTimers.size(), "every boss has a timer");
    check(records.size() ==
              stage.bosses.size() + stage.normalFishes.size() + stage.cannonFishes.size(),
          "every record is in one list");
    for (const auto* list : {&stage.cannonFishes, &stage.bosses, &stage.normalFishes}) {
        for (const FishInfo* fish : *list)
            check(owned(fish), "the lists point into the records");
    }
    for (const FishInfo* quest : {stage.quest1Fish, stage.quest2Fish})
        check(!quest || owned(quest), "the mission kinds point into the records");
}

void buildRecords(Table* table, const std::string& fishText, const std::string& stageText,
                  size_t longest) {
    std::vector<CannonInfo> cannons = CannonInfo::readCannonList();
    for (const CannonInfo& cannon : cannons)
        check(cannon.multiply_power != -1, "the ladder ends at the first row without a power");

    Pieces fishRows = rowKeys(fishText, true);
    std::vector<size_t> spawnKeys;
    size_t mostKeys = 0;
    for (const std::string& id : fishRows) {
        std::string lines = table->readString(FishInfo::kTableName, id, "spawn_line");
        spawnKeys.push_back(pieceCount(lines, '&'));
        mostKeys = std::max(mostKeys, spawnKeys.back());
    }
    for (size_t row = 0; row < std::min(fishRows.size(), kProbes); ++row) {
        if (spawnKeys[row] * longest <= kMaxPoints)
            checkFish(FishInfo::read(fishRows[row], kWindow), fishRows[row]);
    }

    Pieces stageRows = rowKeys(stageText, true);
    stageRows.resize(std::min(stageRows.size(), kProbes));
    for (const std::string& name : stageRows) {
        size_t ids = 2;
        for (const char* column : {"fishid", "boss1id"})
            ids += pieceCount(table->readString(StageInfo::kTableName, name, column), '&');
        if (ids * mostKeys * longest <= kMaxPoints)
            checkStage(StageInfo::load(name, kWindow));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path& folder = []() -> const std::filesystem::path& {
        reef::setLogSink([](const std::string&) {});
        const auto& scratch = fuzz_support::scratchFolder("tables");
        reef::FileUtils::getInstance()->setDefaultResourceRoot(scratch.string());
        reef::FileUtils::getInstance()->setSearchPaths({""});
        return scratch;
    }();

    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts = sections(input);
    std::string texts[kTableCount];
    Table::resetSharedTable();
    Table* table = Table::getSharedTable();
    for (size_t i = 0; i < kTableCount; ++i) {
        const TableFile& file = kTables[i];
        std::filesystem::remove(folder / file.name);
        if (parts.size() > 1 && i >= parts.size())
            continue;
        texts[i] = parts.size() == 1 ? parts[0] : parts[i];
        fuzz_support::writeFile(folder / file.name, texts[i]);
        if (file.withHeader) {
            table->loadTable(file.name);
        } else {
            table->loadLineTable();
        }
        check(table->hasTable(file.name), "a table that exists is loaded");
        checkSplit(texts[i]);
    }

    for (size_t i = 0; i < kTableCount; ++i) {
        if (kTables[i].withHeader)
            readCells(table, kTables[i], texts[i]);
    }
    readLines(table, texts[3]);
    buildRecords(table, texts[1], texts[2], longestLine(texts[3]));
    Table::resetSharedTable();
    return 0;
}
