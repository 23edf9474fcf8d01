/*
 * Shows a long list of cells while keeping just those in sight as children of the scrolled
 * container. loadSizes() turns the data source's sizes into running offsets, from which positions,
 * hit tests and the visible range are computed. When the offset changes, didScroll() recycles
 * cells that left the view and asks the data source for those that entered; recycled cells wait in
 * a small pool for dequeueCell(). A cell in use is filed in cellsUsed_ under the index it carries
 * itself, and the two must agree. Delegate and data source calls may re-enter the table, so the
 * loops that recycle work on copies.
 */
#include "reef/ui/TableView.h"

#include <algorithm>
#include <cmath>

#include "reef/base/Log.h"
#include "reef/input/Touch.h"
#include "reef/ui/TableViewCell.h"
#include "reef/ui/TableViewDataSource.h"
#include "reef/ui/TableViewDelegate.h"

namespace reef {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize,
                             Node* container) {
    TableView* table = createWithViewSize<TableView>(viewSize, container);
    if (table)
        table->setDataSource(dataSource);
    return table;
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container))
        return false;
    ScrollView::setDirection(ScrollViewDirection::Vertical);
    return true;
}

void TableView::setDelegate(ScrollViewDelegate* delegate) {
    ScrollView::setDelegate(delegate);
    // Null when the delegate handles scrolling alone; the cell notifications are then skipped.
    tableDelegate_ = dynamic_cast<TableViewDelegate*>(delegate);
}

void TableView::setDirection(ScrollViewDirection direction) {
    if (direction == ScrollViewDirection::Both) {
        log("TableView: a table scrolls one way; direction Both is taken as Vertical");
        direction = ScrollViewDirection::Vertical;
    }
    if (direction == getDirection())
        return;
    ScrollView::setDirection(direction);
    if (loaded_)
        reloadData();
}

void TableView::setVerticalFillOrder(TableViewVerticalFillOrder order) {
    if (order == fillOrder_)
        return;
    fillOrder_ = order;
    if (loaded_)
        reloadData();
}

void TableView::setViewSize(const Size& size) {
    ScrollView::setViewSize(size);
    if (loaded_)
        relayout();
}

// --- Data ---

void TableView::reloadData() {
    if (!dataSource_)
        log("TableView: reloadData without a data source; the table stays empty");
    loaded_ = true;
    // Cells go back before the new sizes are read, so the delegate hears of them under their old
    // indices.
    recycleAll();
    loadSizes();
    getContainer()->setContentSize(containerSize());
    setContentOffset(startOffset());
    // Needed even after setContentOffset(): if the offset did not change, didScroll() was not
    // called.
    updateVisibleCells();
}

TableViewCell* TableView::cellAtIndex(int idx) const {
    auto it = cellsUsed_.find(idx);
    return it == cellsUsed_.end() ? nullptr : it->second.get();
}

TableViewCell* TableView::dequeueCell() {
    if (cellsFreed_.empty())
        return nullptr;
    TableViewCell* cell = cellsFreed_.back();
    // Erasing the cell from the pool may drop its last reference; the autoreleased one carries it
    // over to the caller.
    cell->retain();
    cell->autorelease();
    cellsFreed_.eraseAt(cellsFreed_.size() - 1);
    return cell;
}

bool TableView::isValidIndex(int idx, int end, const char* operation) const {
    if (idx >= 0 && idx < end)
        return true;
    log("TableView: %s of cell %d ignored; the table has %d cells", operation, idx,
        getNumberOfCells());
    return false;
}

void TableView::updateCellAtIndex(int idx) {
    if (!isValidIndex(idx, getNumberOfCells(), "update"))
        return;
    // Once recycled, the cell is missing from the visible range, so relayout() asks the data
    // source for it anew if it is in sight.
    if (TableViewCell* cell = cellAtIndex(idx))
        recycle(cell);
    relayout();
}

