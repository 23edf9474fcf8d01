/*
 * Drives the title screen through its stage cards, back key, check-in offer, unlock panel and
 * clock, and reads the results from the nodes shown, the profile and the log. A test first sets up
 * the profile, clock or search paths, then opens the title, because the screen takes its state
 * from them when it is built. Stage cards can be touched in two ways: a real tap is reported by
 * both the card's button and the table, while a direct table call gives a single report. That
 * difference decides whether one touch selects a card or also enters its stage. A battle counts as
 * starting when the running scene is a fade transition.
 */
#include "Ui/Screens/IntroLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Services/Texts.h"
#include "FrontEndTest.h"
#include "Ui/Screens/DayCheckLayer.h"
#include "Ui/Screens/ExitLayer.h"
#include "Ui/Screens/UnlockLayer.h"
#include "Ui/Toolkit/CommonMenu.h"
#include "reef/io/FileUtils.h"
#include "reef/scene/TransitionFade.h"
#include "reef/ui/TableViewCell.h"

namespace {

using front_end_test::lookOf;
using front_end_test::shownNumber;
using front_end_test::toastsUnder;

// Each open() puts up a new title in a new scene, so a test that changes the profile opens again
// to see the effect, and takes what it needs from the earlier title first.
class IntroLayerTest : public front_end_test::FrontEndTest {
protected:
    /// The title screen as the launch and the battle show it.
    IntroLayer* open() {
        director->replaceScene(IntroLayer::scene());
        // The frames let the director take up the new scene before the running scene is searched
        // for the title.
        testing_support::stepFrames(2);
        auto layers = screen_test::nodesOf<IntroLayer>(director->getRunningScene());
        return layers.empty() ? nullptr : layers.front();
    }
    /// The title screen with its stage list slid in.
    IntroLayer* openWithList() {
        IntroLayer* title = open();
        if (title) {
            title->onFastStart(nullptr);
            // Half a second at 60 frames a second, for the list to slide in before a card is
            // tapped.
            testing_support::stepFrames(30);
        }
        return title;
    }
    // Stages count from 1 and table cells from 0, so stage 5 is cell 4. A card scrolled out of
    // sight has no cell and gives null, which look() turns into "(no card)".
    static CommonMenu* card(IntroLayer* title, int stage) {
        reef::TableViewCell* cell = title->getTableView()->cellAtIndex(stage - 1);
        return cell ? dynamic_cast<CommonMenu*>(cell->getChildByTag(1)) : nullptr;
    }
    static std::string look(IntroLayer* title, int stage) {
        CommonMenu* menu = card(title, stage);
        return menu ? lookOf(menu->getTimelinePlayer()) : "(no card)";
    }
    /// One tap on a card: both the card's button and the table report it.
    static void tapCard(IntroLayer* title, int stage) { tapOn(card(title, stage)->getButton()); }
    /// A tap that reaches the screen through the table only.
    static void touchCell(IntroLayer* title, int stage) {
        // Calls the table's handler directly, bypassing the card's button, so the title gets one
        // report instead of two.
        title->tableCellTouched(title->getTableView(),
                                title->getTableView()->cellAtIndex(stage - 1));
    }
    // Entering a stage replaces the title's scene through a fade, so the transition itself is the
    // running scene at first. Callers step one frame before asking.
    bool battleStarting() const {
        return dynamic_cast<reef::TransitionFade*>(director->getRunningScene()) != nullptr;
    }
};

TEST_F(IntroLayerTest, LoadingCountsTheStagesAndShowsTheProfile) {
    userIdAnswer = "player-7";
    IntroLayer* title = open();
    ASSERT_NE(title, nullptr);
    int rows = 0;
    // Counts the table's rows independently of the title: keys run from "1" upwards and the first
    // row without an icon ends the list, leaving rows at the number of the last stage found.
    while (!Table::getSharedTable()
                ->readString("stage.csv", std::to_string(rows + 1), "stage_icon")
                .empty())
        ++rows;
    EXPECT_GE(rows, 10);
    EXPECT_EQ(title->getStageCount(), rows);
    EXPECT_EQ(profile()->getStageCount(), rows);
    EXPECT_EQ(title->getUserId()->getString(), "用户ID: player-7");
    EXPECT_EQ(IntroLayer::shownUserId(), "player-7");
    EXPECT_FALSE(title->getTitle()->getString().empty());
    auto* audio =
        dynamic_cast<reef::NullAudioBackend*>(reef::AudioEngine::getInstance()->getBackend());
    // The null backend keeps a record of the calls it gets, which lets the test ask for the title
    // music without playing a sound.
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->count("playMusic", "music_start.mp3"), 1u);
}

