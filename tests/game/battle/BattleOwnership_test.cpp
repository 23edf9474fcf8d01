// What the battle holds and what it only watches, and the members it cannot work without.
#include <gtest/gtest.h>

#include "BattleTest.h"
#include "Ui/Battle/ConfirmLayer.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Toolkit/CcbMenu.h"
#include "Ui/Toolkit/CommonMenu.h"
#include "reef/io/FileUtils.h"

namespace {

class BattleOwnershipTest : public BattleTest {};

/// A delegate that is a Ref, as the battle and the panels are.
struct CountingDelegate : reef::Ref, CcbMenuDelegate, CommonMenuDelegate {
    int presses = 0;
    void ccbMenuClick(CcbMenuFather*) override { ++presses; }
    void commonMenuClick(CommonMenu*) override { ++presses; }
};

// A button kept past its delegate (a tip held by an action, a card by a list) used to tell a
// freed object: it now tells no one and reads no delegate.
TEST_F(BattleOwnershipTest, AButtonTellsItsDelegateOnlyWhileTheDelegateLives) {
    auto* delegate = new CountingDelegate;
    reef::RefPtr<CcbMenu> tip = reef::RefPtr<CcbMenu>::retain(
        CcbMenu::createWithNameAndDelegate("UnlockTips.ccbi", delegate));
    reef::RefPtr<CommonMenu> card = reef::RefPtr<CommonMenu>::retain(
        CommonMenu::createWithNameAndDelegate("StageSprite.ccbi", delegate));
    ASSERT_TRUE(tip);
    ASSERT_TRUE(card);
    tip->buttonClick(nullptr);
    card->buttonClick(nullptr, reef::ControlEvent{});
    EXPECT_EQ(delegate->presses, 2);
    delegate->release();
    EXPECT_EQ(tip->getDelegate(), nullptr);
    tip->buttonClick(nullptr);  // touches nothing freed (the sanitizer run checks)
    EXPECT_EQ(card->getDelegate(), nullptr);
    card->buttonClick(nullptr, reef::ControlEvent{});
}

// Without them the cannon, the bullets or the coins would have nowhere to live (a cannon held
// by nothing but the frame's pool was used after it was freed): the battle is not built.
TEST_F(BattleOwnershipTest, AFileLackingRequiredMembersNamesThemAndBuildsNoBattle) {
    auto* files = reef::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    std::vector<std::string> lacking = paths;
    lacking.insert(lacking.begin(), "fixtures/scenes/game_ui/battle_lacking_members");
    files->setSearchPaths(lacking);
    int coins = profile()->getScore();
    testing_support::LogCapture log;
    reef::Scene* built = GameLayer::scene("1");
    files->setSearchPaths(paths);
    EXPECT_EQ(built, nullptr);
    EXPECT_EQ(log.count("GameLayer.ccbi: the battle needs ly_fish2, bullet_node, coin_node; the "
                        "battle of stage '1' is not built"),
              1u);
    testing_support::stepFrames(2);  // what was read goes with the pool, touching nothing
    EXPECT_EQ(profile()->getScore(), coins);
}

TEST_F(BattleOwnershipTest, TheBattleHoldsItsCannonAndBatchNodesItself) {
    ASSERT_NE(enterBattle("1"), nullptr);
    reef::RefPtr<Cannon> cannon = reef::RefPtr<Cannon>::retain(battle->getCannon());
    ASSERT_TRUE(cannon);
    battle->getCannonLayer()->removeAllChildren();
    testing_support::stepFrames(1);
    EXPECT_EQ(battle->getCannon(), cannon.get()) << "still the battle's, though off the stage";
    EXPECT_GT(cannon->getReferenceCount(), 1u);
}

TEST_F(BattleOwnershipTest, NoPointerToAPanelOutlivesIt) {
    ASSERT_NE(enterBattle("1"), nullptr);
    battle->exitGameLayerSel(nullptr);
    ConfirmLayer* dialog = battle->getConfirmLayer();
    ASSERT_NE(dialog, nullptr);
    dialog->removeFromParent();  // gone without its close button
    testing_support::stepFrames(1);
    EXPECT_EQ(battle->getConfirmLayer(), nullptr);
    battle->exitGameLayerSel(nullptr);
    EXPECT_NE(battle->getConfirmLayer(), nullptr) << "the back key asks again";
}

// The question removed itself on "confirm" and the battle kept pointing at it through the
// 0.3 s fade; now nothing points at it, and the back key asks nothing more while leaving.
TEST_F(BattleOwnershipTest, ConfirmingTheLeaveQuestionLeavesNoPointerAndAsksNoMore) {
    ASSERT_NE(enterBattle("1"), nullptr);
    battle->exitGameLayerSel(nullptr);
    ConfirmLayer* dialog = battle->getConfirmLayer();
    ASSERT_NE(dialog, nullptr);
    dialog->confirmClick(nullptr);
    EXPECT_EQ(battle->getConfirmLayer(), nullptr);
    battle->exitGameLayerSel(nullptr);  // the back key during the fade
    EXPECT_EQ(battle->getConfirmLayer(), nullptr);
    EXPECT_TRUE(screen_test::nodesOf<ConfirmLayer>(battle).empty());
}

}  // namespace
