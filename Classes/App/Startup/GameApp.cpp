/*
 * Brings the engine up to the game's first scene, then quiets and wakes it along with the host.
 * Launch is one ordered sequence: analytics, design size and frame rate, sound, search paths,
 * scene filters, tables, and only then the profile and the intro scene. Failed tables end it
 * before the last two. The background and foreground methods act on the same director, analytics
 * and sound singletons that launch set up, so they belong after it.
 */
#include "App/Startup/GameApp.h"

#include "App/Services/Sound.h"
#include "App/Services/Texts.h"
#include "App/Startup/ProfileSaver.h"
#include "Data/GameData.h"
#include "Data/Table.h"
#include "Ui/Screens/IntroLayer.h"
#include "reef/analytics/Analytics.h"
#include "reef/audio/AudioEngine.h"
#include "reef/base/Log.h"
#include "reef/ccb/SceneReader.h"
#include "reef/core/Director.h"
#include "reef/io/FileUtils.h"
#include "reef/runtime/Scheduler.h"

#ifndef FISHING_ANALYTICS_KEY
#error "FISHING_ANALYTICS_KEY is a build setting (see Classes/CMakeLists.txt)"
#endif

namespace {

constexpr const char* kAnalyticsChannel = "21";
constexpr float kDesignWidth = 1024;

// Drives the analytics client once per frame.
class AnalyticsDriver : public reef::Ref {
public:
    void tick(float dt) { reef::Analytics::getInstance()->update(dt); }
};

void startAnalytics() {
    static AnalyticsDriver* driver = new AnalyticsDriver();  // lives as long as the app
    // Interval 0 asks for a call on each frame, and false means the timer does not start paused.
    reef::Director::getInstance()->getScheduler()->schedule(
        reef::scheduleSelector(&AnalyticsDriver::tick), driver, 0, false);
    reef::Analytics::getInstance()->start(FISHING_ANALYTICS_KEY, kAnalyticsChannel);
}

// 1024 points wide, as tall as the frame's aspect makes it, now and after every resize.
void setDesignResolution() {
    // The height of 0 is a placeholder that FixedWidth replaces: a 1920x1080 frame gives 1024 *
    // 1080 / 1920 = 576 points.
    reef::Director::getInstance()->setDesignResolutionSize(kDesignWidth, 0,
                                                           reef::ResolutionPolicy::FixedWidth);
}

void addSearchPaths() {
    reef::FileUtils* files = reef::FileUtils::getInstance();
    // Array order is lookup order, so a file name present in two folders resolves to the earlier
    // one.
    for (int i = 0; i < GameApp::kSearchPathCount; ++i)
        files->addSearchPath(GameApp::kSearchPaths[i]);
}

// Loads the balance tables; false, with one line naming what is missing, when any is not
// there: without them the game would run empty while looking like a working run.
bool loadTables() {
    // An empty result means success; otherwise the text names what is missing and goes into the
    // log line below.
    const std::string missing = Table::getSharedTable()->loadGameTables();
    if (missing.empty())
        return true;
    std::string root = reef::FileUtils::getInstance()->getDefaultResourceRoot();
    reef::logWarning(
        "GameApp: the game's assets are missing or broken under %s (no %s); build them with "
        "cmake --build or point FISHING_ASSETS at a built assets folder",
        root.empty() ? "the working folder" : root.c_str(), missing.c_str());
    return false;
}

}  // namespace

const char* const GameApp::kSearchPaths[] = {
    "ios",
    "ios/ccbSound",
    "ios/ccbResources",
    "ios/ccbResources/yu",
    "ios/ccbResources/tx",
    "ios/ccbResources/caidaxiao",
    "ios/EffectImage",
    "music/fish",
    "music/music",
    "music/sound",
    "fonts",
    "config",
    "Particle",
};
// The header declares the array without a size, so the count has to be computed here, after the
// initializer; a folder added to the list is counted by itself.
const int GameApp::kSearchPathCount = sizeof(kSearchPaths) / sizeof(kSearchPaths[0]);

reef::AppIdentity GameApp::identity() {
    reef::AppIdentity identity;
    identity.name = "Fishing";
    identity.dataFolder = "fishing";
    identity.dataFolderVariable = "FISHING_DATA_DIR";
    identity.settingsMark = 0x46695368;  // "FiSh"
    return identity;
}

GameApp::~GameApp() {
    reef::log("~GameApp");
}

bool GameApp::applicationDidFinishLaunching() {
    startAnalytics();
    setDesignResolution();
    reef::Director::getInstance()->setAnimationInterval(1.0 / 60);
    Sound::Instance()->initSound();
    addSearchPaths();
    // Both filters are set before the first scene is created, so nothing is read from a scene file
    // unfiltered.
    reef::SceneReader::setTextFilter(&Texts::tr);
    reef::SceneReader::setFrameFilter(&Texts::frameFor);
    // Returning here leaves the profile saver unstarted and no scene running; the false reaches
    // the host through run().
    if (!loadTables())
        return false;
    ProfileSaver::start();  // before the profile's first writes
    GameData* data = GameData::getSharedGameData();
    Sound::Instance()->setMusicOn(data->isMusicOn());  // before the title starts its music
    Sound::Instance()->setEffectsOn(data->isEffectsOn());
    reef::Director::getInstance()->runWithScene(IntroLayer::scene());
    data->sendOnceEvent(GameData::OnceEvent::Jinru);
    return true;
}

void GameApp::applicationDidEnterBackground() {
    reef::Analytics::getInstance()->enterBackground();
    reef::Director* director = reef::Director::getInstance();
    director->stopAnimation();
    director->pause();
    reef::AudioEngine::getInstance()->pauseMusic();
}

void GameApp::applicationWillEnterForeground() {
    reef::Analytics::getInstance()->enterForeground();
    reef::Director* director = reef::Director::getInstance();
    // Stopping first lets startAnimation begin from a stopped loop even if no background call came
    // before.
    director->stopAnimation();
    director->resume();
    director->startAnimation();
    // Goes through Sound, which was given the player's music setting at launch, although the pause
    // went straight to AudioEngine.
    Sound::Instance()->resumeMusic();
    GameData::getSharedGameData()->resetTime();
}