TEST_F(IntroLayerTest, AnEmptyUserIdShowsTheCaptionAlone) {
    userIdAnswer = "";
    IntroLayer* title = open();
    ASSERT_NE(title, nullptr);
    // The space after the colon goes with the ID, so an empty ID leaves no trailing space.
    EXPECT_EQ(title->getUserId()->getString(), "用户ID:");
}

TEST_F(IntroLayerTest, AFreshProfileSelectsCardOneAndLocksTheRest) {
    IntroLayer* title = open();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getSelectedStage(), 1);
    EXPECT_EQ(look(title, 1), "select");
    EXPECT_EQ(look(title, 2), "lock");
    EXPECT_EQ(look(title, 3), "lock");
    EXPECT_EQ(shownNumber(card(title, 1)), "100");
    EXPECT_EQ(shownNumber(card(title, 2)), "") << "locked cards show no number";
}

TEST_F(IntroLayerTest, CardsCountFromOneHundredInTens) {
    reachStage(5);
    IntroLayer* title = open();
    ASSERT_NE(title, nullptr);
    // The list is centred on card 5, so card 1 is out of sight: the fresh profile shows its 100.
    EXPECT_EQ(shownNumber(card(title, 4)), "130");
    // The number is 100 plus 10 for each stage before it: stage 5 gives 100 + 4 x 10 = 140.
    EXPECT_EQ(shownNumber(card(title, 5)), "140");
}

TEST_F(IntroLayerTest, ALockedCardToastsOncePerReportAndKeepsTheSelection) {
    IntroLayer* title = openWithList();
    ASSERT_NE(title, nullptr);
    // The sound count keeps running from the start of the test, so the tap is judged by the
    // difference from this value.
    size_t soundsBefore = buttonSounds();
    tapCard(title, 3);
    std::vector<std::string> toasts = toastsUnder(title);
    ASSERT_EQ(toasts.size(), 2u) << "the card's button and the table both report the tap";
    EXPECT_EQ(toasts[0], "关卡尚未解锁！");
    EXPECT_EQ(toasts[1], "关卡尚未解锁！");
    EXPECT_EQ(buttonSounds() - soundsBefore, 2u);
    EXPECT_EQ(title->getSelectedStage(), 1);
    EXPECT_FALSE(battleStarting());
}

TEST_F(IntroLayerTest, TappingTheSelectedCardEntersItsStageOnce) {
    testing_support::LogCapture log;
    IntroLayer* title = openWithList();
    ASSERT_NE(title, nullptr);
    // The tap is reported twice here too, and stage 1 is already selected, so both reports ask for
    // the battle. The single "umKaishi" in the log shows that the second one starts nothing.
    tapCard(title, 1);
    testing_support::stepFrames(1);
    EXPECT_TRUE(battleStarting());
    EXPECT_EQ(log.count("umKaishi"), 1u);
    EXPECT_TRUE(profile()->isOnceEventSent(GameData::OnceEvent::Kaishi));
}

