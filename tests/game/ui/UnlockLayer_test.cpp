/*
 * Checks the panel that sells locked cannons: which rows it lists, when a touch buys, and what
 * closing does. A purchase happens in two stages: the touch takes the coins, raises the unlocked
 * index and saves at once, while the row plays its animation and the table reloads only later,
 * with the panel busy in between. Tests set coins and unlocked cannons before opening the panel,
 * touch a row through the fixture, and wait for the reload before checking the table again. The
 * last tests open the panel from a battle and read the cannon's level after closing.
 */
#include "Ui/Screens/UnlockLayer.h"

#include <gtest/gtest.h>

#include "Core/Cannon.h"
#include "FrontEndTest.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Screens/EmptyLayer.h"
#include "Ui/Toolkit/CommonMenu.h"
#include "reef/ui/TableViewCell.h"

namespace {

using front_end_test::lookOf;
using front_end_test::shownNumber;
using front_end_test::toastsUnder;

class UnlockLayerTest : public front_end_test::FrontEndTest {
protected:
    // Passes no battle, as when the panel is opened from the title screen. Coins and unlocked
    // cannons must be set before this call, because the rows are expected to be there after two
    // frames.
    UnlockLayer* open() {
        UnlockLayer* panel = UnlockLayer::createUnlockLayer(nullptr);
        if (panel) {
            scene->addChild(panel);
            testing_support::stepFrames(2);
        }
        return panel;
    }
    // Calls the table's touch handler directly, without a finger, so the effects of the touch can
    // be checked on the next line.
    static void touch(UnlockLayer* panel, int cell) {
        panel->tableCellTouched(panel->getTableView(), panel->getTableView()->cellAtIndex(cell));
    }
    // A missing row or button gives "(no cell)", which cannot be confused with the empty look of a
    // row that is not yet for sale.
    static std::string cellLook(UnlockLayer* panel, int cell) {
        reef::TableViewCell* shown = panel->getTableView()->cellAtIndex(cell);
        auto* button = shown ? dynamic_cast<CommonMenu*>(shown->getChildByTag(1)) : nullptr;
        return button ? lookOf(button->getTimelinePlayer()) : "(no cell)";
    }
    int cannonCount() { return static_cast<int>(profile()->getCannonInfos().size()); }
    int costOf(int index) { return profile()->getCannonInfos()[index].unlock_cost; }
    /// Long enough for "yijingmai", the slide and the reload.
    static void waitForPurchase() { testing_support::stepFrames(90); }
};

TEST_F(UnlockLayerTest, ListsTheLockedCannonsNextFirst) {
    unlockCannonsTo(1);
    setCoins(4321);
    UnlockLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    // Cannon indices start at 0, so unlocking up to 1 leaves out two cannons, and the first row
    // shows index 2.
    EXPECT_EQ(panel->getCellCount(), cannonCount() - 2);
    EXPECT_EQ(cellLook(panel, 0), "zhunbeimai");
    EXPECT_EQ(cellLook(panel, 1), "");
    EXPECT_EQ(shownNumber(panel->getShuzi()), "4321");
    reef::TableViewCell* first = panel->getTableView()->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(shownNumber(first->getChildByTag(1)->getChildByTag(0)), std::to_string(costOf(2)));
    EXPECT_EQ(shownNumber(first->getChildByTag(1)->getChildByTag(2)),
              std::to_string(profile()->getCannonInfos()[2].multiply_power));
}

TEST_F(UnlockLayerTest, WithEveryCannonUnlockedTheListIsEmpty) {
    unlockCannonsTo(cannonCount() - 1);
    UnlockLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getCellCount(), 0);
    EXPECT_EQ(panel->getTableView()->getNumberOfCells(), 0);
    EXPECT_EQ(lookOf(panel->getTimelinePlayer()), "jiesuowan");
}

TEST_F(UnlockLayerTest, WithoutACannonTableTheListIsEmptyToo) {
    // Both shared objects are dropped, so that the profile is built again without a cannon table
    // to read from.
    Table::resetSharedTable();
    GameData::resetSharedGameData();
    ASSERT_TRUE(profile()->getCannonInfos().empty());
    UnlockLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getTableView()->getNumberOfCells(), 0);
    EXPECT_EQ(lookOf(panel->getTimelinePlayer()), "jiesuowan");
}

TEST_F(UnlockLayerTest, CoinsExactlyTheCostBuyTheNextCannon) {
    // Exactly the price is the boundary: the purchase must succeed and leave 0 coins. One coin
    // less is tested further down.
    setCoins(costOf(1));
    UnlockLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    int cells = panel->getCellCount();
    touch(panel, 0);
    EXPECT_EQ(profile()->getScore(), 0);
    EXPECT_EQ(profile()->getCannonInfoIndex(), 1);
    EXPECT_TRUE(panel->isBusy());
    EXPECT_EQ(cellLook(panel, 0), "yijingmai");
    EXPECT_EQ(shownNumber(panel->getShuzi()), "0");
    EXPECT_EQ(restartAt(0)->getCannonInfoIndex(), 1) << "saved at the touch";
    bool reported = false;
    // Both strings must appear in the same line; finding them in two separate reports would not
    // count.
    for (const std::string& line : folder->analyticsLines())
        reported = reported || (line.find("\"buy\"") != std::string::npos &&
                                line.find("\"2\"") != std::string::npos);
    EXPECT_TRUE(reported);

    waitForPurchase();
    EXPECT_FALSE(panel->isBusy());
    EXPECT_EQ(panel->getTableView()->getNumberOfCells(), cells - 1);
    EXPECT_EQ(cellLook(panel, 0), "zhunbeimai");
}

