// What a table view tells its owner about its cells.
#pragma once

#include "reef/ui/ScrollViewDelegate.h"

namespace reef {

class TableView;
class TableViewCell;

/// Also told of scrolling and zoom, as a scroll view delegate. Not retained by the table.
/// A callback may change the table (reload it, remove it from the tree): the table and the
/// cell stay alive until the callback returns.
class TableViewDelegate : public ScrollViewDelegate {
public:
    /// A tap: a touch that began on `cell` and ended inside the view without becoming a drag.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    /// A touch went down on `cell`.
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    /// The touch on `cell` ended, was cancelled or became a drag.
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    /// `cell` leaves the table to wait for reuse.
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

}  // namespace reef
