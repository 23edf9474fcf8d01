/*
 * Measures one card, builds a table of that cell size inside a holder layer and supplies cells for
 * it. A screen calls buildCardList once its holder is bound, then reloads the table when its card
 * count is known.
 */
#include "Ui/Screens/CardList.h"

#include "Ui/Toolkit/CommonMenu.h"
#include "reef/input/TouchDispatcher.h"

// The holder layer also keeps the table, so it can outlive this object and must not call back into
// it.
CardList::~CardList() {
    if (tableView_) {
        tableView_->setDelegate(nullptr);
        tableView_->setDataSource(nullptr);
    }
}

reef::Size CardList::cellSizeForTable(reef::TableView*) {
    return cellSize_;
}

void CardList::buildCardList(reef::Layer* holder, const char* cardFile) {
    // The sample card is only measured. If it cannot be read, cellSize_ keeps its former value.
    if (CommonMenu* sample = CommonMenu::createWithNameAndDelegate(cardFile, nullptr))
        cellSize_ = sample->getContentSize();
    if (!holder)
        return;
    tableView_.reset(reef::TableView::create(this, holder->getContentSize()));
    tableView_->setDirection(reef::ScrollViewDirection::Horizontal);
    tableView_->setPosition({0, 0});
    tableView_->setDelegate(this);
    tableView_->setVerticalFillOrder(reef::TableViewVerticalFillOrder::TopDown);
    tableView_->setBounceable(true);
    tableView_->setClippingToBounds(true);
    tableView_->setTouchPriority(reef::kMenuTouchPriority);
    holder->addChild(tableView_.get(), 1);
}

reef::TableViewCell* CardList::emptyCell(reef::TableView* table, bool* recycled) {
    reef::TableViewCell* cell = table->dequeueCell();
    if (recycled)
        *recycled = cell != nullptr;
    if (cell)
        cell->removeAllChildren();
    else
        cell = reef::TableViewCell::create();
    return cell;
}
