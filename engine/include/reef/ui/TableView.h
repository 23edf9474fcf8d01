// A scroll view that shows a list of cells one after another, horizontally or
// vertically, asking a data source for them.
//
// Only the cells in sight exist: a cell that scrolls out is taken off the
// table (its delegate is told first) and kept for dequeueCell(), so the data
// source refills old cells instead of building new ones. Nothing is asked of
// the data source until reloadData(); the count and the sizes are read again
// only by reloadData(), updateCellAtIndex(), insertCellAtIndex() and
// removeCellAtIndex(), so a count that changes in between shows after the next
// of these.
//
// Index 0 is at the left of a horizontal table; a vertical table fills from
// the top (TopDown) or from the bottom (BottomUp).
//
// Touches: a touch that goes down on a cell highlights it; if it ends inside
// the view without having become a drag it is a tap and the delegate's
// tableCellTouched() runs once, at the end. A drag unhighlights the cell and
// scrolls instead. The table retains neither its data source nor its delegate.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "reef/base/RefArray.h"
#include "reef/base/RefPtr.h"
#include "reef/ui/ScrollView.h"
#include "reef/ui/TableViewCell.h"

namespace reef {

class TableViewDataSource;
class TableViewDelegate;

enum class TableViewVerticalFillOrder {
    TopDown,   ///< index 0 at the top
    BottomUp,  ///< index 0 at the bottom
};

class TableView : public ScrollView {
public:
    /// Free cells kept for reuse at most; beyond this the oldest are let go.
    static constexpr size_t kMaxFreeCells = 32;

    TableView() = default;
    /// A vertical, top-down table of `viewSize`; call reloadData() once the data source is ready.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr) override;

    void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
    TableViewDataSource* getDataSource() const { return dataSource_; }
    /// Takes any scroll view delegate; a TableViewDelegate also hears of its cells.
    void setDelegate(ScrollViewDelegate* delegate) override;
    TableViewDelegate* getTableViewDelegate() const { return tableDelegate_; }

    /// Horizontal or Vertical; Both is taken as Vertical. Reloads a loaded table.
    void setDirection(ScrollViewDirection direction) override;
    /// Reloads a loaded table.
    void setVerticalFillOrder(TableViewVerticalFillOrder order);
    TableViewVerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }
    void setViewSize(const Size& size) override;

    /// Reads the count and sizes again, rebuilds the cells in sight and returns to the start
    /// (index 0 at the left, or at the top or bottom by the fill order).
    void reloadData();
    /// The cell showing `idx` if it is on the table now, else null.
    TableViewCell* cellAtIndex(int idx) const;
    /// A cell that left the table, for the data source to refill; null when there is none.
    /// The cell keeps its children and is autoreleased.
    TableViewCell* dequeueCell();
    /// Asks the data source again for the cell at `idx` (when it is in sight) and its size.
    void updateCellAtIndex(int idx);
    /// The data source has gained a cell at `idx`; later cells move one index up.
    void insertCellAtIndex(int idx);
    /// The data source has lost the cell at `idx`; later cells move one index down.
    void removeCellAtIndex(int idx);
    /// The count as of the last reload, update, insert or remove.
    int getNumberOfCells() const { return static_cast<int>(offsets_.size()) - 1; }
    /// Cells on the table now, and cells waiting for reuse.
    size_t getUsedCellCount() const { return cellsUsed_.size(); }
    size_t getFreeCellCount() const { return cellsFreed_.size(); }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

protected:
    /// Brings the cells in sight up to date, then tells the delegate.
    void didScroll() override;

private:
    bool isVertical() const { return getDirection() != ScrollViewDirection::Horizontal; }
    bool isValidIndex(int idx, int end, const char* operation) const;
    void loadSizes();
    void relayout();
    Size containerSize() const;
    void applyContainerSize();
    Point startOffset() const;
    Point cellOrigin(int idx) const;
    float alongFill(const Point& containerPoint) const;
    int indexAt(float along) const;
    std::pair<int, int> visibleRange() const;
    void updateVisibleCells();
    void showCell(int idx);
    void recycle(TableViewCell* cell);
    void recycleAll();
    void shiftIndices(int from, int by);
    TableViewCell* cellUnder(const Point& worldPoint) const;
    void unhighlightTouchedCell();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    TableViewVerticalFillOrder fillOrder_ = TableViewVerticalFillOrder::TopDown;
    std::vector<float> offsets_{0};  // where cell i starts along the fill; back() is the total
    std::map<int, RefPtr<TableViewCell>> cellsUsed_;
    RefArray<TableViewCell> cellsFreed_;
    RefPtr<TableViewCell> touchedCell_;
    bool loaded_ = false;
    bool updatingCells_ = false;
};

}  // namespace reef
