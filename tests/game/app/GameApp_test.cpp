/*
 * Launches the real game against a scratch data folder, a recording audio backend and a stubbed
 * Java bridge, then checks what the launch leaves in the shared singletons. The tables, profile,
 * sound service, director and scene filters live longer than one test, so the fixture resets or
 * replaces much of that state on both sides. Tests that need special settings or a language set
 * them before launch(), since start-up reads them. The checks then go through the singletons, the
 * call counts of the audio backend and the lines in the data folder.
 */
#include "App/Startup/GameApp.h"

#include <gtest/gtest.h>

#include <memory>

#include "App/Services/Sound.h"
#include "App/Services/Texts.h"
#include "Data/GameData.h"
#include "Data/Table.h"
#include "DataFolder.h"
#include "TestSupport.h"
#include "reef/audio/AudioEngine.h"
#include "reef/audio/NullAudioBackend.h"
#include "reef/ccb/SceneReader.h"
#include "reef/core/Director.h"
#include "reef/io/FileUtils.h"
#include "reef/jni/JavaBridge.h"
#include "reef/storage/SettingsStore.h"

namespace {

class GameAppTest : public testing_support::EngineTest {
protected:
    // The scratch folder comes first, so that the profile the launch builds finds this test's
    // stores and not those of an earlier one.
    void SetUp() override {
        EngineTest::SetUp();
        data = std::make_unique<testing_support::DataFolder>("app");
        reef::FileUtils::getInstance()->setDefaultResourceRoot(FISHING_BINARY_DIR "/assets");
        auto backend = std::make_unique<reef::NullAudioBackend>();
        // The engine takes ownership of the backend in the next step, so a plain pointer is kept
        // for the call counts. It is valid only until setBackend is called again, which TearDown
        // does.
        audio = backend.get();
        reef::AudioEngine::getInstance()->setBackend(std::move(backend));
        // The handler captures this, so TearDown has to remove it before the fixture dies. It
        // counts the time requests and answers every other method with the same name text.
        reef::JavaBridge::setStaticStringMethodHandler(
            [this](const std::string&, const std::string& method) -> std::optional<std::string> {
                if (method == "getNetTime") {
                    ++netTimeRequests;
                    return "1767225600";
                }
                return "tester";
            });
        Table::resetSharedTable();
        GameData::resetSharedGameData();
    }
    // The app goes before the profile and tables it runs on, and the data folder goes only after
    // all of them. Language and filters are process-wide, so a test that chose English would
    // otherwise change the texts of the next one.
    void TearDown() override {
        reef::SceneReader::setTextFilter(nullptr);
        reef::SceneReader::setFrameFilter(nullptr);
        Texts::selectLanguage("zh");
        app.reset();
        GameData::resetSharedGameData();
        Table::resetSharedTable();
        reef::JavaBridge::setStaticStringMethodHandler({});
        reef::AudioEngine::getInstance()->setBackend(std::make_unique<reef::NullAudioBackend>());
        data.reset();
        EngineTest::TearDown();
    }
    // The frame size is set before run(), because the design size is worked out from it during the
    // launch. A failed ASSERT here leaves only this helper, not the test that called it.
    void launch(float width = 1280, float height = 720) {
        reef::Director::getInstance()->setFrameSize({width, height});
        app = std::make_unique<GameApp>();
        ASSERT_TRUE(app->run());
        testing_support::stepFrames(1);
    }
    std::unique_ptr<testing_support::DataFolder> data;
    std::unique_ptr<GameApp> app;
    reef::NullAudioBackend* audio = nullptr;
    int netTimeRequests = 0;
};

// The expected height is 1024 * height / width: a 2400x1080 frame gives 1024 * 1080 / 2400 =
// 460.8.
struct FrameCase {
    float width, height, designHeight;
};

class GameAppDesign : public GameAppTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(GameAppDesign, DesignWidthIs1024AndTheHeightFollowsTheFrame) {
    launch(GetParam().width, GetParam().height);
    reef::Size design = reef::Director::getInstance()->getWinSize();
    EXPECT_FLOAT_EQ(design.width, 1024);
    EXPECT_FLOAT_EQ(design.height, GetParam().designHeight);
}

INSTANTIATE_TEST_SUITE_P(Frames, GameAppDesign,
                         ::testing::Values(FrameCase{2400, 1080, 460.8f}, FrameCase{1024, 768, 768},
                                           FrameCase{1920, 1080, 576}));

TEST_F(GameAppTest, LaunchLoadsTablesBuildsTheProfileAndShowsAScene) {
    launch();
    EXPECT_TRUE(Table::getSharedTable()->hasTable("cannon_set.csv"));
    EXPECT_TRUE(Table::getSharedTable()->hasTable("stage.csv"));
    EXPECT_TRUE(Table::getSharedTable()->hasTable("fish.csv"));
    EXPECT_FALSE(GameData::getSharedGameData()->getCannonInfos().empty());
    EXPECT_NE(reef::Director::getInstance()->getRunningScene(), nullptr);
    // The number is the text the stubbed getNetTime returns, so this shows that the launch asked
    // the host and parsed the answer.
    EXPECT_EQ(GameData::getSharedGameData()->getNetTime(), 1767225600);
    EXPECT_EQ(reef::Director::getInstance()->getAnimationInterval(), 1.0 / 60);
}

TEST_F(GameAppTest, FirstLaunchEventIsSentOnce) {
    launch();
    EXPECT_TRUE(GameData::getSharedGameData()->isOnceEventSent(GameData::OnceEvent::Jinru));
    // Together these steps imitate a restart of the process. With the stores closed and the
    // profile dropped, the second launch can know of the sent event only from what the first one
    // left in the data folder.
    app.reset();
    reef::Director::getInstance()->reset();
    data->closeStores();
    GameData::resetSharedGameData();
    launch();
    // The folder is the same for both launches, so its analytics lines cover both, and a second
    // sending would make this 2.
    size_t jinru = 0;
    for (const auto& line : data->analyticsLines()) {
        if (line.find("\"id\":\"jinru\"") != std::string::npos)
            ++jinru;
    }
    EXPECT_EQ(jinru, 1u);
}

TEST_F(GameAppTest, BackgroundPausesAndForegroundRestartsTheRememberedMusic) {
    launch();
    Sound::Instance()->playMusic("music_boss.mp3");
    // Forgets the calls made by the launch and by playMusic above, so that the single playMusic
    // counted below can come only from the return to the foreground.
    audio->clearCalls();
    auto* director = reef::Director::getInstance();

    app->applicationDidEnterBackground();
    EXPECT_TRUE(director->isPaused());
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(audio->count("pauseMusic"), 1u);

    // The launch has already asked for the time, so the test looks for growth over this value and
    // not for a fixed total.
    int requestsBefore = netTimeRequests;
    app->applicationWillEnterForeground();
    EXPECT_FALSE(director->isPaused());
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(audio->count("playMusic", "music_boss.mp3"), 1u) << "from its beginning";
    EXPECT_GT(netTimeRequests, requestsBefore) << "the network time is read again";
}

TEST_F(GameAppTest, StartUpAppliesTheProfilesSoundChoicesBeforeTheTitlePlays) {
    // Both choices are stored before the launch, because the point is that start-up reads them
    // before the title asks for its music.
    reef::SettingsStore::getInstance()->setBoolForKey("isMusicOn", false);
    reef::SettingsStore::getInstance()->setBoolForKey("isEffectsOn", false);
    launch();
    EXPECT_FALSE(Sound::Instance()->isMusicOn());
    EXPECT_FALSE(Sound::Instance()->isEffectsOn());
    // Music that is switched off is still remembered by name, which lets it start later, while the
    // backend sees no playMusic call.
    EXPECT_FALSE(Sound::Instance()->currentMusic().empty()) << "the title's music, remembered";
    EXPECT_EQ(audio->count("playMusic"), 0u) << "the title plays no music";
    Sound::Instance()->playEffect("audio_fire.mp3");
    EXPECT_EQ(audio->count("playEffect"), 0u);
    Sound::Instance()->setMusicOn(true);  // the service outlives the test
    Sound::Instance()->setEffectsOn(true);
}

TEST(Sound, ResumeBeforeAnyMusicPlaysNothing) {
    auto backend = std::make_unique<reef::NullAudioBackend>();
    reef::NullAudioBackend* audio = backend.get();
    reef::AudioEngine::getInstance()->setBackend(std::move(backend));
    // The sound service is shared by the whole process, so an earlier test may have left a
    // remembered piece. The silent case can be checked only when there is none.
    if (Sound::Instance()->currentMusic().empty()) {
        Sound::Instance()->resumeMusic();
        EXPECT_EQ(audio->count("playMusic"), 0u);
    }
    Sound::Instance()->playMusic("music_start.mp3");
    Sound::Instance()->resumeMusic();
    // One call comes from playMusic and one from resumeMusic, which starts the remembered piece
    // again through the same backend call.
    EXPECT_EQ(audio->count("playMusic", "music_start.mp3"), 2u);
    reef::AudioEngine::getInstance()->setBackend(std::make_unique<reef::NullAudioBackend>());
}

TEST_F(GameAppTest, SceneFileTextsGoThroughTheTextTableAfterLaunch) {
    // Chosen before the launch, so the English answer also shows that start-up keeps the language
    // and installs the text filter.
    Texts::selectLanguage("en");
    launch();
    EXPECT_EQ(reef::SceneReader::filterText("确认退出？"), "Leave now?");
}

}  // namespace
