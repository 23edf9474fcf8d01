// The cannon unlock panel: the locked cannons in a horizontal list, the next
// one first; only that one can be bought, for its unlock cost in coins. Opened
// from the title screen (no battle) or from the battle, whose coins, cannon and
// tips it then keeps up to date.
#pragma once

#include "Ui/Screens/CardList.h"
#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/Layer.h"

class GameLayer;

class UnlockLayer : public reef::Layer, public CardList, public SceneFileRoot {
public:
    /// Seconds the bought cell takes to slide out, and until the list reloads.
    static constexpr float kSlideDuration = 0.3f;

    static UnlockLayer* create();
    /// Reads "UnlockLayer.ccbi" for `battle` (null from the title screen; not owned): the
    /// panel, autoreleased and not yet added anywhere, or null.
    static UnlockLayer* createUnlockLayer(GameLayer* battle);
    ~UnlockLayer() override;

    /// Recomputes the locked cannons, reloads the list, and shows "jiesuowan" when none is left.
    void updateScrollView();
    /// Redraws the player's coins in "shuzi".
    void updateNumber();
    /// The end of a bought cell's "yijingmai": slides it out and reloads the list.
    void unlockCall();
    /// "closeClick": the battle's cannon re-selects its level; the panel goes.
    void closeClick(reef::Ref* sender);

    bool isBusy() const { return busy_; }
    int getCellCount() const { return cellCount_; }
    reef::Node* getShuzi() const { return shuzi.get(); }

    reef::TableViewCell* tableCellAtIndex(reef::TableView* table, int idx) override;
    int numberOfCellsInTableView(reef::TableView* table) override;
    void tableCellTouched(reef::TableView* table, reef::TableViewCell* cell) override;

    bool onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) override;
    reef::MenuSelector onResolveMenuSelector(reef::Ref* target, const char* selectorName) override;
    void onNodeLoaded(reef::Node* node, reef::NodeLoader* loader) override;

private:
    void countCells();
    void reloadLater(float dt);
    void buy(reef::TableViewCell* cell);

    GameLayer* battle_ = nullptr;
    reef::RefPtr<reef::Node> shuzi;
    reef::RefPtr<reef::Layer> scrollView;
    int cellCount_ = 0;
    bool busy_ = false;
};

class UnlockLayerBuilderLoad : public BuilderLoad<UnlockLayerBuilderLoad, UnlockLayer> {};