void TableView::insertCellAtIndex(int idx) {
    // One past the end is allowed, to append: with 5 cells, index 5 is valid. The data source must
    // already count the new cell, because relayout() reads the count from it.
    if (!isValidIndex(idx, getNumberOfCells() + 1, "insertion"))
        return;
    shiftIndices(idx, 1);
    relayout();
}

void TableView::removeCellAtIndex(int idx) {
    if (!isValidIndex(idx, getNumberOfCells(), "removal"))
        return;
    if (TableViewCell* cell = cellAtIndex(idx))
        recycle(cell);
    // After the removal of cell 3, cell 4 becomes 3, cell 5 becomes 4, and so on.
    shiftIndices(idx + 1, -1);
    relayout();
}

void TableView::shiftIndices(int from, int by) {
    // Map keys cannot be changed in place, so the cells move to a new map, and each gets its new
    // index along with its new key.
    std::map<int, RefPtr<TableViewCell>> shifted;
    for (auto& [idx, cell] : cellsUsed_) {
        int moved = idx >= from ? idx + by : idx;
        cell->setIdx(moved);
        shifted.emplace(moved, std::move(cell));
    }
    cellsUsed_.swap(shifted);
}

// --- Geometry ---

void TableView::loadSizes() {
    int count = dataSource_ ? dataSource_->numberOfCellsInTableView(this) : 0;
    if (count < 0) {
        log("TableView: the data source counts %d cells; the table shows none", count);
        count = 0;
    }
    // Holds one entry more than there are cells. Sizes 40, 60 and 50 give 0, 40, 100, 150, and
    // cell i reaches from entry i to entry i + 1.
    offsets_.assign(1, 0);
    offsets_.reserve(static_cast<size_t>(count) + 1);
    bool invalidSize = false;
    for (int i = 0; i < count; ++i) {
        Size size = dataSource_->tableCellSizeForIndex(this, i);
        float extent = isVertical() ? size.height : size.width;
        if (!std::isfinite(extent) || extent < 0) {
            invalidSize = true;
            // A negative size would break the ascending order that the binary searches in
            // indexAt() and visibleRange() rely on.
            extent = 0;
        }
        offsets_.push_back(offsets_.back() + extent);
    }
    if (invalidSize)
        log("TableView: cells with a negative or unknown size take no room");
}

// The sizes may have changed: cells move to their new places and the cells in sight follow.
void TableView::relayout() {
    loadSizes();
    // recycle() erases from cellsUsed_, so the cells to drop are collected first.
    std::vector<RefPtr<TableViewCell>> gone;
    for (const auto& [idx, cell] : cellsUsed_) {
        if (idx >= getNumberOfCells())
            gone.push_back(cell);
    }
    for (const auto& cell : gone)
        recycle(cell.get());
    for (const auto& [idx, cell] : cellsUsed_)
        cell->setPosition(cellOrigin(idx));
    applyContainerSize();
    updateVisibleCells();
}

Size TableView::containerSize() const {
    Size view = getViewSize();
    float total = offsets_.back();
    return isVertical() ? Size{view.width, total} : Size{total, view.height};
}

// A top-down table keeps its top edge where it is while its height changes, so the cells
// in sight stay put.
void TableView::applyContainerSize() {
    Size size = containerSize();
    // If the content grows from 300 to 350 at scale 1, the offset drops by 50 and the top edge
    // stays where it was.
    float growth = (size.height - getContainerSize().height) * getContainer()->getScaleY();
    getContainer()->setContentSize(size);
    Point offset = getContentOffset();
    if (isVertical() && fillOrder_ == TableViewVerticalFillOrder::TopDown)
        offset.y -= growth;
    moveContainerTo(isBounceable() ? offset : clampOffset(offset));
}

// A top-down table starts at the lowest offset, where the top of the content meets the top of the
// view.
Point TableView::startOffset() const {
    if (!isVertical())
        return clampOffset({maxContainerOffset().x, 0});
    bool topDown = fillOrder_ == TableViewVerticalFillOrder::TopDown;
    return clampOffset({0, topDown ? minContainerOffset().y : maxContainerOffset().y});
}