// A battle that cannot be built (its scene file lacks what it needs) keeps the title, which
// still enters the stage once the battle can be built.
TEST_F(IntroLayerTest, ABattleThatCannotBeBuiltKeepsTheTitle) {
    IntroLayer* title = openWithList();
    ASSERT_NE(title, nullptr);
    auto* files = reef::FileUtils::getInstance();
    std::vector<std::string> paths = files->getSearchPaths();
    std::vector<std::string> lacking = paths;
    // The first search path that has a file wins, so the fixture's scene file hides the regular
    // one while other files are still found further down the list.
    lacking.insert(lacking.begin(), "fixtures/scenes/game_ui/battle_lacking_members");
    files->setSearchPaths(lacking);
    testing_support::LogCapture log;
    tapCard(title, 1);
    testing_support::stepFrames(1);
    // Restored before the checks, so the second tap below finds the regular scene file and the
    // same title can enter the stage.
    files->setSearchPaths(paths);
    EXPECT_FALSE(battleStarting());
    EXPECT_GT(log.count("stage 1: no battle to enter; the title stays"), 0u);  // each report
    EXPECT_EQ(screen_test::nodesOf<IntroLayer>(director->getRunningScene()).front(), title);
    tapCard(title, 1);
    testing_support::stepFrames(1);
    EXPECT_TRUE(battleStarting());
}

TEST_F(IntroLayerTest, OneTapOnAnotherUnlockedCardSelectsThenEnters) {
    reachStage(3);
    IntroLayer* title = openWithList();
    ASSERT_NE(title, nullptr);
    // Stage 3 is selected on opening. The button's or the table's report, whichever comes first,
    // moves the selection to 2, and the other then finds stage 2 already selected and enters it.
    tapCard(title, 2);
    EXPECT_EQ(title->getSelectedStage(), 2);
    testing_support::stepFrames(1);
    EXPECT_TRUE(battleStarting()) << "the second report of the same tap enters the stage";
}

TEST_F(IntroLayerTest, WithOneReportPerTapTheFirstTapSelectsAndTheSecondEnters) {
    reachStage(3);
    IntroLayer* title = open();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getSelectedStage(), 3);
    EXPECT_EQ(look(title, 3), "select");
    // The "tongguan_" looks belong to stages already passed. With stage 3 reached, stage 1 is
    // passed and stage 3 is not, so they change between different pairs of looks as the selection
    // moves.
    EXPECT_EQ(look(title, 1), "tongguan_nomal");

    touchCell(title, 1);
    EXPECT_EQ(title->getSelectedStage(), 1);
    EXPECT_EQ(look(title, 3), "nomal");
    EXPECT_EQ(look(title, 1), "tongguan_select");
    testing_support::stepFrames(1);
    EXPECT_FALSE(battleStarting());

    touchCell(title, 1);
    testing_support::stepFrames(1);
    EXPECT_TRUE(battleStarting());
}

TEST_F(IntroLayerTest, EnglishCaptionsStayOnTheirPlatesAndClearOfTheTick) {
    Texts::selectLanguage("en");
    reachStage(9);  // cards 7 to 10 in sight, "7 Volcano Trench" among the cleared
    IntroLayer* title = open();
    ASSERT_NE(title, nullptr);
    int checked = 0;
    for (int stage = 1; stage <= title->getStageCount(); ++stage) {
        CommonMenu* menu = card(title, stage);
        reef::Node* face = menu ? menu->getChildByTag(0) : nullptr;
        auto* caption = face ? dynamic_cast<reef::LabelTTF*>(face->getChildByTag(2)) : nullptr;
        // Cards out of sight, and cards without a caption label, are passed over. The count below
        // makes sure that the loop did not skip everything.
        if (!caption)
            continue;
        ++checked;
        // The width as drawn on the card: a long caption may be scaled down, so its content size
        // alone would be too large.
        float drawn = caption->getContentSize().width * caption->getScaleX();
        // Stage 9 is the one reached, so the stages before it are passed and carry the tick, which
        // leaves less room for the caption.
        bool cleared = stage < 9;
        EXPECT_LE(drawn, cleared ? 104.5f : 150.5f) << caption->getString();
        if (cleared) {  // the tick stands at x 164 of the card, the plate's right end
            EXPECT_LE(caption->getPositionX() + drawn / 2, 148.f) << caption->getString();
        }
    }
    EXPECT_GE(checked, 3);
    // The chosen language outlives this test, and others compare Chinese texts.
    Texts::selectLanguage("zh");
}

