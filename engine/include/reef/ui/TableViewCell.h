// One row (or column) of a table view: a node the table places, shows and reuses.
#pragma once

#include "reef/scene/Node.h"

namespace reef {

/// The table positions a cell by its bottom-left corner (anchor (0, 0)). A cell that
/// scrolls out of sight is taken off the table and kept for TableView::dequeueCell(),
/// children and all: the data source refills it.
class TableViewCell : public Node {
public:
    static constexpr int kInvalidIndex = -1;

    TableViewCell() = default;
    static TableViewCell* create();

    /// The index the cell shows, or kInvalidIndex while it waits for reuse.
    int getIdx() const { return idx_; }
    void setIdx(int idx) { idx_ = idx; }
    /// Forgets the index: the cell is free for reuse.
    void reset() { idx_ = kInvalidIndex; }

private:
    int idx_ = kInvalidIndex;
};

}  // namespace reef
