// The settings panel: the gears of the battle and of the title open it, its switches
// keep the music and effect choices in the profile across a restart and silence the
// sound service at once, and the back key closes it before it does anything else.
#include "Ui/Screens/SettingsLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "App/Services/Sound.h"
#include "App/Services/TextFit.h"
#include "App/Services/Texts.h"
#include "App/Startup/TapTargets.h"
#include "OverScreens.h"
#include "Ui/Battle/ConfirmLayer.h"
#include "reef/ccb/SceneReader.h"
#include "reef/ui/MenuItemImage.h"

namespace {

/// The shown face of a switch: the button of `name` + "On" or + "Off" that is visible.
reef::MenuItemImage* shownFace(SettingsLayer* panel, bool music) {
    auto buttons = screen_test::nodesOf<reef::MenuItemImage>(panel);
    // In the file's order: music on, music off, effects on, effects off, close.
    EXPECT_EQ(buttons.size(), 5u);
    // `ASSERT_EQ` cannot be used in a function that returns a value, so the early return keeps the
    // indexing below inside the list.
    if (buttons.size() != 5)
        return nullptr;
    // Each switch is a pair of buttons, on face first: 0 and 1 for the music, 2 and 3 for the
    // effects.
    size_t first = music ? 0 : 2;
    EXPECT_NE(buttons[first]->isVisible(), buttons[first + 1]->isVisible()) << "one face shows";
    return buttons[first]->isVisible() ? buttons[first] : buttons[first + 1];
}

// Plays the settings panel through real taps and the back key, and reads the results from the
// profile, the sound service and the calls recorded by the audio backend. The sound service is
// shared by the whole process, so both its switches are turned on before and after each test;
// otherwise a muting test would silence the next one.
class SettingsPanelTest : public OverScreensTest {
protected:
    void SetUp() override {
        OverScreensTest::SetUp();
        sound()->setMusicOn(true);
        sound()->setEffectsOn(true);
    }
    void TearDown() override {
        sound()->setMusicOn(true);  // the service outlives the test
        sound()->setEffectsOn(true);
        OverScreensTest::TearDown();
    }

    static Sound* sound() { return Sound::Instance(); }
    static reef::NullAudioBackend& audio() {
        // Valid only while the engine runs on the null backend: with another one the cast gives
        // null and must not be dereferenced.
        return *dynamic_cast<reef::NullAudioBackend*>(
            reef::AudioEngine::getInstance()->getBackend());
    }

    /// A tap at the top right of the 1024 x 768 design, `fromRight` points from its edge.
    void tapTopRight(float fromRight) {
        // 112 from the edge is x = 912, the battle's gear; 44 is x = 980, the title's gear, though
        // in a battle the exit button sits there. The y of 728 fits only a design 768 high.
        screen_test::Finger().tap({1024 - fromRight, 768 - 40});
        testing_support::stepFrames(1);
    }

    /// Presses the shown face of a switch and lets the frame pass.
    void flip(SettingsLayer* panel, bool music) {
        // The face is looked up anew at each call, so a flip always reverses the current state and
        // two flips restore it.
        reef::MenuItemImage* face = shownFace(panel, music);
        ASSERT_NE(face, nullptr);
        screen_test::Finger().tap(screen_test::worldCentre(face));
        testing_support::stepFrames(1);
    }

