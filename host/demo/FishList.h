// The demo's list of sea creatures: a vertical table view that is its own
// data source and delegate, so the rows live exactly as long as the table.
//
// Each row is a panel with a fish picture and a name. Rows are refilled when
// the table reuses a cell, so a cell keeps its three children for good. The
// rows are built once the list has its size: when a scene file has loaded it
// (or on an explicit reloadData()).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "reef/ccb/NodeLoaderListener.h"
#include "reef/ui/TableView.h"
#include "reef/ui/TableViewDataSource.h"
#include "reef/ui/TableViewDelegate.h"

namespace demo {

class FishList : public reef::TableView,
                 public reef::TableViewDataSource,
                 public reef::TableViewDelegate,
                 public reef::NodeLoaderListener {
public:
    static constexpr float kRowHeight = 64;

    /// An empty list of no size; its frames come from the demo atlas.
    static FishList* create();
    bool initWithViewSize(const reef::Size& viewSize, reef::Node* container) override;

    /// Called with the row's name when a row is tapped.
    void setRowTouchedHandler(std::function<void(int row, const std::string& name)> handler) {
        rowTouched_ = std::move(handler);
    }

    reef::Size cellSizeForTable(reef::TableView* table) override;
    reef::TableViewCell* tableCellAtIndex(reef::TableView* table, int idx) override;
    int numberOfCellsInTableView(reef::TableView* table) override;
    void tableCellTouched(reef::TableView* table, reef::TableViewCell* cell) override;
    /// Builds the rows in sight.
    void onNodeLoaded(reef::Node* node, reef::NodeLoader* loader) override;

private:
    reef::TableViewCell* makeCell() const;
    void fill(reef::TableViewCell* cell, int idx) const;

    std::function<void(int, const std::string&)> rowTouched_;
};

}  // namespace demo
