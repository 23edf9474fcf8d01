/*
 * Checks the hourly coin panel: which slot is open, how its strip and countdown look, and what a
 * claim does to the profile. The tests set the clock with restartAt and the last claimed slot with
 * setHourRewardsIndex, where -1 means none yet, then open the panel and read its looks and texts.
 * A claim goes through payClick or the flashing icon, stores the slot's index, credits the coins
 * and closes the panel. When the panel belongs to a battle, the battle must be told of it through
 * setLingquLayer, and claiming or closing clears that pointer again. Advancing the profile's clock
 * alone does not redraw the panel; updateReward or a running battle's timer does that.
 */
#include "Ui/Screens/LingquLayer.h"

#include <gtest/gtest.h>

#include "Data/RewardClock.h"

#include "FrontEndTest.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Screens/LingquIcon.h"
#include "Ui/Screens/LingquLine.h"
#include "Ui/Screens/LingquTips.h"
#include "reef/ui/MenuItemImage.h"

namespace {

using front_end_test::beijingTime;
using front_end_test::lookOf;
using front_end_test::toastsUnder;

class LingquLayerTest : public front_end_test::FrontEndTest {
protected:
    /// The panel over a plain screen (as from the out-of-coins panel on the title screen).
    LingquLayer* open(reef::Node* parent = nullptr) {
        // Creation may give null, which is passed on so that the test's own ASSERT reports it.
        LingquLayer* panel = LingquLayer::createLingquLayer();
        if (panel) {
            (parent ? parent : scene)->addChild(panel);
            testing_support::stepFrames(2);
        }
        return panel;
    }
    /// The looks of the 23 strip positions, as one text: "hui hui ... shan liang ...".
    static std::vector<std::string> strip(LingquLayer* panel) {
        std::vector<std::string> looks;
        // Icons stand at the even positions and the lines joining them at the odd ones, so 12
        // slots make 12 + 11 = 23 positions.
        for (int k = 0; k < LingquLayer::kStripLength; ++k) {
            reef::Node* holder = panel->getStripHolder(k);
            // A missing or empty holder becomes "(empty)" in the result, so it shows up as a
            // mismatch at its position when the strips are compared.
            reef::Node* widget =
                holder && !holder->getChildren().empty() ? holder->getChildren().front() : nullptr;
            if (auto* icon = dynamic_cast<LingquIcon*>(widget))
                looks.push_back(lookOf(icon->getTimelinePlayer()));
            else if (auto* line = dynamic_cast<LingquLine*>(widget))
                looks.push_back(lookOf(line->getTimelinePlayer()));
            else
                looks.push_back("(empty)");
        }
        return looks;
    }
    // Positions before firstNotHui are "hui", shanAt is "shan" and the rest are "liang". For
    // example, (12, 12) gives twelve grey positions, slot 6's icon flashing at 12, and ten lit
    // ones after it. The flashing position is tested first, so it wins wherever it lies, and -1
    // matches no position.
    static std::vector<std::string> expectedStrip(int firstNotHui, int shanAt) {
        std::vector<std::string> looks;
        for (int k = 0; k < LingquLayer::kStripLength; ++k)
            looks.push_back(k == shanAt ? "shan" : k < firstNotHui ? "hui" : "liang");
        return looks;
    }
    // Slot n has its icon at strip position 2n, after the icons and lines of the n slots before
    // it.
    static LingquIcon* icon(LingquLayer* panel, int slot) {
        return dynamic_cast<LingquIcon*>(panel->getStripHolder(2 * slot)->getChildren().front());
    }
    /// Lets the clock run `seconds` seconds, as the one-second timers do.
    void tick(int seconds) {
        // Moves the profile's clock without stepping frames, so no scene timer runs and an open
        // panel keeps its old look until it is told to update.
        for (int i = 0; i < seconds; ++i)
            profile()->updateTime();
    }
};

TEST_F(LingquLayerTest, IconsShowTheirHourAndCoins) {
    restartAt(beijingTime(10));
    LingquLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(icon(panel, 0)->getTime()->getString(), "9:00");
    EXPECT_EQ(icon(panel, 0)->getJinbishu()->getString(), "金币100");
    EXPECT_EQ(icon(panel, 10)->getTime()->getString(), "1:00");
    EXPECT_EQ(icon(panel, 8)->getJinbishu()->getString(), "金币300");
    // The tag is the strip position, not the slot: 2 x 5 = 10.
    EXPECT_EQ(icon(panel, 5)->getTag(), 10);
}

TEST_F(LingquLayerTest, LateEveningAndMidnightBelongToSlotNine) {
    // Slot 9 spans midnight, so the hour 0 must lead to the same slot as 23 although it is the
    // smaller number.
    for (int hour : {23, 0}) {
        restartAt(beijingTime(hour, 10));
        LingquLayer* panel = open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getCurrentSlot(), 9) << hour;
        EXPECT_TRUE(panel->isClaimable()) << hour;
        EXPECT_EQ(lookOf(panel->getTimelinePlayer()), "lingqu");
        EXPECT_EQ(strip(panel), expectedStrip(18, 18)) << hour;

        // A slot is open to claim while the stored index is below it, so 8 leaves slot 9 open and
        // 9 closes it.
        profile()->setHourRewardsIndex(8);
        panel->updateReward();
        EXPECT_TRUE(panel->isClaimable()) << "claimed up to slot 8 at " << hour;
        profile()->setHourRewardsIndex(9);
        panel->updateReward();
        EXPECT_FALSE(panel->isClaimable()) << hour;
        EXPECT_EQ(lookOf(panel->getTimelinePlayer()), "daojishi");
        // Back to nothing claimed, so the pass for hour 0 starts from the same state as the one
        // for 23.
        profile()->setHourRewardsIndex(-1);
    }
}