Point TableView::cellOrigin(int idx) const {
    auto i = static_cast<size_t>(idx);
    if (!isVertical())
        return {offsets_[i], 0};
    // The y axis points up, so top-down cells are measured from the far end: with sizes 40, 60 and
    // 50, cell 0 sits at 150 - 40 = 110 and cell 2 at 0.
    if (fillOrder_ == TableViewVerticalFillOrder::TopDown)
        return {0, offsets_.back() - offsets_[i + 1]};
    return {0, offsets_[i]};
}

// Inverse of cellOrigin(): turns a point in the container into a distance from the start of cell
// 0, the scale that offsets_ uses.
float TableView::alongFill(const Point& containerPoint) const {
    if (!isVertical())
        return containerPoint.x;
    if (fillOrder_ == TableViewVerticalFillOrder::TopDown)
        return offsets_.back() - containerPoint.y;
    return containerPoint.y;
}

int TableView::indexAt(float along) const {
    if (getNumberOfCells() == 0 || along < 0 || along >= offsets_.back())
        return TableViewCell::kInvalidIndex;
    // The first entry greater than the distance ends the cell. With 0, 40, 100, 150, a distance of
    // 40 finds 100 at position 2 and so yields cell 1. Cells without size are skipped.
    auto after = std::upper_bound(offsets_.begin(), offsets_.end(), along);
    return static_cast<int>(after - offsets_.begin()) - 1;
}

// The first and last index in sight; first > last when none is.
std::pair<int, int> TableView::visibleRange() const {
    Point offset = getContentOffset();
    Size view = getViewSize();
    float scaleX = getContainer()->getScaleX();
    float scaleY = getContainer()->getScaleY();
    Point low{-offset.x / scaleX, -offset.y / scaleY};
    Point high{(view.width - offset.x) / scaleX, (view.height - offset.y) / scaleY};
    float start = alongFill(low);
    float end = alongFill(high);
    // In a top-down table the lower view edge lies further along the fill, so the two come out
    // swapped.
    if (start > end)
        std::swap(start, end);
    float total = offsets_.back();
    if (getNumberOfCells() == 0 || end <= 0 || start >= total)
        return {0, -1};
    int first = indexAt(std::max(start, 0.0f));
    // A cell that only touches the far edge is not in sight.
    auto past = std::lower_bound(offsets_.begin(), offsets_.end(), std::min(end, total));
    // With entries 0, 40, 100, 150 and an end of exactly 100, the search stops at position 2, so
    // cell 1 is the last.
    int last = std::min(static_cast<int>(past - offsets_.begin()) - 1, getNumberOfCells() - 1);
    return {first, last};
}

// --- Cells ---

void TableView::didScroll() {
    // Cells are brought up to date before the delegate hears of the scroll, so it finds the new
    // ones in place.
    updateVisibleCells();
    ScrollView::didScroll();
}

// Re-entered from a data source or delegate call, the running pass stands.
void TableView::updateVisibleCells() {
    if (!loaded_ || updatingCells_)
        return;
    updatingCells_ = true;
    auto [first, last] = visibleRange();
    std::vector<RefPtr<TableViewCell>> leaving;
    for (const auto& [idx, cell] : cellsUsed_) {
        if (idx < first || idx > last)
            leaving.push_back(cell);
    }
    for (const auto& cell : leaving)
        recycle(cell.get());
    for (int idx = first; idx <= last; ++idx) {
        if (!cellsUsed_.count(idx))
            showCell(idx);
    }
    updatingCells_ = false;
}

