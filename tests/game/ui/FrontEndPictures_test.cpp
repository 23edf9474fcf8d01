// The title screen and the panels as the player sees them: drawn offscreen and
// read back. Each panel dims the screen beneath and shows its face, texts and
// buttons in the middle.
#include <gtest/gtest.h>

#include <functional>

#include "Data/StageInfo.h"
#include "FrontEndTest.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Screens/DayCheckLayer.h"
#include "Ui/Screens/EmptyLayer.h"
#include "Ui/Screens/IntroLayer.h"
#include "Ui/Screens/LingquLayer.h"
#include "Ui/Screens/MissionLayer.h"
#include "Ui/Screens/StageLayer.h"
#include "Ui/Screens/UnlockLayer.h"
#include "reef/scene/LayerColor.h"

namespace {

using testing_support::PngImage;
using testing_support::Rgba;

const Rgba kSea{40, 160, 120, 255};

bool isBright(Rgba p) {
    return p.r > 200 || p.g > 200 || p.b > 200;
}
bool isDimmed(Rgba p) {
    return p.r < kSea.r * 2 / 3 && p.g < kSea.g * 2 / 3 && p.b < kSea.b * 2 / 3;
}

class FrontEndPictures : public front_end_test::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        netTimeAnswer = std::to_string(front_end_test::beijingTime(14, 20));
        scene->addChild(reef::LayerColor::create({kSea.r, kSea.g, kSea.b, 255}));
        battle = GameLayer::create();
        scene->addChild(battle);
        battle->getStageInfo() = StageInfo::load("1", director->getWinSize());
        setCoins(2500);
    }
    GameLayer* battle = nullptr;
};

struct PanelCase {
    const char* name;
    std::function<reef::Node*(GameLayer*)> open;
};

class PanelPictures : public FrontEndPictures, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelPictures, DimsTheScreenAndShowsItsFace) {
    reef::Node* panel = GetParam().open(battle);
    ASSERT_NE(panel, nullptr);
    battle->addChild(panel);
    testing_support::stepFrames(40);

    PngImage image = render(GetParam().name);
    ASSERT_FALSE(image.empty());
    const Rgba corner = image.atPoint(4, 4);
    EXPECT_TRUE(isDimmed(corner)) << "the modal shade covers the screen: " << int(corner.r) << ","
                                  << int(corner.g) << "," << int(corner.b);
    const int w = image.width();
    const int h = image.height();
    EXPECT_FALSE(testing_support::near(image.atPoint(w / 2.0f, h / 2.0f), corner, 30))
        << "the panel's face";
    EXPECT_GT(image.count(w / 4, h / 4, w / 2, h / 2, isBright), 800) << "texts and buttons";
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelPictures,
    ::testing::Values(
        PanelCase{"stage",
                  [](GameLayer*) -> reef::Node* { return StageLayer::createStageLayer(); }},
        PanelCase{"mission",
                  [](GameLayer* battle) -> reef::Node* {
                      return MissionLayer::createMissionLayer(battle, false);
                  }},
        PanelCase{
            "unlock",
            [](GameLayer*) -> reef::Node* { return UnlockLayer::createUnlockLayer(nullptr); }},
        PanelCase{"lingqu",
                  [](GameLayer*) -> reef::Node* { return LingquLayer::createLingquLayer(); }},
        PanelCase{"lingqu_countdown",
                  [](GameLayer*) -> reef::Node* {
                      GameData* data = GameData::getSharedGameData();
                      data->setHourRewardsIndex(data->getCurrentHourSlot());
                      return LingquLayer::createLingquLayer();
                  }},
        PanelCase{
            "daycheck",
            [](GameLayer*) -> reef::Node* { return DayCheckLayer::createDayCheckLayer(2, false); }},
        PanelCase{"empty",
                  [](GameLayer*) -> reef::Node* { return EmptyLayer::createEmptyLayer(); }}),
    [](const ::testing::TestParamInfo<PanelCase>& param) { return std::string(param.param.name); });

TEST_F(FrontEndPictures, TitleScreenShowsItsLogoButtonsAndUserId) {
    userIdAnswer = "u1001";
    restartAt(0);  // no check-in panel over the title
    director->replaceScene(IntroLayer::scene());
    testing_support::stepFrames(10);
    PngImage image = render("title");
    ASSERT_FALSE(image.empty());
    const int w = image.width();
    EXPECT_GT(image.count(w / 4, 0, w / 2, image.height() / 2, isBright), 5000) << "the logo";
    EXPECT_GT(image.count(20, 20, 280, 40, isBright), 200) << "the user id";
}

TEST_F(FrontEndPictures, StageListShowsTheCards) {
    restartAt(0);  // no check-in panel over the list
    director->replaceScene(IntroLayer::scene());
    testing_support::stepFrames(2);
    IntroLayer* title = screen_test::nodesOf<IntroLayer>(director->getRunningScene()).front();
    title->onFastStart(nullptr);
    testing_support::stepFrames(40);
    PngImage image = render("stage_list");
    ASSERT_FALSE(image.empty());
    reef::Point first = screen_test::worldCentre(title->getTableView()->cellAtIndex(0));
    EXPECT_GT(image.count(static_cast<int>(first.x) - 80,
                          image.height() - static_cast<int>(first.y) - 110, 160, 220, isBright),
              1000)
        << "the first card's frame, caption and number";
}

}  // namespace
