#include "App/Startup/Gallery.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <system_error>

#include "App/Services/GameRandom.h"
#include "App/Services/TextFit.h"
#include "App/Services/Texts.h"
#include "App/Startup/GalleryLooks.h"
#include "App/Startup/TapTargets.h"
#include "Core/Fish.h"
#include "Data/FishInfo.h"
#include "Data/GameData.h"
#include "Data/RewardClock.h"
#include "Data/StageInfo.h"
#include "Ui/Battle/ConfirmLayer.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Screens/DayCheckLayer.h"
#include "Ui/Screens/EmptyLayer.h"
#include "Ui/Screens/ExitLayer.h"
#include "Ui/Screens/IntroLayer.h"
#include "Ui/Screens/LingquLayer.h"
#include "Ui/Screens/MissionLayer.h"
#include "Ui/Screens/StageLayer.h"
#include "Ui/Screens/UnlockLayer.h"
#include "Ui/Toolkit/CcbMenuFather.h"
#include "Ui/Toolkit/TipsLayer.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/jni/JavaBridge.h"
#include "reef/platform/Platform.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Scene.h"

namespace {

namespace fs = std::filesystem;

constexpr float kStep = 1.0f / 60;
constexpr long long kSeed = 20140101;
/// A Wednesday afternoon in Beijing, so the hourly reward and the check-in show their usual state.
constexpr long long kNetTime = 1767160800;
/// Five in the morning of the next day in Beijing: the last hourly slot of the reward day.
constexpr long long kLastSlotTime = kNetTime + 15 * 3600;
constexpr const char* kUserId = "10086001";
/// The stages whose battles are drawn: each has its own background.
constexpr const char* kStages[] = {"1", "3", "5"};
/// Time for a screen's entrance animations to settle before it is drawn.
constexpr float kSettle = 1.5f;
/// Time for a new battle to fill with fish.
constexpr float kSwim = 10.0f;
/// Coins too few for the second cannon (it costs 200), so the battle opens with its teaser.
constexpr int kTeaserCoins = 150;
/// The frontier stage of the last pictures: the stages before it are cleared, the long
/// English names of stages 7 and 10 among those drawn.
constexpr int kLastFrontier = 8;

IntroLayer* titleOf(reef::Scene* scene) {
    if (!scene)
        return nullptr;
    for (reef::Node* child : scene->getChildren()) {
        if (auto* title = dynamic_cast<IntroLayer*>(child))
            return title;
    }
    return nullptr;
}

/// The last child of `parent` that is a `T`, or null.
template <typename T>
T* childOf(reef::Node* parent) {
    T* found = nullptr;
    for (reef::Node* child : parent->getChildren()) {
        if (auto* typed = dynamic_cast<T*>(child))
            found = typed;
    }
    return found;
}

GameLayer* battleOf(reef::Scene* scene) {
    return scene ? dynamic_cast<GameLayer*>(scene->getChildByTag(GameLayer::kSceneTag)) : nullptr;
}

reef::Scene* runningScene() {
    return reef::Director::getInstance()->getRunningScene();
}

/// The running title screen without the check-in a fresh day offers over it, or null (logged).
IntroLayer* quietTitle() {
    IntroLayer* title = titleOf(runningScene());
    if (!title) {
        reef::log("Gallery: the title screen is not running");
        return nullptr;
    }
    if (auto* checkIn = childOf<DayCheckLayer>(title))
        checkIn->removeFromParentAndCleanup(true);
    return title;
}

/// The running battle of `stage`, or null (logged).
GameLayer* runningBattle(const char* stage) {
    GameLayer* battle = battleOf(runningScene());
    if (!battle)
        reef::log("Gallery: the battle of stage %s is not running", stage);
    return battle;
}

/// The first live fish of the battle whose kind satisfies `wanted`, else the first live fish.
Fish* someFish(GameLayer* battle, const std::function<bool(const FishInfo&)>& wanted) {
    Fish* first = nullptr;
    for (Fish* fish : battle->getFishes()) {
        if (!fish || !fish->getFishInfo())
            continue;
        if (wanted(*fish->getFishInfo()))
            return fish;
        if (!first)
            first = fish;
    }
    return first;
}

/// Whether `text` holds a Chinese character (UTF-8 lead bytes of U+3000 to U+9FFF and the
/// full-width forms).
bool hasChinese(const std::string& text) {
    for (unsigned char c : text) {
        if (c >= 0xE3 && c <= 0xEF)
            return true;
    }
    return false;
}

/// `node`, or null with a log line naming the picture that will lack it.
template <typename T>
T* opened(const char* picture, T* node) {
    if (!node)
        reef::log("Gallery: %s could not be opened; its picture shows the screen beneath", picture);
    return node;
}

/// Presses the skill button at `place` (the button is its child tagged 1), as a tap does.
void pressSkill(GameLayer* battle, reef::Node* place) {
    if (auto* button = dynamic_cast<CcbMenuFather*>(place ? place->getChildByTag(1) : nullptr))
        battle->ccbMenuClick(button);
    else
        reef::log("Gallery: a skill button is missing; the skills' pictures lack it");
}

/// Moves the profile's coins to `coins`.
void setCoins(int coins) {
    GameData* data = GameData::getSharedGameData();
    data->changeScore(coins - data->getScore());
}

reef::Point worldPlace(reef::Node* node) {
    if (!node || !node->getParent()) {
        reef::Size window = reef::Director::getInstance()->getWinSize();
        return {window.width / 2, window.height / 2};
    }
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

}  // namespace

Gallery::Gallery(std::string folder) : folder_(std::move(folder)) {}

Gallery::~Gallery() {
    GameRandom::setClock({});
    if (!profile_.empty()) {
        std::error_code error;
        fs::remove_all(profile_, error);
    }
}

const std::vector<std::string>& Gallery::pictureNames() {
    static const std::vector<std::string> names = {
        "title",
        "daily_checkin",
        "daily_checkin_claimed",
        "stage_list",
        "exit_dialog",
        "battle_start",
        "battle_stage1",
        "skills_active",
        "skills_cooling",
        "reward_tip",
        "next_stage_tip",
        "mission_panel_boss",
        "battle_stage3",
        "battle_stage5",
        "stage_result",
        "mission_panel",
        "cannon_unlock",
        "hourly_rewards",
        "hourly_last_slot",
        "out_of_coins",
        "toast",
        "leave_battle",
        "double_mode",
        "boss_warning",
        "coin_burst",
        "coin_stacks",
        "turntable",
        "stage_list_cleared",
    };
    return names;
}

bool Gallery::prepare() {
    std::error_code error;
    fs::path profile = fs::temp_directory_path(error) / "fishing-gallery-XXXXXX";
    std::string pattern = profile.string();
    if (mkdtemp(pattern.data())) {
        profile_ = pattern;
        setenv("FISHING_DATA_DIR", pattern.c_str(), 1);
    } else {
        // Never the player's own profile: the panels pay their rewards into it.
        reef::log("Gallery: no temporary profile could be made in %s", pattern.c_str());
        return false;
    }
    setenv("FISHING_NET_TIME", std::to_string(kNetTime).c_str(), 1);
    setenv("FISHING_USER_ID", kUserId, 1);
    // The seed comes from the gallery's own simulated clock.
    GameRandom::setClock([this] {
        auto micros = static_cast<int64_t>(elapsed_ * 1e6);
        return TimeOfDay{micros / 1000000, (kSeed + micros) % 1000000};
    });
    return true;
}

void Gallery::wait(float seconds) {
    reef::Director* director = reef::Director::getInstance();
    director->setRenderer(nullptr);
    for (int steps = static_cast<int>(seconds / kStep + 0.5f); steps > 0; --steps) {
        director->mainLoop(kStep);
        elapsed_ += kStep;
    }
}

bool Gallery::shoot(const std::string& name) {
    platform_->beginFrame();
    reef::Director::getInstance()->drawScene(platform_->renderer());
    platform_->present();
    std::string path = (fs::path(folder_) / (name + ".png")).string();
    if (!platform_->saveScreenshot(path)) {
        reef::log("Gallery: cannot write %s", path.c_str());
        return false;
    }
    written_.push_back(name);
    checkTexts(name);
    return true;
}

void Gallery::checkTexts(const std::string& picture) {
    reef::Scene* scene = runningScene();
    for (const std::string& misfit : TextFit::misfitsIn(scene))
        reef::log("Gallery: a text in %s does not fit: %s", picture.c_str(), misfit.c_str());
    for (const std::string& misfit : GalleryLooks::misfitsIn(scene))
        reef::log("Gallery: a look in %s is wrong: %s", picture.c_str(), misfit.c_str());
    for (const std::string& misfit :
         TapTargets::misfitsIn(scene, reef::Director::getInstance()->getWinSize()))
        reef::log("Gallery: a tap target in %s is misplaced: %s", picture.c_str(), misfit.c_str());
    if (Texts::languageFromEnvironment() == "zh")
        return;
    for (reef::LabelTTF* label : TextFit::shownLabels(scene)) {
        if (hasChinese(label->getString())) {
            reef::log("Gallery: a text in %s is not translated: \"%s\"", picture.c_str(),
                      label->getString().c_str());
        }
    }
}

void Gallery::show(reef::Scene* scene, float seconds) {
    reef::Director::getInstance()->replaceScene(scene);
    wait(seconds);
}

int Gallery::run(reef::Platform& platform) {
    platform_ = &platform;
    std::error_code error;
    fs::create_directories(folder_, error);
    if (!fs::is_directory(folder_, error)) {
        reef::log("Gallery: cannot make the folder %s", folder_.c_str());
        return 1;
    }
    // The gallery answers the host's questions itself, so that it can move the network clock.
    reef::JavaBridge::setStaticStringMethodHandler(
        [this](const std::string&, const std::string& method) -> std::optional<std::string> {
            if (method == "getNetTime")
                return std::to_string(netTime_);
            if (method == "getYJUserId")
                return std::string(kUserId);
            return std::nullopt;
        });
    netTime_ = kNetTime;
    bool drawn = drawTitle() && drawBattles() && drawClearedStages();
    platform_ = nullptr;
    if (!drawn)
        return 1;
    reef::log("Gallery: %zu pictures (%s) written to %s", written_.size(),
              Texts::languageFromEnvironment().c_str(), folder_.c_str());
    return 0;
}

bool Gallery::drawTitle() {
    wait(kSettle);
    // A fresh profile is offered the daily check-in over the title.
    IntroLayer* title = quietTitle();
    if (!title)
        return false;
    wait(kStep);
    if (!shoot("title"))
        return false;

    DayCheckLayer* panel = opened("daily_checkin", DayCheckLayer::createDayCheckLayer(2, false));
    if (panel) {
        title->addChild(panel);
        wait(kSettle);
    }
    if (!shoot("daily_checkin"))
        return false;
    if (panel)
        panel->removeFromParentAndCleanup(true);

    // The same day once its reward is taken.
    GameData::getSharedGameData()->setGetCheckReward(true);
    panel = opened("daily_checkin_claimed", DayCheckLayer::createDayCheckLayer(2, true));
    if (panel) {
        title->addChild(panel);
        wait(kSettle);
    }
    bool shot = shoot("daily_checkin_claimed");
    if (panel)
        panel->removeFromParentAndCleanup(true);
    GameData::getSharedGameData()->setGetCheckReward(false);
    if (!shot)
        return false;

    title->onFastStart(nullptr);
    wait(kSettle);
    if (!shoot("stage_list"))
        return false;
    title->closeClick(nullptr);
    wait(kSettle);

    ExitLayer* exit = opened("exit_dialog", ExitLayer::createExitLayer());
    if (exit) {
        title->addChild(exit);
        title->setExitLayer(exit);
        wait(kSettle);
    }
    if (!shoot("exit_dialog"))
        return false;
    if (exit) {
        title->setExitLayer(nullptr);
        exit->removeFromParentAndCleanup(true);
    }
    return true;
}

bool Gallery::drawBattles() {
    // A battle just begun, its two mission tips and, with too few coins for the next cannon,
    // the cannon tip's teaser.
    GameData* data = GameData::getSharedGameData();
    int coins = data->getScore();
    setCoins(kTeaserCoins);
    show(GameLayer::scene("1"), kSettle);
    GameLayer* first = runningBattle("1");
    if (!first)
        return false;
    // The missions panel a frontier battle opens with, closed as a player closes it.
    if (auto* missions = childOf<MissionLayer>(first))
        missions->closeClick(nullptr);
    wait(kSettle);
    if (!shoot("battle_start"))
        return false;
    setCoins(coins);
    GameLayer* battle = nullptr;
    for (const char* stage : kStages) {
        show(GameLayer::scene(stage), kSwim);
        battle = runningBattle(stage);
        if (!battle)
            return false;
        if (!shoot(std::string("battle_stage") + stage))
            return false;
        if (stage == kStages[0] && !(drawSkills(battle) && drawStageTips(battle)))
            return false;
    }
    return drawPanels(battle) && drawDialogs(battle) && drawEffects(battle);
}

bool Gallery::drawSkills(GameLayer* battle) {
    pressSkill(battle, battle->getPauseButton());
    wait(1.0f);
    if (!shoot("skills_active"))
        return false;
    // Freeze runs for 8 s, then cools; rapid fire starts meanwhile.
    wait(8.0f);
    pressSkill(battle, battle->getRapidButton());
    wait(1.0f);
    return shoot("skills_cooling");
}

bool Gallery::drawStageTips(GameLayer* battle) {
    GameData* data = GameData::getSharedGameData();
    const StageInfo& stage = battle->getStageInfo();
    data->setQuest1Number(stage.quest1Num);
    data->setQuest2Number(stage.quest2Num);
    battle->updateMissionTips();
    wait(kSettle);
    if (!shoot("reward_tip"))
        return false;
    // The stage cleared: its battle now points to the next one, whose second mission is a boss.
    data->increaceCurretStageId();
    data->setQuest1Number(0);
    data->setQuest2Number(0);
    battle->updateMissionTips();
    wait(kSettle);
    if (!shoot("next_stage_tip"))
        return false;
    show(GameLayer::scene("2"), kSettle);
    GameLayer* second = runningBattle("2");
    reef::Node* panel =
        second ? opened("mission_panel_boss", MissionLayer::createMissionLayer(second, false))
               : nullptr;
    if (panel) {
        second->addChild(panel);
        wait(kSettle);
    }
    return shoot("mission_panel_boss");
}

bool Gallery::drawClearedStages() {
    GameData* data = GameData::getSharedGameData();
    while (data->getCurretStageId() < kLastFrontier)
        data->increaceCurretStageId();
    show(IntroLayer::scene(), kSettle);
    IntroLayer* title = quietTitle();
    if (!title)
        return false;
    title->onFastStart(nullptr);
    wait(kSettle);
    return shoot("stage_list_cleared");
}

bool Gallery::drawPanels(GameLayer* battle) {
    struct Panel {
        const char* name;
        std::function<reef::Node*()> open;
    };
    const Panel panels[] = {
        {"stage_result", [] { return StageLayer::createStageLayer(); }},
        {"mission_panel", [battle] { return MissionLayer::createMissionLayer(battle, false); }},
        {"cannon_unlock", [battle] { return UnlockLayer::createUnlockLayer(battle); }},
        {"hourly_rewards", [] { return LingquLayer::createLingquLayer(); }},
        {"out_of_coins", [] { return EmptyLayer::createEmptyLayer(); }},
    };
    for (const Panel& entry : panels) {
        reef::Node* panel = opened(entry.name, entry.open());
        if (panel) {
            battle->addChild(panel);
            if (auto* hourly = dynamic_cast<LingquLayer*>(panel))
                battle->setLingquLayer(hourly);
            wait(kSettle);
        }
        if (!shoot(entry.name))
            return false;
        if (panel && panel->getParent()) {
            if (battle->getLingquLayer() == panel)
                battle->setLingquLayer(nullptr);
            panel->removeFromParentAndCleanup(true);
        }
        if (std::string(entry.name) == "hourly_rewards" && !drawLastHourlySlot(battle))
            return false;
    }
    return true;
}

bool Gallery::drawLastHourlySlot(GameLayer* battle) {
    // Early the next morning, the day's last slot claimed: the next is tomorrow's first.
    GameData* data = GameData::getSharedGameData();
    netTime_ = kLastSlotTime;
    data->resetTime();
    data->setHourRewardsIndex(RewardClock::kSlotCount - 1);
    LingquLayer* panel = opened("hourly_last_slot", LingquLayer::createLingquLayer());
    if (panel) {
        battle->addChild(panel);
        battle->setLingquLayer(panel);
        wait(kSettle);
    }
    bool shot = shoot("hourly_last_slot");
    if (panel) {
        battle->setLingquLayer(nullptr);
        panel->removeFromParentAndCleanup(true);
    }
    netTime_ = kNetTime;
    data->resetTime();
    return shot;
}

bool Gallery::drawDialogs(GameLayer* battle) {
    if (opened("toast", TipsLayer::show(battle, Texts::tr("只有在联网状态下才能领取签到奖励！"))))
        wait(0.5f);
    if (!shoot("toast"))
        return false;
    wait(3.0f);  // the toast removes itself

    ConfirmLayer* confirm =
        opened("leave_battle", ConfirmLayer::createConfirmLayer(ConfirmLeaveUnfinishedMission));
    if (confirm) {
        battle->addChild(confirm);
        battle->setConfirmLayer(confirm);
        wait(kSettle);
    }
    if (!shoot("leave_battle"))
        return false;
    if (confirm) {
        battle->setConfirmLayer(nullptr);
        confirm->removeFromParentAndCleanup(true);
    }
    return true;
}

bool Gallery::drawEffects(GameLayer* battle) {
    if (Fish* fish = someFish(battle, [](const FishInfo&) { return true; })) {
        battle->startDoubleItem(fish);
        wait(3.0f);
    }
    if (!shoot("double_mode"))
        return false;

    battle->addBossTips(0);
    wait(1.0f);
    if (!shoot("boss_warning"))
        return false;
    wait(4.0f);

    Fish* caught = someFish(battle, [](const FishInfo&) { return true; });
    reef::Point at = worldPlace(caught);
    battle->generateNum(at, 360);
    battle->generateCoin(at, 30, 10);
    wait(0.4f);
    if (!shoot("coin_burst"))
        return false;

    // The row of recent catches' stacks beside the coin icon, from a small catch to a big one.
    for (int amount : {20, 150, 360, 900})
        battle->updateGoldControl(amount, 10);
    wait(0.5f);
    if (!shoot("coin_stacks"))
        return false;

    reef::Size window = reef::Director::getInstance()->getWinSize();
    FishInfo special = FishInfo::read("huangjinhaima", window);
    battle->addGoldEffect(60, &special, 10);
    battle->generateGoldEffect();
    wait(1.2f);
    return shoot("turntable");
}