void TableView::showCell(int idx) {
    // The count may have shrunk since the range was computed, if a call during this pass reloaded
    // the table.
    if (!dataSource_ || idx >= getNumberOfCells())
        return;
    // The pool may hold the one reference to this cell, and the erase below would then destroy it.
    auto cell = RefPtr<TableViewCell>::retain(dataSource_->tableCellAtIndex(this, idx));
    if (!cell) {
        log("TableView: the data source gave no cell for index %d; it stays empty", idx);
        return;
    }
    if (cell->getParent() && cell->getParent() != getContainer()) {
        log("TableView: the cell for index %d belongs to another node; it is not shown", idx);
        return;
    }
    // Without this check, one cell could be filed under two indices.
    if (cellAtIndex(cell->getIdx()) == cell) {
        log("TableView: the cell for index %d already shows index %d; it stays there", idx,
            cell->getIdx());
        return;
    }
    // The data source may hand back a pooled cell without dequeueing it; left in the pool, it
    // could be given out again while in use.
    cellsFreed_.erase(cell.get());
    cell->setIdx(idx);
    cell->setPosition(cellOrigin(idx));
    if (!cell->getParent())
        getContainer()->addChild(cell.get());
    cellsUsed_[idx] = cell;
}

void TableView::recycle(TableViewCell* cell) {
    auto keep = RefPtr<TableViewCell>::retain(cell);
    if (cellAtIndex(cell->getIdx()) != cell)
        return;
    // Done while the cell still has its index, so the delegate can tell which one loses its
    // highlight.
    if (touchedCell_ == cell)
        unhighlightTouchedCell();
    if (tableDelegate_)
        tableDelegate_->tableCellWillRecycle(this, cell);
    // The delegate may have recycled it already (by reloading the table).
    if (cellAtIndex(cell->getIdx()) != cell)
        return;
    // The index serves as the key here, so the entry goes before reset() touches the cell.
    cellsUsed_.erase(cell->getIdx());
    getContainer()->removeChild(cell, true);
    cell->reset();
    // A full pool drops its oldest cell to make room.
    if (cellsFreed_.size() >= kMaxFreeCells)
        cellsFreed_.eraseAt(0);
    cellsFreed_.pushBack(cell);
}

void TableView::recycleAll() {
    std::vector<RefPtr<TableViewCell>> all;
    for (const auto& [idx, cell] : cellsUsed_)
        all.push_back(cell);
    for (const auto& cell : all)
        recycle(cell.get());
}

// --- Touches ---

TableViewCell* TableView::cellUnder(const Point& worldPoint) const {
    int idx = indexAt(alongFill(getContainer()->convertToNodeSpace(worldPoint)));
    return idx == TableViewCell::kInvalidIndex ? nullptr : cellAtIndex(idx);
}

void TableView::unhighlightTouchedCell() {
    // touchedCell_ is emptied before the delegate is called, so a recycle from inside that call
    // does not report the same cell twice.
    RefPtr<TableViewCell> cell = std::move(touchedCell_);
    if (cell && tableDelegate_)
        tableDelegate_->tableCellUnhighlight(this, cell.get());
}

bool TableView::touchBegan(Touch* touch) {
    if (!ScrollView::touchBegan(touch))
        return false;
    touchedCell_.reset(cellUnder(touch->getLocation()));
    if (touchedCell_ && tableDelegate_)
        tableDelegate_->tableCellHighlight(this, touchedCell_.get());
    return true;
}

void TableView::touchMoved(Touch* touch) {
    // The base class goes first, because it decides whether the touch has become a drag; from then
    // on it can no longer be a tap.
    ScrollView::touchMoved(touch);
    if (touchedCell_ && isTouchMoved())
        unhighlightTouchedCell();
}

void TableView::touchEnded(Touch* touch) {
    // Own reference, as the unhighlight below clears touchedCell_ and the cell is still needed for
    // the tap.
    RefPtr<TableViewCell> cell = touchedCell_;
    bool tap = cell && !isTouchMoved() && isInsideView(touch->getLocation());
    ScrollView::touchEnded(touch);
    unhighlightTouchedCell();
    // The unhighlight may have reloaded the table and recycled the cell.
    if (tap && tableDelegate_ && cell->getIdx() != TableViewCell::kInvalidIndex)
        tableDelegate_->tableCellTouched(this, cell.get());
}

void TableView::touchCancelled(Touch* touch) {
    ScrollView::touchCancelled(touch);
    unhighlightTouchedCell();
}

}  // namespace reef
