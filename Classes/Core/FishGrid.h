// A uniform grid over the fish's collision records, rebuilt for each hit-test pass, that
// answers which fish a bullet or net could overlap without testing every fish.
//
// Two records can only overlap when their centres are at most half their summed widths
// apart (the first step of CollisionDate::intersectsCollisionDate), so each fish is filed
// under the cells its centre's square of half its width covers, and a probe looks in the
// cells of its own square. The answer is a superset of the overlapping fish, given as list
// indices in ascending order, each once: walking it and testing each fish gives the same
// results, in the same order, as walking the whole list.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

class CollisionDate;

class FishGrid {
public:
    /// Files the records; record i stands for the fish at list index i.
    void rebuild(std::span<const CollisionDate* const> records);

    /// The indices of the records `probe` could overlap, ascending, each once.
    void candidates(const CollisionDate& probe, std::vector<uint32_t>& out);

    size_t size() const { return recordCount; }

private:
    struct Square {
        double minX, minY, maxX, maxY;
    };
    struct CellRange {
        int col0, row0, col1, row1;
    };

    /// The square a record's overlaps must reach; false for a record too far out or not
    /// finite, which is answered for every probe (or, as a probe, gets every record).
    static bool squareOf(const CollisionDate& record, Square& square);
    CellRange cellsOf(const Square& square) const;
    /// The cell along one side holding `at`, for a side of `count` cells from `origin`.
    int cellAlong(double at, double origin, int count) const {
        double cell = (at - origin) / cellSize;
        // Clamped first: a far coordinate does not fit an int.
        cell = cell < 0 ? 0 : cell > count - 1 ? count - 1 : cell;
        return static_cast<int>(cell);
    }

    size_t recordCount = 0;
    double originX = 0, originY = 0, cellSize = 1;
    int columns = 0, rows = 0;
    // Cell c holds cellFish[cellStart[c] .. cellStart[c + 1]), ascending.
    std::vector<uint32_t> cellStart;
    std::vector<uint32_t> cellFish;
    // Records with no square: candidates of every probe.
    std::vector<uint32_t> everywhere;
    // Scratch, kept from pass to pass so that a pass allocates nothing once warm.
    std::vector<Square> squares;
    std::vector<CellRange> ranges;
    std::vector<uint8_t> filed;
    std::vector<uint32_t> seenAt;
    uint32_t queryStamp = 0;
};
