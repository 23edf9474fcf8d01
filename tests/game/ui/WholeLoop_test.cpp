// The whole game loop from a fresh profile, played by script on the real
// screens: the title, the daily check-in, stage one and its two missions (test
// tables ask one fish each), the stage reward, stage two, a cannon unlock, back
// to the title and out through the back key and the exit dialog; then a second
// run that finds the progress kept.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "FrontEndTest.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Screens/DayCheckLayer.h"
#include "Ui/Screens/ExitLayer.h"
#include "Ui/Screens/IntroLayer.h"
#include "Ui/Screens/StageLayer.h"
#include "Ui/Screens/UnlockLayer.h"
#include "Ui/Toolkit/CommonMenu.h"
#include "reef/io/FileUtils.h"
#include "reef/ui/TableViewCell.h"

namespace {

using front_end_test::beijingTime;
using front_end_test::lookOf;

/// The shipped "stage.csv" with every mission asking for one fish.
std::string stageTableWithOneFishMissions() {
    std::ifstream shipped(FISHING_BINARY_DIR "/assets/config/stage.csv");
    std::stringstream out;
    std::string line;
    std::vector<std::string> header;
    bool first = true;
    while (std::getline(shipped, line)) {
        std::vector<std::string> cells;
        std::stringstream row(line);
        for (std::string cell; std::getline(row, cell, ',');)
            cells.push_back(cell);
        if (first) {
            header = cells;
            first = false;
        } else {
            for (size_t i = 0; i < cells.size() && i < header.size(); ++i) {
                if (header[i] == "quest1num" || header[i] == "quest2num")
                    cells[i] = "1";
            }
        }
        for (size_t i = 0; i < cells.size(); ++i)
            out << (i ? "," : "") << cells[i];
        out << "\n";
    }
    return out.str();
}

class WholeLoop : public front_end_test::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        folder->writeFile("stage.csv", stageTableWithOneFishMissions());
        reef::FileUtils* files = reef::FileUtils::getInstance();
        std::vector<std::string> paths = files->getSearchPaths();
        paths.insert(paths.begin(), folder->path());
        files->setSearchPaths(paths);
        Table::resetSharedTable();
        Table::getSharedTable()->loadGameTables();
        restartAt(beijingTime(10));
    }

    template <typename T>
    T* find() {
        std::vector<T*> found = screen_test::nodesOf<T>(director->getRunningScene());
        return found.empty() ? nullptr : found.front();
    }
    /// Lets a scene change (0.3 s fade) finish.
    static void settle() { testing_support::stepFrames(40); }
};

TEST_F(WholeLoop, FromTheTitleThroughTwoStagesAndOutAndBackAgain) {
    // The title offers the check-in; claim it.
    director->replaceScene(IntroLayer::scene());
    settle();
    IntroLayer* title = find<IntroLayer>();
    ASSERT_NE(title, nullptr);
    int coins = profile()->getScore();
    DayCheckLayer* checkIn = find<DayCheckLayer>();
    ASSERT_NE(checkIn, nullptr);
    checkIn->rewardClick(nullptr);
    EXPECT_EQ(profile()->getScore(), coins + 100);

    // Enter stage 1.
    title->onFastStart(nullptr);
    settle();
    tapOn(dynamic_cast<CommonMenu*>(title->getTableView()->cellAtIndex(0)->getChildByTag(1))
              ->getButton());
    settle();
    GameLayer* battle = find<GameLayer>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getStageNumber(), 1);

    // Both missions, one fish each, then the reward tip.
    settle();
    battle->updateMission(battle->getStageInfo().quest1Fish);
    battle->updateMission(battle->getStageInfo().quest2Fish);
    EXPECT_EQ(profile()->getQuest1Number(), 1);
    EXPECT_EQ(profile()->getQuest2Number(), 1);
    auto* rewardTip = dynamic_cast<CcbMenuFather*>(battle->getMission1Node()->getChildByTag(1));
    ASSERT_NE(rewardTip, nullptr) << "the reward tip offers the stage reward";
    coins = profile()->getScore();
    battle->ccbMenuClick(rewardTip);
    StageLayer* result = find<StageLayer>();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(profile()->getScore(), coins + 100);
    EXPECT_EQ(profile()->getCurretStageId(), 2);

    // Straight on to stage 2 and unlock the second cannon.
    result->nextClick(nullptr);
    settle();
    battle = find<GameLayer>();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->getStageNumber(), 2);
    battle->unlockClick(nullptr);
    UnlockLayer* unlock = find<UnlockLayer>();
    ASSERT_NE(unlock, nullptr);
    coins = profile()->getScore();
    int cost = profile()->getCannonInfos()[1].unlock_cost;
    ASSERT_GE(coins, cost);
    unlock->tableCellTouched(unlock->getTableView(), unlock->getTableView()->cellAtIndex(0));
    EXPECT_EQ(profile()->getCannonInfoIndex(), 1);
    testing_support::stepFrames(90);
    unlock->closeClick(nullptr);
    EXPECT_EQ(find<UnlockLayer>(), nullptr);

    // Back to the title, and out by the back key and the exit dialog.
    battle->exitGameLayerSelect(0);
    settle();
    title = find<IntroLayer>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(find<DayCheckLayer>(), nullptr) << "today's check-in is taken";
    EXPECT_EQ(title->getSelectedStage(), 2);
    title->keyBackClicked();
    ASSERT_NE(title->getExitLayer(), nullptr);
    title->getExitLayer()->confirmClick(nullptr);
    EXPECT_TRUE(director->hasEnded());
    int coinsAtExit = profile()->getScore();

    // The next run finds everything kept.
    director->reset();
    GameData* again = restartAt(beijingTime(11));
    EXPECT_EQ(again->getCurretStageId(), 2);
    EXPECT_EQ(again->getCannonInfoIndex(), 1);
    EXPECT_EQ(again->getQuest1Number(), 0);
    EXPECT_TRUE(again->isGetCheckReward());
    EXPECT_EQ(again->getScore(), coinsAtExit);
    director->runWithScene(IntroLayer::scene());
    settle();
    title = find<IntroLayer>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getSelectedStage(), 2);
    EXPECT_EQ(
        lookOf(dynamic_cast<CommonMenu*>(title->getTableView()->cellAtIndex(0)->getChildByTag(1))
                   ->getTimelinePlayer()),
        "tongguan_nomal");
}

}  // namespace
