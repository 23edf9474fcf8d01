/*
 * Feeds a table view from a fixed array of rows. The table asks for the row count, the size and a
 * cell per index; a cell comes from the reuse queue or is newly built, and both kinds pass through
 * fill(), which writes the row's picture and name. A tap travels back through the cell's index to
 * the same array and on to the handler.
 */
#include "FishList.h"

#include <iterator>

#include "reef/render/SpriteFrameCache.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Scale9Sprite.h"
#include "reef/scene/Sprite.h"

namespace demo {
namespace {

struct Row {
    const char* name;
    const char* frame;
};

// Several rows share a picture. The row count comes from this array, so adding a line is enough to
// add a row.
constexpr Row kRows[] = {
    {"小丑鱼", "fish_clown.png"}, {"蓝倒吊", "fish_tang.png"}, {"黄金吊", "fish_lemon.png"},
    {"石斑鱼", "fish_clown.png"}, {"神仙鱼", "fish_tang.png"}, {"河豚", "fish_lemon.png"},
    {"狮子鱼", "fish_clown.png"}, {"魔鬼鱼", "fish_tang.png"},
};

// Children of a cell, found again when the cell is reused.
enum CellPart { kPanel = 1, kIcon = 2, kName = 3 };

constexpr float kPanelMargin = 3;
constexpr float kIconScale = 0.5f;
constexpr float kIconX = 44;
constexpr float kNameX = 86;
constexpr float kNameSize = 24;

}  // namespace

FishList* FishList::create() {
    // The size is zero at first; the rows wait for onNodeLoaded or an explicit reloadData().
    return createWithViewSize<FishList>({}, nullptr);
}

bool FishList::initWithViewSize(const reef::Size& viewSize, reef::Node* container) {
    // The base must be set up first; if it fails, the list is not wired to itself.
    if (!TableView::initWithViewSize(viewSize, container))
        return false;
    setDataSource(this);
    setDelegate(this);
    setDirection(reef::ScrollViewDirection::Vertical);
    return true;
}

reef::Size FishList::cellSizeForTable(reef::TableView*) {
    return {getViewSize().width, kRowHeight};
}

int FishList::numberOfCellsInTableView(reef::TableView*) {
    return static_cast<int>(std::size(kRows));
}

reef::TableViewCell* FishList::tableCellAtIndex(reef::TableView*, int idx) {
    // A reused cell still shows its former row, so fill() must run on it as well as on a new one.
    reef::TableViewCell* cell = dequeueCell();
    if (!cell)
        cell = makeCell();
    fill(cell, idx);
    return cell;
}

reef::TableViewCell* FishList::makeCell() const {
    reef::TableViewCell* cell = reef::TableViewCell::create();
    reef::Size size{getViewSize().width, kRowHeight};
    cell->setContentSize(size);
    if (auto* panel = reef::Scale9Sprite::createWithSpriteFrameName("panel.png")) {
        panel->setAnchorPoint({0, 0});
        panel->setPosition(kPanelMargin, kPanelMargin);
        // A margin of 3 on both sides leaves a panel 58 high in a row of 64.
        panel->setPreferredSize({size.width - 2 * kPanelMargin, size.height - 2 * kPanelMargin});
        cell->addChild(panel, 0, kPanel);
    }
    auto* icon = reef::Sprite::create();
    icon->setScale(kIconScale);
    icon->setPosition(kIconX, size.height / 2);
    // Order 1 puts icon and name above the panel at 0. The tags are what fill() searches for.
    cell->addChild(icon, 1, kIcon);
    auto* name = reef::LabelTTF::create("", "", kNameSize);
    // Anchoring at the left edge lets names of different lengths start at the same x.
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(kNameX, size.height / 2);
    cell->addChild(name, 1, kName);
    return cell;
}

void FishList::fill(reef::TableViewCell* cell, int idx) const {
    const Row& row = kRows[idx];
    // The unchecked casts rely on makeCell() giving these tags to children of exactly these kinds.
    auto* icon = static_cast<reef::Sprite*>(cell->getChildByTag(kIcon));
    if (reef::SpriteFrameCache::getInstance()->hasSpriteFrame(row.frame))
        icon->setDisplayFrame(reef::SpriteFrameCache::getInstance()->spriteFrameByName(row.frame));
    auto* name = static_cast<reef::LabelTTF*>(cell->getChildByTag(kName));
    // Index 0 is shown as number 1.
    name->setString(std::to_string(idx + 1) + "  " + row.name);
}

void FishList::onNodeLoaded(reef::Node*, reef::NodeLoader*) {
    reloadData();
}

void FishList::tableCellTouched(reef::TableView*, reef::TableViewCell* cell) {
    int idx = cell->getIdx();
    // The handler is optional; without one a tap does nothing.
    if (rowTouched_)
        rowTouched_(idx, kRows[idx].name);
}

}  // namespace demo