TEST_F(LingquLayerTest, ClaimingAtHalfPastSixForfeitsTheEarlierSlots) {
    restartAt(beijingTime(18, 30));
    int coins = profile()->getScore();
    LingquLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getCurrentSlot(), 5);
    panel->payClick(nullptr);
    EXPECT_EQ(profile()->getScore(), coins + 200) << "credited at once outside the battle";
    // One index is stored, not a list of claimed slots. Claiming slot 5 moves it straight from -1
    // to 5, and slots 0 to 4 can no longer be claimed.
    EXPECT_EQ(profile()->getHourRewardsIndex(), 5);
    EXPECT_TRUE(screen_test::nodesOf<LingquLayer>(scene).empty());
    EXPECT_EQ(toastsUnder(scene), std::vector<std::string>{"获得200金币！"});

    // The clock now reads 18:30:20, and the next slot opens at 19:00, which leaves the 29 minutes
    // and 40 seconds expected below.
    tick(20);
    LingquLayer* again = open();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->isClaimable());
    // Once slot 5 is claimed its icon at position 10 turns grey, and the line at 11, leading to
    // slot 6, flashes instead.
    EXPECT_EQ(strip(again), expectedStrip(11, 11));
    EXPECT_EQ(again->getDaojishi()->getString(), "0:29:40");
}

TEST_F(LingquLayerTest, CountdownToTheNextSlot) {
    struct Case {
        int hour, minute, second;
        const char* text;
    };
    for (Case c : {Case{14, 0, 0, "2:00:00"}, Case{14, 30, 15, "1:29:45"}}) {
        restartAt(beijingTime(c.hour, c.minute, c.second));
        // Slot 3 is the current one at both times, so marking it claimed puts the panel into its
        // countdown to slot 4 at 16:00: from 14:30:15 that is 1:29:45.
        profile()->setHourRewardsIndex(3);
        LingquLayer* panel = open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getDaojishi()->getString(), c.text);
        // The text is shown just as it is handed over, without padding: the panel leaves the
        // formatting to its caller.
        panel->updateTime("0:1:2");
        EXPECT_EQ(panel->getDaojishi()->getString(), "0:1:2");
        // Takes the panel off before the next case opens its own on the same scene.
        panel->removeFromParent();
    }
}