TEST_F(IntroLayerTest, AllStagesFinishedShowTheLastCardAsFinished) {
    IntroLayer* counted = open();
    ASSERT_NE(counted, nullptr);
    int last = counted->getStageCount();
    reachStage(last);
    // Reaching the last stage does not mark it as passed, since no later stage can be reached to
    // show it. This flag does, which turns its look from "select" to "tongguan_select".
    profile()->setFinishStage(true);

    IntroLayer* title = open();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getSelectedStage(), last);
    EXPECT_EQ(look(title, last), "tongguan_select");
    touchCell(title, last - 1);
    EXPECT_EQ(look(title, last), "tongguan_nomal");
    EXPECT_EQ(look(title, last - 1), "tongguan_select");
}

TEST_F(IntroLayerTest, BackKeyClosesTheListThenAsksThenWaits) {
    IntroLayer* title = openWithList();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->isStageListOpen());

    // Each press does one step: the first closes the list and opens no dialog, the second opens
    // the exit dialog, and the third leaves that same dialog up without adding another.
    title->keyBackClicked();
    EXPECT_FALSE(title->isStageListOpen());
    EXPECT_EQ(lookOf(title->getTimelinePlayer()), "stageOut");
    EXPECT_EQ(title->getExitLayer(), nullptr);

    title->keyBackClicked();
    ExitLayer* dialog = title->getExitLayer();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), title);

    title->keyBackClicked();
    EXPECT_EQ(title->getExitLayer(), dialog);
    EXPECT_EQ(screen_test::nodesOf<ExitLayer>(title).size(), 1u);
}

TEST_F(IntroLayerTest, TheCheckInIsOfferedOnlyWithNetworkTimeAndAnOpenReward) {
    // Zero stands for a clock that never got the network time, and the offer depends on that time.
    restartAt(0);
    EXPECT_TRUE(screen_test::nodesOf<DayCheckLayer>(open()).empty()) << "no network time";

    restartAt(front_end_test::beijingTime(10));
    IntroLayer* title = open();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(screen_test::nodesOf<DayCheckLayer>(title).size(), 1u);

    profile()->setGetCheckReward(true);
    EXPECT_TRUE(screen_test::nodesOf<DayCheckLayer>(open()).empty()) << "today's reward taken";
}

TEST_F(IntroLayerTest, TheUnlockButtonOpensThePanelWithoutABattle) {
    IntroLayer* title = open();
    ASSERT_NE(title, nullptr);
    title->unlockClick(nullptr);
    EXPECT_EQ(screen_test::nodesOf<UnlockLayer>(title).size(), 1u);
}

TEST_F(IntroLayerTest, TheTitleClockTicksOnceASecond) {
    restartAt(front_end_test::beijingTime(10));
    int64_t start = profile()->getNetTime();
    ASSERT_NE(open(), nullptr);
    // 180 frames at 60 a second are three seconds. The tolerance of one covers a tick that falls
    // just inside or outside the span.
    testing_support::stepFrames(60 * 3);
    EXPECT_NEAR(static_cast<double>(profile()->getNetTime() - start), 3, 1);
}

TEST_F(IntroLayerTest, WithoutItsSceneFileTheTitleStillRunsTheClockAndAsksForTheUserId) {
    restartAt(front_end_test::beijingTime(10));
    int64_t start = profile()->getNetTime();
    userIdAnswer = "no-file-user";
    // Set after the restart and before open(): the tables under "config" stay readable, so the
    // stage count still works, but no screen can be built from a file.
    reef::FileUtils::getInstance()->setSearchPaths({"config"});  // no scene files
    testing_support::LogCapture log;
    IntroLayer* title = open();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(
        log.contains("IntroLayer.ccbi gives no title screen; running the title without it"));
    EXPECT_EQ(IntroLayer::shownUserId(), "no-file-user");
    EXPECT_EQ(title->getStageCount(), profile()->getStageCount());
    // Five frames beyond two seconds, so that the second tick has surely come.
    testing_support::stepFrames(60 * 2 + 5);
    EXPECT_GE(profile()->getNetTime() - start, 2);
    title->keyBackClicked();
    EXPECT_EQ(title->getExitLayer(), nullptr) << "no dialog file either; nothing breaks";
}

}  // namespace