TEST_F(UnlockLayerTest, TouchesWhileBusyAreIgnoredSilently) {
    setCoins(100000);
    UnlockLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    touch(panel, 0);
    // Taken after the first touch, which has already paid, so any later change comes from the two
    // ignored touches.
    size_t sounds = buttonSounds();
    int coins = profile()->getScore();
    touch(panel, 0);
    touch(panel, 1);
    EXPECT_EQ(buttonSounds(), sounds);
    EXPECT_EQ(profile()->getScore(), coins);
    EXPECT_EQ(profile()->getCannonInfoIndex(), 1);
    EXPECT_TRUE(toastsUnder(panel).empty());
}

TEST_F(UnlockLayerTest, OnlyTheNextCannonCanBeBought) {
    setCoins(100000);
    UnlockLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    // Row 0 is the next cannon, so row 1 skips one. There are plenty of coins, which leaves the
    // order as the only reason to refuse.
    touch(panel, 1);
    EXPECT_EQ(toastsUnder(panel), std::vector<std::string>{"请先解锁低倍率炮！"});
    EXPECT_EQ(profile()->getScore(), 100000);
    EXPECT_EQ(profile()->getCannonInfoIndex(), 0);
}

TEST_F(UnlockLayerTest, TooFewCoinsOpenTheOutOfCoinsPanel) {
    setCoins(costOf(1) - 1);
    UnlockLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    touch(panel, 0);
    EXPECT_EQ(screen_test::nodesOf<EmptyLayer>(panel).size(), 1u);
    EXPECT_EQ(profile()->getScore(), costOf(1) - 1);
    EXPECT_EQ(profile()->getCannonInfoIndex(), 0);
    EXPECT_FALSE(panel->isBusy());
}

TEST_F(UnlockLayerTest, BuyingTheLastCannonEmptiesTheList) {
    // With N cannons this leaves only index N - 1 locked, so the list has a single row.
    unlockCannonsTo(cannonCount() - 2);
    setCoins(costOf(cannonCount() - 1));
    UnlockLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->getCellCount(), 1);
    touch(panel, 0);
    // The panel's own count drops at the touch, but the table keeps its old row until it reloads.
    // The two numbers disagree while the panel is busy.
    EXPECT_EQ(panel->getCellCount(), 0);
    EXPECT_EQ(panel->getTableView()->getNumberOfCells(), 1)
        << "the bought cell stays until the reload";
    waitForPurchase();
    EXPECT_EQ(panel->getTableView()->getNumberOfCells(), 0);
    EXPECT_EQ(lookOf(panel->getTimelinePlayer()), "jiesuowan");
    EXPECT_EQ(profile()->getCannonInfoIndex(), cannonCount() - 1);
    EXPECT_EQ(profile()->getScore(), 0);
}

TEST_F(UnlockLayerTest, ClosingFromTheTitleScreenOnlyRemovesThePanel) {
    UnlockLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    panel->closeClick(nullptr);
    EXPECT_TRUE(screen_test::nodesOf<UnlockLayer>(scene).empty());
    EXPECT_EQ(buttonSounds(), 1u);
}

/// Opened from a running battle: the coins go through the battle, and closing lets the cannon
/// pick the level the coins allow.
class UnlockInBattleTest : public UnlockLayerTest {
protected:
    /// Buys the second cannon from the battle with `coins` and closes the panel; the cannon's
    /// level after closing (-1 when something is missing).
    int buyTheNextCannonAndClose(int coins) {
        setCoins(coins);
        GameLayer* battle = enterBattle();
        // Passing the battle is what sets these tests apart from the ones above, which pass null.
        UnlockLayer* panel = battle ? UnlockLayer::createUnlockLayer(battle) : nullptr;
        // No test expects -1, so a failed set-up fails the comparison instead of using a null
        // panel.
        if (!panel)
            return -1;
        battle->addChild(panel);
        testing_support::stepFrames(2);
        touch(panel, 0);
        EXPECT_EQ(profile()->getScore(), coins - costOf(1)) << "paid at the touch";
        waitForPurchase();
        panel->closeClick(nullptr);
        EXPECT_TRUE(screen_test::nodesOf<UnlockLayer>(battle).empty());
        return battle->getCannon()->getCannonIndex();
    }
};

TEST_F(UnlockInBattleTest, ClosingKeepsTheFirstCannonWhenTheCoinsDoNotCoverTheNext) {
    // The second cannon is unlocked by now, but the level stays at 0: owning a cannon is not
    // enough, the coins left after paying count too.
    EXPECT_EQ(buyTheNextCannonAndClose(300), 0);
}

TEST_F(UnlockInBattleTest, ClosingMovesTheCannonUpWhenTheCoinsCoverIt) {
    EXPECT_EQ(buyTheNextCannonAndClose(10000), 1);
}

}  // namespace