TEST_F(LingquLayerTest, TheClaimButtonCanBePressedOnlyWhileASlotIsOpen) {
    restartAt(beijingTime(12, 5));
    profile()->setHourRewardsIndex(2);
    LingquLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    // The claim button is the panel's own menu item with the gold look: the first item of the
    // last menu (the icons' items come before it).
    std::vector<reef::MenuItemImage*> items = screen_test::nodesOf<reef::MenuItemImage>(panel);
    ASSERT_GE(items.size(), 2u);
    // The last menu holds two items, so its first is the second from the end of the whole list.
    reef::MenuItemImage* pay = items[items.size() - 2];
    EXPECT_FALSE(pay->isVisible()) << "counting down";
    // The tap lands on a hidden item and must claim nothing, so the index stays at 2.
    tapOn(pay);
    EXPECT_EQ(profile()->getHourRewardsIndex(), 2);

    // One below the current slot 2, which opens it for claiming without moving the clock.
    profile()->setHourRewardsIndex(1);
    panel->updateReward();
    testing_support::stepFrames(2);
    EXPECT_TRUE(pay->isVisible());
    tapOn(pay);
    EXPECT_EQ(profile()->getHourRewardsIndex(), 2);
    EXPECT_TRUE(screen_test::nodesOf<LingquLayer>(scene).empty());
}

TEST_F(LingquLayerTest, UpdateTimeLeavesAClaimablePanelAlone) {
    restartAt(beijingTime(12, 5));
    LingquLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    // Read before the call, because the test cares that the text stays the same, not what it says.
    std::string shown = panel->getDaojishi()->getString();
    panel->updateTime("9:9:9");
    EXPECT_EQ(panel->getDaojishi()->getString(), shown);
}

TEST_F(LingquLayerTest, TheNextHourMakesTheNewSlotFlash) {
    restartAt(beijingTime(18, 59, 58));
    profile()->setHourRewardsIndex(5);
    LingquLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isClaimable());
    // Three seconds from 18:59:58 reach 19:00:01, past the start of slot 6. The panel learns of it
    // from the updateReward call that follows.
    tick(3);
    panel->updateReward();
    EXPECT_TRUE(panel->isClaimable());
    EXPECT_EQ(panel->getCurrentSlot(), 6);
    EXPECT_EQ(strip(panel), expectedStrip(12, 12));
}

TEST_F(LingquLayerTest, AClaimInsideTheBattleGoesThroughTheBattle) {
    restartAt(beijingTime(9, 15));
    GameLayer* battle = GameLayer::create();
    scene->addChild(battle);
    int coins = profile()->getScore();
    LingquLayer* panel = open(battle);
    ASSERT_NE(panel, nullptr);
    // Tells the battle which panel is its own; the claim below must clear this pointer, since the
    // panel is removed.
    battle->setLingquLayer(panel);
    panel->payClick(nullptr);
    EXPECT_EQ(profile()->getHourRewardsIndex(), 0);
    EXPECT_EQ(battle->getLingquLayer(), nullptr);
    EXPECT_TRUE(screen_test::nodesOf<LingquLayer>(battle).empty());
    EXPECT_EQ(profile()->getScore(), coins + RewardClock::hourRewards[0])
        << "in the profile before the battle's coins fly";
    // Outside a battle a claim shows a toast on the panel's parent; inside one the flying coins
    // take its place.
    EXPECT_TRUE(toastsUnder(battle).empty());
}

/// The hourly panel opened in a running battle, as its reward button opens it.
class LingquInBattleTest : public LingquLayerTest {
protected:
    // Registers the panel before adding it and steps no frames, so a test can read the countdown
    // before the battle's timer has moved it.
    LingquLayer* openIn(GameLayer* battle) {
        LingquLayer* panel = LingquLayer::createLingquLayer();
        if (panel) {
            battle->setLingquLayer(panel);
            battle->addChild(panel);
        }
        return panel;
    }
};

