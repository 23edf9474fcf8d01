// The demo's list of sea creatures: a vertical table view that is its own
// data source and delegate, so the rows live exactly as long as the table.
//
// Each row is a panel with a fish picture and a name. Rows are refilled when
// the table reuses a cell, so a cell keeps its three children for good.
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "reef/ui/TableView.h"
#include "reef/ui/TableViewDataSource.h"
#include "reef/ui/TableViewDelegate.h"

namespace demo {

class FishList : public reef::TableView,
                 public reef::TableViewDataSource,
                 public reef::TableViewDelegate {
public:
    static constexpr float kRowHeight = 64;

    /// A loaded list of `viewSize`; its frames come from the demo atlas.
    static FishList* create(const reef::Size& viewSize);
    bool initWithViewSize(const reef::Size& viewSize, reef::Node* container) override;

    /// Called with the row's name when a row is tapped.
    void setRowTouchedHandler(std::function<void(int row, const std::string& name)> handler) {
        rowTouched_ = std::move(handler);
    }

    reef::Size cellSizeForTable(reef::TableView* table) override;
    reef::TableViewCell* tableCellAtIndex(reef::TableView* table, int idx) override;
    int numberOfCellsInTableView(reef::TableView* table) override;
    void tableCellTouched(reef::TableView* table, reef::TableViewCell* cell) override;

private:
    reef::TableViewCell* makeCell() const;
    void fill(reef::TableViewCell* cell, int idx) const;

    std::function<void(int, const std::string&)> rowTouched_;
};

}  // namespace demo