    /// The profile read again from its file, as the next start of the game reads it.
    void restart() {
        // The battle goes first, while the profile it uses still exists. Then the shared profile
        // is dropped and the stores are closed, so that values held in memory cannot pass for
        // saved ones. A battle or panel pointer from before this call must be fetched again.
        leaveBattle();
        GameData::resetSharedGameData();
        folder->closeStores();
    }
};

TEST_F(SettingsPanelTest, TheBattlesGearOpensThePanelOnceAndTheBackKeyClosesItFirst) {
    enterQuietBattle();
    tapTopRight(112);
    SettingsLayer* panel = panelOver<SettingsLayer>(battle);
    ASSERT_NE(panel, nullptr) << "the gear opens the panel";
    tapTopRight(112);
    // `panelOver` stops at the first match, so a second panel shows only by counting the children.
    size_t panels = 0;
    for (reef::Node* child : battle->getChildren())
        panels += dynamic_cast<SettingsLayer*>(child) ? 1 : 0;
    EXPECT_EQ(panels, 1u) << "its shade takes the second tap";

    battle->keyBackClicked();
    testing_support::stepFrames(1);
    EXPECT_EQ(panelOver<SettingsLayer>(battle), nullptr) << "the back key closes it";
    EXPECT_EQ(battle->getConfirmLayer(), nullptr) << "and asks nothing about leaving";
    battle->keyBackClicked();
    EXPECT_NE(battle->getConfirmLayer(), nullptr) << "the next back key asks as before";
}

TEST_F(SettingsPanelTest, EscapeReachesThePanelThroughTheDispatcher) {
    enterQuietBattle();
    battle->setGameLayerSel(nullptr);
    ASSERT_NE(panelOver<SettingsLayer>(battle), nullptr);
    // One press through the dispatcher must close the panel and stop there, without also raising
    // the leave question.
    director->getTouchDispatcher()->dispatchBackKey();
    testing_support::stepFrames(1);
    EXPECT_EQ(panelOver<SettingsLayer>(battle), nullptr);
    EXPECT_EQ(battle->getConfirmLayer(), nullptr);
}

TEST_F(SettingsPanelTest, TheGearWaitsWhileTheLeaveQuestionIsOpen) {
    enterQuietBattle();
    battle->exitGameLayerSel(nullptr);
    ASSERT_NE(battle->getConfirmLayer(), nullptr);
    // The handler is called directly, so no shade can take the tap: the refusal has to come from
    // the handler itself.
    battle->setGameLayerSel(nullptr);
    EXPECT_EQ(panelOver<SettingsLayer>(battle), nullptr);
}

TEST_F(SettingsPanelTest, MutingSilencesTheSoundServiceAtOnceAndIsKeptAcrossARestart) {
    enterQuietBattle();
    // Something must be playing, or turning the music off would have nothing to stop.
    sound()->playMusic("music_ingame1.mp3");
    battle->setGameLayerSel(nullptr);
    SettingsLayer* panel = panelOver<SettingsLayer>(battle);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(profile()->isMusicOn()) << "a new profile has the music on";
    EXPECT_TRUE(profile()->isEffectsOn());

    audio().clearCalls();
    flip(panel, true);
    EXPECT_FALSE(profile()->isMusicOn());
    EXPECT_EQ(audio().count("stopMusic"), 1u);
    EXPECT_FALSE(reef::AudioEngine::getInstance()->isMusicPlaying());
    flip(panel, false);
    EXPECT_FALSE(profile()->isEffectsOn());
    EXPECT_EQ(audio().count("stopAllEffects"), 1u);

    // From here on the counts cover only what is asked for while both switches are off.
    audio().clearCalls();
    sound()->playMusic("music_boss.mp3");
    sound()->playEffect("audio_fire.mp3");
    battle->addCannonSize(nullptr);  // a button that clicks
    EXPECT_EQ(audio().count("playMusic"), 0u);
    EXPECT_EQ(audio().count("playEffect"), 0u);
    EXPECT_EQ(sound()->currentMusic(), "music_boss.mp3") << "remembered for later";

    restart();
    EXPECT_FALSE(profile()->isMusicOn()) << "kept in the profile";
    EXPECT_FALSE(profile()->isEffectsOn());

    enterQuietBattle();
    // The panel is opened afresh, so its faces come from the reloaded profile and not from the
    // presses made before the restart.
    battle->setGameLayerSel(nullptr);
    panel = panelOver<SettingsLayer>(battle);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(shownFace(panel, true), screen_test::nodesOf<reef::MenuItemImage>(panel)[1])
        << "the panel shows the kept choice: off";
    audio().clearCalls();
    flip(panel, true);
    // The next check searches for this name, so an empty one would prove nothing.
    ASSERT_FALSE(sound()->currentMusic().empty()) << "the battle's music, remembered";
    EXPECT_EQ(audio().count("playMusic", sound()->currentMusic()), 1u)
        << "turned on, the remembered music starts again";
    flip(panel, false);
    // Exactly one click since the calls were cleared: the music press came while the effects were
    // still off and stayed silent, whereas this press turns them on before it clicks.
    EXPECT_EQ(audio().count("playEffect", "audio_weaponchange.mp3"), 1u)
        << "the effects are heard again, this press included";
    // The second restart shows that switching back on is saved too, not just switching off.
    restart();
    EXPECT_TRUE(profile()->isMusicOn());
    EXPECT_TRUE(profile()->isEffectsOn());
}

TEST_F(SettingsPanelTest, TheTitlesGearOpensThePanelAndTheBackKeyClosesItBeforeAskingToQuit) {
    IntroLayer* title = enterTitle();
    ASSERT_NE(title, nullptr);

    tapTopRight(44);
    ASSERT_NE(panelOver<SettingsLayer>(title), nullptr) << "the title's gear opens the panel";
    // A single press closes the panel only; the question about quitting must not come up with it.
    title->keyBackClicked();
    testing_support::stepFrames(1);
    EXPECT_EQ(panelOver<SettingsLayer>(title), nullptr);
    EXPECT_EQ(title->getExitLayer(), nullptr) << "the back key only closed the panel";
}

// One case of the layout test: a language and a window size in pixels. The design height follows
// from the size, as the width is fixed at 1024: 2340 x 1080 gives about 473 points, 800 x 480
// gives 614.4.
struct Shape {
    const char* language;
    float width, height;
};

class SettingsPanelShapes : public SettingsPanelTest, public ::testing::WithParamInterface<Shape> {
protected:
    void TearDown() override {
        // The text filter and the language are static and would carry over into later tests, so
        // they are put back even when a check has failed.
        reef::SceneReader::setTextFilter(nullptr);
        Texts::selectLanguage("zh");
        SettingsPanelTest::TearDown();
    }
};

// At every phone and tablet shape, in both languages, with either face of the switches: the
// buttons lie inside the frame and over no other, and every text fits where it is shown.
TEST_P(SettingsPanelShapes, EveryButtonAndTextFits) {
    const Shape& shape = GetParam();
    Texts::selectLanguage(shape.language);
    // Set before the panel is made, because the filter works on texts as the scene file is read.
    reef::SceneReader::setTextFilter(&Texts::tr);
    director->setFrameSize({shape.width, shape.height});
    director->setDesignResolutionSize(1024, 0, reef::ResolutionPolicy::FixedWidth);
    reef::Size design = director->getWinSize();
    for (bool on : {true, false}) {
        // The choices go into the profile first, since a panel takes its faces from there when it
        // is made.
        profile()->setMusicOn(on);
        profile()->setEffectsOn(on);
        SettingsLayer* panel = SettingsLayer::createSettingsLayer();
        ASSERT_NE(panel, nullptr);
        scene->addChild(panel);
        testing_support::stepFrames(30);  // the opening animation ends
        // The panel has five buttons, but the hidden face of each switch must not be reachable,
        // which leaves three.
        EXPECT_EQ(TapTargets::reachable(scene).size(), 3u) << "two shown faces and the close";
        EXPECT_EQ(TextFit::shownLabels(panel).front()->getString(), Texts::tr("设置"))
            << "the panel speaks the player's language";
        // Each misfit is added as its own failure without ending the test, so one run lists them
        // all with language and design height.
        for (const std::string& misfit : TapTargets::misfitsIn(scene, design))
            ADD_FAILURE() << shape.language << " " << design.height << ": " << misfit;
        for (const std::string& misfit : TextFit::misfitsIn(panel))
            ADD_FAILURE() << shape.language << " " << design.height << ": " << misfit;
        // Left in place, this panel would still be in the scene when the next turn counts and
        // measures the buttons.
        panel->removeFromParentAndCleanup(true);
    }
}

// The lambda is called on the spot and crosses 2 languages with 7 frames, which makes 14 cases.
INSTANTIATE_TEST_SUITE_P(LanguagesAndShapes, SettingsPanelShapes, ::testing::ValuesIn([] {
                             std::vector<Shape> shapes;
                             const std::pair<float, float> frames[] = {
                                 {1024, 768},  {1280, 800},  {1024, 576}, {2340, 1080},
                                 {2400, 1080}, {2560, 1080}, {800, 480}};
                             for (const char* language : {"zh", "en"}) {
                                 for (auto [width, height] : frames)
                                     shapes.push_back({language, width, height});
                             }
                             return shapes;
                         }()),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             // GoogleTest wants unique names of letters, digits and underscores.
                             // The casts to int drop the decimal point that `std::to_string` would
                             // write for a float, giving names such as zh_1024x768.
                             return std::string(shape.param.language) + "_" +
                                    std::to_string(static_cast<int>(shape.param.width)) + "x" +
                                    std::to_string(static_cast<int>(shape.param.height));
                         });

}  // namespace
