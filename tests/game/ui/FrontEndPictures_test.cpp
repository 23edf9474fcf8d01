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
#include "Ui/Toolkit/CommonMenu.h"
#include "reef/scene/LayerColor.h"

namespace {

using testing_support::PngImage;
using testing_support::Rgba;

// The backdrop's highest channel is 160, so bare sea never counts as bright, and at full strength
// it does not count as dimmed.
const Rgba kSea{40, 160, 120, 255};

bool isBright(Rgba p) {
    return p.r > 200 || p.g > 200 || p.b > 200;
}
// All three channels must fall below two thirds of the sea's: in whole numbers, red under 26,
// green under 106 and blue under 80.
bool isDimmed(Rgba p) {
    return p.r < kSea.r * 2 / 3 && p.g < kSea.g * 2 / 3 && p.b < kSea.b * 2 / 3;
}

class FrontEndPictures : public front_end_test::FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // The host handler reads this string at each call, so setting it after the base SetUp
        // still works, provided it precedes the first reading of the profile. The value is 14:20
        // on day 20000, or 1728022800 seconds.
        netTimeAnswer = std::to_string(front_end_test::beijingTime(14, 20));
        // Added before the battle so that it lies beneath it and gives isDimmed a known colour to
        // compare with.
        scene->addChild(reef::LayerColor::create({kSea.r, kSea.g, kSea.b, 255}));
        battle = GameLayer::create();
        scene->addChild(battle);
        battle->getStageInfo() = StageInfo::load("1", director->getWinSize());
        setCoins(2500);
    }
    GameLayer* battle = nullptr;
};

struct PanelCase {
    // Serves as both the picture's name and the test's suffix, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    // Returns the panel unattached; the test checks it for null and then adds it to the battle.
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
    // The corner lies outside the panel, so it shows the shaded screen and also serves as the
    // reference that the face must differ from.
    const Rgba corner = image.atPoint(4, 4);
    EXPECT_TRUE(isDimmed(corner)) << "the modal shade covers the screen: " << int(corner.r) << ","
                                  << int(corner.g) << "," << int(corner.b);
    const int w = image.width();
    const int h = image.height();
    EXPECT_FALSE(testing_support::near(image.atPoint(w / 2.0f, h / 2.0f), corner, 30))
        << "the panel's face";
    // Searches the middle half of the picture in each direction. The dimmed sea cannot add to the
    // count, as its channels stay far below 200.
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
                      // The index has to be stored before the panel is created; this is all that
                      // sets the case apart from the plain "lingqu" one.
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
    // Replaces the 14:20 of SetUp with an unknown time and drops the loaded profile, so it must
    // run before the title scene is built.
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
    // Calls the handler directly instead of tapping; the 40 frames that follow give the list time
    // to appear.
    title->onFastStart(nullptr);
    testing_support::stepFrames(40);
    PngImage image = render("stage_list");
    ASSERT_FALSE(image.empty());
    reef::Point first = screen_test::worldCentre(title->getTableView()->cellAtIndex(0));
    // World y grows upwards while count takes rows from the top, hence the subtraction. In a
    // picture 768 high, a card centred at y 300 gives rows 358 to 578, which is 110 either side of
    // row 468.
    EXPECT_GT(image.count(static_cast<int>(first.x) - 80,
                          image.height() - static_cast<int>(first.y) - 110, 160, 220, isBright),
              1000)
        << "the first card's frame, caption and number";
}

/// The box of `node` in world points.
reef::Rect worldBoxOf(const reef::Node* node) {
    const reef::Size& size = node->getContentSize();
    // Converting two opposite corners takes in the scale and offset of the ancestors. The result
    // is a true box only while nothing in the chain is rotated or mirrored.
    reef::Point low = node->convertToWorldSpace({0, 0});
    reef::Point high = node->convertToWorldSpace({size.width, size.height});
    return {low, {high.x - low.x, high.y - low.y}};
}

/// The padlock's gold body or its grey shackle; the card's glass and band are blue.
bool isPadlock(Rgba p) {
    bool gold = p.r > 200 && p.g > 130 && p.b < 90;
    // The limit on blue minus red keeps the card's blues out: (120, 140, 170) differs by 50 and
    // passes, (120, 140, 190) differs by 70 and does not. White passes too, another reason to hide
    // the digits before the scan.
    bool grey = p.r > 110 && p.g > 120 && p.b > 130 && p.b - p.r < 60;
    return gold || grey;
}

// A padlock once hung at the right end of a cannon card's power band, where two-digit powers
// ("10", "25") ran into it.
TEST_F(FrontEndPictures, TheCannonCardsPadlockStaysClearOfItsPower) {
    reef::Node* panel = UnlockLayer::createUnlockLayer(nullptr);
    ASSERT_NE(panel, nullptr);
    battle->addChild(panel);
    testing_support::stepFrames(40);
    std::vector<reef::Rect> powers;
    for (CommonMenu* card : screen_test::nodesOf<CommonMenu>(panel)) {
        // The next cannon, ready to buy, has no padlock (and a gold rim).
        if (front_end_test::lookOf(card->getTimelinePlayer()) == "zhunbeimai")
            continue;
        reef::Node* holder = card->getChildByTag(2);  // the power's number
        if (!holder || holder->getChildren().empty())
            continue;
        reef::Node* number = holder->getChildren().front();
        powers.push_back(worldBoxOf(number));
        number->setVisible(false);  // the padlock's gold is not mistaken for the digits'
    }
    // Checked before rendering so that a panel without numbers fails here rather than giving the
    // scan nothing to look at.
    ASSERT_GE(powers.size(), 2u);
    PngImage image = render("unlock_padlocks");
    ASSERT_FALSE(image.empty());
    constexpr float kClear = 6;  // points kept between a power and its padlock
    int checked = 0;
    for (const reef::Rect& power : powers) {
        if (power.getMinX() < kClear || power.getMaxX() + kClear >= image.width())
            continue;  // a card scrolled partly out of the panel
        ++checked;
        int padlock = 0;
        // Walks the box grown by 6 points on each side, one point at a time; a number of 20 by 30
        // points gives 33 columns and 43 rows. A single padlock pixel fails the card.
        for (float y = power.getMinY() - kClear; y <= power.getMaxY() + kClear; ++y) {
            for (float x = power.getMinX() - kClear; x <= power.getMaxX() + kClear; ++x)
                padlock += isPadlock(image.atPoint(x, y));
        }
        EXPECT_EQ(padlock, 0) << "a padlock touches the power at " << power.getMidX() << ","
                              << power.getMidY();
    }
    // Skipped cards do not count, so the test cannot pass by leaving out nearly all of them.
    EXPECT_GE(checked, 2);
}

}  // namespace
