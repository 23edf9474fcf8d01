// What a table view asks of the one who owns its data.
#pragma once

#include "reef/base/Geometry.h"

namespace reef {

class TableView;
class TableViewCell;

/// The table asks for the count and the sizes when it is (re)loaded and for a cell each
/// time one comes into sight. It does not retain its data source.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    /// The size of every cell, for tables whose cells are all alike.
    virtual Size cellSizeForTable(TableView*) { return {}; }
    /// The size of the cell at `idx`; by default the table's one cell size. Only the extent
    /// along the table's direction counts: cells span the view across it.
    virtual Size tableCellSizeForIndex(TableView* table, int) { return cellSizeForTable(table); }
    /// A cell showing `idx`: a reused one from TableView::dequeueCell(), or a new one.
    virtual TableViewCell* tableCellAtIndex(TableView* table, int idx) = 0;
    virtual int numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace reef
