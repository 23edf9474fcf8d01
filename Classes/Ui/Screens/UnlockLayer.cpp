/*
 * Lists the cannons still locked and sells the first of them. GameData's cannon index marks the
 * last one unlocked, so the cells stand for the entries after it. A purchase takes the coins and
 * raises the index at once, but the list catches up in steps: the cell's "yijingmai" sequence ends
 * in unlockCall(), which slides the row, and reloadLater() then rebuilds it. The cell count must
 * be refreshed before each reload, because the table asks for it.
 */
#include "Ui/Screens/UnlockLayer.h"

#include "App/Services/Texts.h"
#include "Core/Cannon.h"
#include "Core/SceneLook.h"
#include "Data/GameData.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Screens/EmptyLayer.h"
#include "Ui/Toolkit/ButtonSound.h"
#include "Ui/Toolkit/ClosePanel.h"
#include "Ui/Toolkit/CommonMenu.h"
#include "Ui/Toolkit/ModularLayer.h"
#include "Ui/Toolkit/NumSprite.h"
#include "Ui/Toolkit/PanelFrames.h"
#include "Ui/Toolkit/SceneFile.h"
#include "Ui/Toolkit/TipsLayer.h"
#include "reef/analytics/Analytics.h"
#include "reef/base/Log.h"
#include "reef/ui/TableViewCell.h"

namespace {

constexpr const char* kUnlockFile = "UnlockLayer.ccbi";
constexpr const char* kCannonCell = "UnlockPao.ccbi";
// buy() finds the button in a touched cell by this tag.
constexpr int kCellButtonTag = 1;
// Holders inside a cell's button, by tag.
constexpr int kCostHolderTag = 0;
constexpr int kModelHolderTag = 1;
constexpr int kPowerHolderTag = 2;
// A recycled cell that is not the next cannon starts "zhunbeimai" over this long a tween, so
// that it stays, in effect, still.
constexpr float kStillTween = 10000;

// Clears the holder first, so new content does not pile up on old. Without a holder or content the
// button stays as it is.
void fillHolder(reef::Node* button, int tag, reef::Node* content) {
    reef::Node* holder = button->getChildByTag(tag);
    if (!holder || !content)
        return;
    holder->removeAllChildren();
    holder->addChild(content);
}

// Only builds the number and copies the holder's anchor to it; fillHolder() does the adding. A
// missing holder is tolerated in both.
reef::Node* numberFor(reef::Node* button, int tag, int value) {
    NumSprite* number = NumSprite::create(value, NumberType::Plain, false);
    if (reef::Node* holder = button->getChildByTag(tag))
        number->setAnchorPoint(holder->getAnchorPoint());
    return number;
}

}  // namespace

UnlockLayer* UnlockLayer::create() {
    return reef::createAutoreleased<UnlockLayer>();
}

UnlockLayer* UnlockLayer::createUnlockLayer(GameLayer* battle) {
    loadPanelFrames();
    return SceneFile::createRoot<UnlockLayer>(
        kUnlockFile,
        {{"UnlockLayer", UnlockLayerBuilderLoad::loader()},
         {"ModularLayer", ModularLayerLoader::loader()}},
        [battle](UnlockLayer* panel) {
            // updateScrollView(), called from onNodeLoaded(), skips "jiesuowan" while
            // timelinePlayer_ is null. This check covers a panel that opens with nothing left to
            // sell.
            if (panel->cellCount_ < 1 && panel->timelinePlayer_)
                panel->timelinePlayer_->runSequence("jiesuowan");
            // A plain pointer that nothing here watches, so the battle must outlive the panel's
            // use of it.
            panel->battle_ = battle;
        });
}

UnlockLayer::~UnlockLayer() {
    reef::log("~UnlockLayer");
}

void UnlockLayer::onNodeLoaded(reef::Node*, reef::NodeLoader*) {
    followDesignSize(this, kUnlockFile);
    // The list is built before updateScrollView(), which counts the locked cannons and can reload
    // only a table that exists.
    buildCardList(scrollView.get(), kCannonCell);
    updateScrollView();
    updateNumber();
}

void UnlockLayer::countCells() {
    GameData* data = GameData::getSharedGameData();
    // With 10 cannons and index 3, 10 - 3 - 1 = 6 are locked, entries 4 to 9. The size is cast to
    // int first so that the subtraction stays signed.
    cellCount_ = static_cast<int>(data->getCannonInfos().size()) - data->getCannonInfoIndex() - 1;
}

void UnlockLayer::updateScrollView() {
    countCells();
    if (tableView_)
        tableView_->reloadData();
    if (timelinePlayer_ && cellCount_ <= 0)
        timelinePlayer_->runSequence("jiesuowan");
}

void UnlockLayer::updateNumber() {
    if (!shuzi)
        return;
    // The number is added with tag 1 below, so the previous one is found here and removed before a
    // new one is drawn.
    if (reef::Node* old = shuzi->getChildByTag(1))
        old->removeFromParentAndCleanup(true);
    NumSprite* coins =
        NumSprite::create(GameData::getSharedGameData()->getScore(), NumberType::Plain, false);
    coins->setAnchorPoint(shuzi->getAnchorPoint());
    shuzi->addChild(coins, 1, 1);
}

int UnlockLayer::numberOfCellsInTableView(reef::TableView*) {
    return cellCount_;
}

