// What the title screen's stage list and the unlock panel's cannon list share:
// a horizontal table view of cards read from one scene file, placed inside a
// layer of the screen's file, with the screen as its data source and delegate.
// The screen says how many cards there are, fills each and hears the taps.
#pragma once

#include "reef/base/RefPtr.h"
#include "reef/scene/Layer.h"
#include "reef/ui/TableView.h"
#include "reef/ui/TableViewCell.h"
#include "reef/ui/TableViewDataSource.h"
#include "reef/ui/TableViewDelegate.h"

class CardList : public reef::TableViewDataSource, public reef::TableViewDelegate {
public:
    /// Lets go of the table (it holds no reference on its data source or delegate).
    ~CardList() override;

    reef::TableView* getTableView() const { return tableView_.get(); }
    /// Every card has the size of one card of the file.
    reef::Size cellSizeForTable(reef::TableView* table) override;

protected:
    /// Measures one card of `cardFile` and puts a horizontal table of `holder`'s size into
    /// `holder` (z-order 1, at the menu touch priority). Nothing without a holder.
    void buildCardList(reef::Layer* holder, const char* cardFile);
    /// The cell to fill for the table: a recycled one, emptied, or a new one. `recycled`
    /// (optional) tells which.
    static reef::TableViewCell* emptyCell(reef::TableView* table, bool* recycled = nullptr);

    reef::Size cellSize_;
    reef::RefPtr<reef::TableView> tableView_;
};