// The claim is stored at once, so its coins must be too: credited when the first flying coin
// set off, they were lost by leaving (or being killed) in the 0.72 s between.
TEST_F(LingquInBattleTest, TheClaimIsCreditedAtOnceAndOnlyOnce) {
    restartAt(beijingTime(9, 15));
    GameLayer* battle = enterBattle();
    ASSERT_NE(battle, nullptr);
    LingquLayer* panel = openIn(battle);
    ASSERT_NE(panel, nullptr);
    int coins = profile()->getScore();
    panel->payClick(nullptr);
    EXPECT_EQ(profile()->getScore(), coins + 100);
    // Three seconds, well beyond the 0.72 s before the first coin sets off, so a second credit on
    // its way would show by now.
    testing_support::stepFrames(60 * 3);
    EXPECT_EQ(profile()->getScore(), coins + 100) << "the flying coins credit nothing more";
    EXPECT_EQ(battle->getLingquLayer(), nullptr);
}

TEST_F(LingquInBattleTest, TheStripRebuildsItselfOnTheHour) {
    restartAt(beijingTime(18, 59, 57));
    profile()->setHourRewardsIndex(5);
    GameLayer* battle = enterBattle();
    ASSERT_NE(battle, nullptr);
    LingquLayer* panel = openIn(battle);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getDaojishi()->getString(), "0:00:03");
    // Just over one second, enough for one tick of the battle's timer: from three seconds left to
    // two.
    testing_support::stepFrames(65);
    EXPECT_FALSE(panel->isClaimable());
    EXPECT_EQ(panel->getDaojishi()->getString(), "0:00:02") << "the battle's timer counts down";
    // Takes the clock past 19:00. The test never calls updateReward here, so the new slot and
    // strip come from the battle's own timer.
    testing_support::stepFrames(60 * 3);
    EXPECT_TRUE(panel->isClaimable()) << "the new slot opened at 19:00";
    EXPECT_EQ(panel->getCurrentSlot(), 6);
    EXPECT_EQ(strip(panel), expectedStrip(12, 12));
}

TEST_F(LingquLayerTest, ClosingInsideTheBattleClearsItsPointer) {
    restartAt(beijingTime(9, 15));
    GameLayer* battle = GameLayer::create();
    scene->addChild(battle);
    LingquLayer* panel = open(battle);
    ASSERT_NE(panel, nullptr);
    battle->setLingquLayer(panel);
    // Closing without a claim must clear the battle's pointer as well, or it would keep pointing
    // at a removed panel.
    panel->closeClick(nullptr);
    EXPECT_EQ(battle->getLingquLayer(), nullptr);
    EXPECT_TRUE(screen_test::nodesOf<LingquLayer>(battle).empty());
}

TEST_F(LingquLayerTest, WithoutNetworkTimeNothingIsClaimed) {
    restartAt(0);
    int coins = profile()->getScore();
    LingquLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    // A clock of zero is midnight UTC, which is 8:00 in Beijing. That hour still belongs to slot
    // 11, the one before 9:00, so a slot is current even though nothing may be claimed.
    EXPECT_EQ(panel->getCurrentSlot(), 11) << "the hour reads as 8";
    panel->payClick(nullptr);
    EXPECT_EQ(toastsUnder(panel), std::vector<std::string>{"只有在联网状态下才能领取金币！"});
    EXPECT_EQ(profile()->getHourRewardsIndex(), -1);
    EXPECT_EQ(profile()->getScore(), coins);
    // A refused claim leaves the panel open on its parent, with the toast on the panel itself.
    EXPECT_EQ(panel->getParent(), scene);
}

