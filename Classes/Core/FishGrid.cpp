#include "Core/FishGrid.h"

#include <algorithm>
#include <cmath>

#include "Core/CollisionDate.h"

namespace {

// Beyond this a coordinate is not on any stage; such a record is tried by every probe.
constexpr double kFarOut = 1e9;
// Added around every square: the overlap test compares squared distances in double
// precision, which may pass a pair a rounding step farther apart than the widths.
constexpr double kSlack = 1.0;
// Cells at least this wide (world units); a fish is typically 60 to 300 wide.
constexpr double kMinCellSize = 128.0;
// At most this many cells along a side, however far the fish are spread.
constexpr double kMaxCellsPerSide = 64.0;

}  // namespace

bool FishGrid::squareOf(const CollisionDate& record, Square& square) {
    const double cx = record.getCentre().x;
    const double cy = record.getCentre().y;
    const double reach = std::fabs(static_cast<double>(record.getSize().width)) * 0.5 + kSlack;
    // NaN fails every comparison below, so it is caught too.
    if (!(std::fabs(cx) < kFarOut && std::fabs(cy) < kFarOut && reach < kFarOut))
        return false;
    square = {cx - reach, cy - reach, cx + reach, cy + reach};
    return true;
}

FishGrid::CellRange FishGrid::cellsOf(const Square& square) const {
    // Clamping keeps the order of the cells, so two squares that meet still share a cell
    // when either lies partly outside the grid.
    return {cellAlong(square.minX, originX, columns), cellAlong(square.minY, originY, rows),
            cellAlong(square.maxX, originX, columns), cellAlong(square.maxY, originY, rows)};
}

void FishGrid::rebuild(std::span<const CollisionDate* const> records) {
    recordCount = records.size();
    ranges.resize(recordCount);
    squares.resize(recordCount);
    filed.assign(recordCount, 0);
    everywhere.clear();
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    for (size_t i = 0; i < recordCount; ++i) {
        Square& square = squares[i];
        if (!squareOf(*records[i], square)) {
            everywhere.push_back(static_cast<uint32_t>(i));
            continue;
        }
        filed[i] = 1;
        minX = any ? std::min(minX, square.minX) : square.minX;
        minY = any ? std::min(minY, square.minY) : square.minY;
        maxX = any ? std::max(maxX, square.maxX) : square.maxX;
        maxY = any ? std::max(maxY, square.maxY) : square.maxY;
        any = true;
    }
    originX = minX;
    originY = minY;
    const double extent = std::max(maxX - minX, maxY - minY);
    cellSize = std::max(kMinCellSize, extent / kMaxCellsPerSide);
    columns = static_cast<int>((maxX - minX) / cellSize) + 1;
    rows = static_cast<int>((maxY - minY) / cellSize) + 1;

    // Counting sort into the cells; records go in ascending order, so each cell's list is.
    const size_t cellCount = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    cellStart.assign(cellCount + 1, 0);
    for (size_t i = 0; i < recordCount; ++i) {
        if (!filed[i])
            continue;
        const CellRange& range = ranges[i] = cellsOf(squares[i]);
        for (int row = range.row0; row <= range.row1; ++row)
            for (int col = range.col0; col <= range.col1; ++col)
                ++cellStart[static_cast<size_t>(row) * columns + col + 1];
    }
    for (size_t c = 0; c < cellCount; ++c)
        cellStart[c + 1] += cellStart[c];
    cellFish.resize(cellStart[cellCount]);
    std::vector<uint32_t>& next = seenAt;  // the fill position of each cell, for now
    next.assign(cellStart.begin(), cellStart.end() - 1);
    for (size_t i = 0; i < recordCount; ++i) {
        if (!filed[i])
            continue;
        const CellRange& range = ranges[i];
        for (int row = range.row0; row <= range.row1; ++row)
            for (int col = range.col0; col <= range.col1; ++col)
                cellFish[next[static_cast<size_t>(row) * columns + col]++] =
                    static_cast<uint32_t>(i);
    }
    seenAt.assign(recordCount, 0);
    queryStamp = 0;
}

void FishGrid::candidates(const CollisionDate& probe, std::vector<uint32_t>& out) {
    out.clear();
    Square square;
    if (!squareOf(probe, square) || recordCount == everywhere.size()) {
        for (size_t i = 0; i < recordCount; ++i)
            out.push_back(static_cast<uint32_t>(i));
        return;
    }
    if (++queryStamp == 0) {  // wrapped: forget every earlier probe
        std::fill(seenAt.begin(), seenAt.end(), 0);
        queryStamp = 1;
    }
    CellRange range = cellsOf(square);
    const bool oneCell = range.col0 == range.col1 && range.row0 == range.row1;
    for (int row = range.row0; row <= range.row1; ++row) {
        for (int col = range.col0; col <= range.col1; ++col) {
            const size_t cell = static_cast<size_t>(row) * columns + col;
            for (uint32_t k = cellStart[cell]; k < cellStart[cell + 1]; ++k) {
                uint32_t fish = cellFish[k];
                if (seenAt[fish] == queryStamp)
                    continue;
                seenAt[fish] = queryStamp;
                out.push_back(fish);
            }
        }
    }
    out.insert(out.end(), everywhere.begin(), everywhere.end());
    if (!oneCell || !everywhere.empty())
        std::sort(out.begin(), out.end());
}