reef::TableViewCell* UnlockLayer::tableCellAtIndex(reef::TableView* table, int idx) {
    bool recycled = false;
    reef::TableViewCell* cell = emptyCell(table, &recycled);

    GameData* data = GameData::getSharedGameData();
    const std::vector<CannonInfo>& cannons = data->getCannonInfos();
    // With index 3, cell 0 shows entry 4, the next cannon to buy.
    size_t entry = static_cast<size_t>(data->getCannonInfoIndex() + 1 + idx);
    CommonMenu* button = CommonMenu::createWithNameAndDelegate(kCannonCell, nullptr);
    // The table still gets its cell back when the button cannot be read or the entry is out of
    // range, only without a button in it.
    if (!button || idx < 0 || entry >= cannons.size())
        return cell;
    const CannonInfo& cannon = cannons[entry];
    button->setAnchorPoint({0, 0});
    button->setPosition({0, 0});
    cell->addChild(button, 1, kCellButtonTag);

    // Cell 0 is the one for sale and plays "zhunbeimai" at its normal pace. A new cell further
    // along gets no sequence here.
    if (reef::TimelinePlayer* player = button->getTimelinePlayer()) {
        if (idx == 0)
            player->runSequence("zhunbeimai");
        else if (recycled)
            player->runSequence("zhunbeimai", kStillTween);
    }
    if (SceneLook look = SceneLook::read(cannon.cannon_model.c_str())) {
        reef::Node* model = look.root.get();
        // Anchored at the middle of its bottom edge, so the scaling grows the model upward and to
        // both sides from that point.
        model->setAnchorPoint({0.5f, 0});
        model->setPosition({0, -100});
        model->setScale(1.7f);
        fillHolder(button, kModelHolderTag, model);
    }
    fillHolder(button, kCostHolderTag, numberFor(button, kCostHolderTag, cannon.unlock_cost));
    fillHolder(button, kPowerHolderTag, numberFor(button, kPowerHolderTag, cannon.multiply_power));
    return cell;
}

void UnlockLayer::tableCellTouched(reef::TableView*, reef::TableViewCell* cell) {
    if (busy_)
        return;
    playButtonSound();
    // Cannons are unlocked strictly in order, so a touch on a later cell only brings up a tip.
    if (cell->getIdx() != 0) {
        TipsLayer::show(this, Texts::tr("请先解锁低倍率炮！"));
        return;
    }
    buy(cell);
}

// Checks that a cannon is left and that the coins suffice before changing anything; both early
// exits leave the coins, index and busy_ untouched.
void UnlockLayer::buy(reef::TableViewCell* cell) {
    GameData* data = GameData::getSharedGameData();
    const std::vector<CannonInfo>& cannons = data->getCannonInfos();
    size_t next = static_cast<size_t>(data->getCannonInfoIndex() + 1);
    if (next >= cannons.size())
        return;
    const CannonInfo cannon = cannons[next];
    // Having exactly the cost is enough: 500 coins buy a cannon that costs 500.
    if (data->getScore() < cannon.unlock_cost) {
        if (EmptyLayer* empty = EmptyLayer::createEmptyLayer())
            addChild(empty);
        return;
    }
    if (auto* button = dynamic_cast<CommonMenu*>(cell->getChildByTag(kCellButtonTag))) {
        if (reef::TimelinePlayer* player = button->getTimelinePlayer()) {
            player->runSequence("yijingmai");
            player->setCompletedCallback(this, reef::callSelector(&UnlockLayer::unlockCall));
        }
    }
    // Touches on cells are ignored from here until unlockCall() clears the flag.
    busy_ = true;
    // The cost goes out by one route only, through the battle when there is one and straight to
    // the profile otherwise. updateNumber() reads the score again, so it has to follow.
    if (battle_)
        battle_->updateScoreUI(-cannon.unlock_cost, false, 1);
    else
        data->changeScore(-cannon.unlock_cost);
    reef::Analytics::getInstance()->buy(std::to_string(cannon.multiply_power), 1,
                                        cannon.unlock_cost);
    updateNumber();
    // The index goes up before the recount, so the bought cannon is no longer counted: 6 locked
    // become 5. The table is not reloaded yet, which leaves the bought cell in view while its
    // sequence plays.
    data->upCannonInfoIndex();
    countCells();
}

void UnlockLayer::unlockCall() {
    if (!busy_)
        return;  // the completed callback runs for every sequence of the button that ends
    busy_ = false;
    // Moves the row left by one cell width, taking the bought cell out of view and bringing the
    // next one into its place.
    if (tableView_)
        tableView_->setContentOffsetInDuration({-cellSize_.width, 0}, kSlideDuration);
    // Reloading waits for the slide to finish; doing it now would replace the cells in
    // mid-movement.
    scheduleOnce(reef::scheduleSelector(&UnlockLayer::reloadLater), kSlideDuration);
}

void UnlockLayer::reloadLater(float) {
    // After the reload the next locked cannon is cell 0. If the last one was bought, this also
    // starts "jiesuowan".
    updateScrollView();
}

void UnlockLayer::closeClick(reef::Ref*) {
    playButtonSound();
    // buy() tells the battle only about the score. Its cannon and tips are brought up to date
    // here, once, however many cannons were bought.
    if (battle_) {
        if (Cannon* cannon = battle_->getCannon())
            cannon->autoSelectScoreIndex();
        battle_->updateCannon();
        battle_->updateUnlockTips();
        battle_->updateCoinRecover();
    }
    auto alive = closePanel(*this);
}

bool UnlockLayer::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    return SceneFile::bindMembers(this, target, memberName, node, SceneMember("shuzi", shuzi),
                                  SceneMember("scrollView", scrollView));
}

reef::MenuSelector UnlockLayer::onResolveMenuSelector(reef::Ref* target, const char* selectorName) {
    return SceneFile::resolveMenu(this, target, selectorName,
                                  {{"closeClick", reef::menuSelector(&UnlockLayer::closeClick)}});
}