TEST_F(LingquLayerTest, IconClicksClaimOnlyTheFlashingSlot) {
    restartAt(beijingTime(16, 40));
    int coins = profile()->getScore();
    LingquLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    // At 16:40 slot 4 is the open one, so clicking slot 7 opens a tip with its amount and leaves
    // the coins alone.
    panel->ccbMenuClick(icon(panel, 7));
    std::vector<LingquTips*> tips = screen_test::nodesOf<LingquTips>(panel);
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0]->getJinbishu()->getString(), "250");
    EXPECT_EQ(profile()->getScore(), coins);
    tips[0]->closeClick(nullptr);
    EXPECT_TRUE(screen_test::nodesOf<LingquTips>(panel).empty());

    panel->ccbMenuClick(icon(panel, 4));
    EXPECT_EQ(profile()->getScore(), coins + 200);
    EXPECT_EQ(profile()->getHourRewardsIndex(), 4);
}

TEST_F(LingquLayerTest, AnIconsTipSaysWhetherItsSlotIsMissedClaimedReadyOrLater) {
    restartAt(beijingTime(16, 40));  // slot 4, claimable
    profile()->setHourRewardsIndex(1);
    LingquLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    // Captures the panel variable by reference, so after the variable is given the second panel
    // below, the same helper clicks that one's icons.
    auto tipOf = [&panel](int slot) {
        panel->ccbMenuClick(icon(panel, slot));
        std::vector<LingquTips*> tips = screen_test::nodesOf<LingquTips>(panel);
        std::string text = tips.size() == 1 && tips[0]->getState()
                               ? tips[0]->getState()->getString()
                               : "<no single tip>";
        // Closes the tip it opened, so that the next call finds exactly one again.
        for (LingquTips* tip : tips)
            tip->closeClick(nullptr);
        return text;
    };
    EXPECT_EQ(tipOf(0), "已错过") << "a grey slot passed unclaimed is not ready";
    EXPECT_EQ(tipOf(1), "已领取");
    // Slot 3 lies after the last claim but before the current slot 4, so its time has passed just
    // as slot 0's has. Of the past slots, the one equal to the stored index reads as claimed.
    EXPECT_EQ(tipOf(3), "已错过");
    EXPECT_EQ(tipOf(7), "20:00开放");
    panel->ccbMenuClick(icon(panel, 4));  // claims
    // The claim closed the first panel, so the claimed state has to be read from a new one.
    LingquLayer* again = open();
    ASSERT_NE(again, nullptr);
    panel = again;
    EXPECT_EQ(tipOf(4), "已领取");
}

TEST_F(LingquLayerTest, AfterTheDaysLastSlotTomorrowsFirstIsTheNextToOpen) {
    restartAt(beijingTime(5, 0));  // slot 11, the last of the reward day
    profile()->setHourRewardsIndex(RewardClock::kSlotCount - 1);
    LingquLayer* panel = open();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->isClaimable());
    // All 23 positions grey with none flashing; the first is then set to lit by hand, as the
    // helper can put lit positions only after the grey ones.
    std::vector<std::string> looks = expectedStrip(LingquLayer::kStripLength, -1);
    looks[0] = "liang";
    EXPECT_EQ(strip(panel), looks) << "one slot not grey: 9:00, the next to open";
    // From 5:00 to 9:00, when the next reward day begins.
    EXPECT_EQ(panel->getDaojishi()->getString(), "4:00:00");
    panel->ccbMenuClick(icon(panel, 0));
    std::vector<LingquTips*> tips = screen_test::nodesOf<LingquTips>(panel);
    ASSERT_EQ(tips.size(), 1u);
    ASSERT_NE(tips[0]->getState(), nullptr);
    EXPECT_EQ(tips[0]->getState()->getString(), "9:00开放") << "not missed: it opens next";
}

TEST_F(LingquLayerTest, TheFirstPanelEverIsReportedOnce) {
    restartAt(beijingTime(10));
    // Checked before opening, so that the flag seen afterwards must come from this panel.
    EXPECT_FALSE(profile()->isOnceEventSent(GameData::OnceEvent::Lingqu));
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(profile()->isOnceEventSent(GameData::OnceEvent::Lingqu));
}

}  // namespace
