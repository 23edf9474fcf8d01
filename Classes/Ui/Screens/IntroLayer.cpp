/*
 * Runs the title screen, from the scene file to the start of a battle. Once loaded, onNodeLoaded
 * builds the card table, counts the stages, selects the current one and offers the daily check-in.
 * Taps on cards meet in touchStage, which selects a stage or starts the battle of the one already
 * selected. GameData holds the player's progress, while selectedStage_ and stageListOpen_ hold
 * what the screen shows. Bound members can be null, so they are tested before use.
 */
#include "Ui/Screens/IntroLayer.h"

#include "App/Services/GameRandom.h"
#include "App/Services/JavaHost.h"
#include "App/Services/Sound.h"
#include "App/Services/Texts.h"
#include "Data/GameData.h"
#include "Data/Table.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Screens/DayCheckLayer.h"
#include "Ui/Screens/ExitLayer.h"
#include "Ui/Screens/SettingsLayer.h"
#include "Ui/Screens/SwimmingFish.h"
#include "Ui/Screens/UnlockLayer.h"
#include "Ui/Toolkit/ButtonSound.h"
#include "Ui/Toolkit/CommonMenu.h"
#include "Ui/Toolkit/FitLook.h"
#include "Ui/Toolkit/GParticleSystemLoader.h"
#include "Ui/Toolkit/NumSprite.h"
#include "Ui/Toolkit/PanelFrames.h"
#include "Ui/Toolkit/SceneFile.h"
#include "Ui/Toolkit/TextFormat.h"
#include "Ui/Toolkit/TipsLayer.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/core/NotificationCenter.h"
#include "reef/scene/TransitionFade.h"
#include "reef/ui/TableViewCell.h"

namespace {

constexpr const char* kTitleFile = "IntroLayer.ccbi";
constexpr const char* kStageCard = "StageSprite.ccbi";
constexpr const char* kEditionTable = "edition.csv";
constexpr float kBattleFadeSeconds = 0.3f;
// tableCellAtIndex adds a card to its cell under this tag, and cardOf finds it by the same tag.
constexpr int kCardTag = 1;
// Children of a card's face (the card root's child 0), by tag.
constexpr int kFaceTag = 0;
constexpr int kFishHolderTag = 0;
/// The largest side, in the card's points, a stage's fish keeps in the card's window: the
/// bosses of the later stages are drawn far wider than it.
constexpr float kCardFishSize = 100;
constexpr int kNumberHolderTag = 1;
constexpr int kCaptionTag = 2;
/// The width a card's caption keeps on its plate, and on a cleared card, whose tick stands
/// at the plate's right end, the width and the centre left of the tick.
constexpr float kCaptionWidth = 150;
constexpr float kClearedCaptionWidth = 104;
constexpr float kClearedCaptionShift = -8;

/// A caption wider than its room is drawn smaller ("7 Volcano Trench" in English).
void fitCaption(reef::LabelTTF* caption, bool cleared) {
    float room = cleared ? kClearedCaptionWidth : kCaptionWidth;
    float width = caption->getContentSize().width;
    // A caption 200 wide is scaled to 150 / 200 = 0.75 on an open card and to 104 / 200 = 0.52 on
    // a cleared one. Narrower captions keep scale 1.
    caption->setScale(width > room ? room / width : 1);
    // The shift is relative, so a caption may pass through here only once. That holds because each
    // cell is filled with a newly made card.
    if (cleared)
        caption->setPositionX(caption->getPositionX() + kClearedCaptionShift);
}

// Lives outside the layer, so the id can still be read through shownUserId after the title is
// gone. Each title that loads replaces it.
std::string lastShownUserId;

// Gives null for a missing cell or one without a card, and runLook accepts null, so the two can be
// chained without checks.
CommonMenu* cardOf(reef::TableViewCell* cell) {
    return cell ? dynamic_cast<CommonMenu*>(cell->getChildByTag(kCardTag)) : nullptr;
}

void runLook(CommonMenu* card, const char* look) {
    if (card && card->getTimelinePlayer())
        card->getTimelinePlayer()->runSequence(look);
}

// The card itself must not be null; a missing face or child gives null.
reef::Node* faceChild(CommonMenu* card, int tag) {
    reef::Node* face = card->getChildByTag(kFaceTag);
    return face ? face->getChildByTag(tag) : nullptr;
}

// The edition caption is content: a row of the small table "edition.csv".
std::string editionCaption() {
    Table* table = Table::getSharedTable();
    // The table is loaded the first time a title needs it, and later titles reuse it.
    if (!table->hasTable(kEditionTable))
        table->loadTable(kEditionTable);
    return Texts::tr(table->readString(kEditionTable, "caption", "text"));
}

}  // namespace

reef::Scene* IntroLayer::scene() {
    // The shared panel frames are loaded before the scene file is read.
    loadPanelFrames();
    reef::Scene* scene = SceneFile::createScene<IntroLayer>(
        kTitleFile, {{"IntroLayer", IntroLayerBuilderLoad::loader()},
                     {"GParticleSystem", GParticleSystemLoader::loader()}});
    if (scene->getChildren().empty()) {
        // Without its file the title shows nothing, but the profile's clock, the user id and
        // the back key must still work: the same set-up runs with no members bound.
        reef::log("IntroLayer.ccbi gives no title screen; running the title without it");
        IntroLayer* bare = create();
        // The call is made by hand because no file was loaded to trigger it. Null is fine as the
        // loader, since onNodeLoaded uses neither argument. With no scrollView bound,
        // buildCardList makes no table.
        bare->onNodeLoaded(bare, nullptr);
        scene->addChild(bare);
    }
    return scene;
}

IntroLayer* IntroLayer::create() {
    return reef::createAutoreleased<IntroLayer>();
}

IntroLayer::~IntroLayer() {
    reef::log("~IntroLayer");
}

const std::string& IntroLayer::shownUserId() {
    return lastShownUserId;
}

void IntroLayer::time(float) {
    GameData::getSharedGameData()->updateTime();
}

void IntroLayer::onNodeLoaded(reef::Node*, reef::NodeLoader*) {
    followDesignSize(this, kTitleFile);  // the file's nodes alone, before the title adds any
    if (title)
        title->setString(editionCaption());
    setKeypadEnabled(true);
    schedule(reef::scheduleSelector(&IntroLayer::time), 1.0f);
    GameRandom::getSharedGameRandom()->srandom();

    // Without a scrollView there is no table, so tableView_ is tested before each later use.
    buildCardList(scrollView.get(), kStageCard);

    // The stage count and the selection must both be set before reloadData, because the table's
    // callbacks read them to size the list and choose each card's look.
    countStages();
    GameData* data = GameData::getSharedGameData();
    selectedStage_ = data->getCurretStageId();
    if (tableView_) {
        tableView_->reloadData();
        // Scrolls the selected card to the middle of the view. With a view 800 wide, cards 200
        // wide and stage 5, the card's centre lies at 200 * 4.5 = 900, so the offset is 400 - 900
        // = -500.
        float x = tableView_->getViewSize().width * 0.5f -
                  cellSize_.width * (static_cast<float>(selectedStage_) - 0.5f);
        tableView_->setContentOffset({x, 0}, false);
    }

    Sound::Instance()->playMusic("music_start.mp3");
    lastShownUserId = getYiJieUserId();
    // With no user id, the label shows its caption alone.
    if (userId)
        userId->setString(lastShownUserId.empty() ? Texts::tr("用户ID:")
                                                  : Texts::tr("用户ID:") + " " + lastShownUserId);
    offerCheckIn();
}

// Reads the rows of "stage.csv" from 1 upwards and stops at the first one without an icon. Row
// numbers must therefore have no gaps: with rows 1, 2 and 4, the count is 2. Stage n ends up at
// index n - 1 in both lists.
void IntroLayer::countStages() {
    Table* table = Table::getSharedTable();
    stageIcons_.clear();
    stageNames_.clear();
    for (int k = 1;; ++k) {
        std::string row = std::to_string(k);
        std::string icon = table->readString("stage.csv", row, "stage_icon");
        if (icon.empty())
            break;
        stageIcons_.push_back(icon);
        stageNames_.push_back(table->readString("stage.csv", row, "stage_name"));
    }
    stageCount_ = static_cast<int>(stageIcons_.size());
    // cardLook reads the count back from GameData to recognise the last stage.
    GameData::getSharedGameData()->setStageCount(stageCount_);
}

void IntroLayer::offerCheckIn() {
    GameData* data = GameData::getSharedGameData();
    if (data->getNetTime() == 0 || data->isGetCheckReward())
        return;
    // The reward is known to be open at this point, hence the fixed false.
    if (DayCheckLayer* panel = DayCheckLayer::createDayCheckLayer(data->getCheckIndex(), false))
        addChild(panel);
}

// With stage 3 current, unselected stage 2 is "tongguan_nomal", 3 is "nomal" and 4 is "lock".
// Selected, stage 2 is "tongguan_select" and 3 is "select". The last stage has no later one to
// mark it as passed, so isFinishStage decides whether it counts as cleared.
const char* IntroLayer::cardLook(int number, bool selected) const {
    GameData* data = GameData::getSharedGameData();
    int current = data->getCurretStageId();
    bool allFinished = number == data->getStageCount() && data->isFinishStage();
    if (selected)
        return number == current && !allFinished ? "select" : "tongguan_select";
    if (number > current)
        return "lock";
    return number < current || allFinished ? "tongguan_nomal" : "nomal";
}

int IntroLayer::numberOfCellsInTableView(reef::TableView*) {
    return stageCount_;
}

reef::TableViewCell* IntroLayer::tableCellAtIndex(reef::TableView* table, int idx) {
    // The cell arrives empty even when recycled, so the card is built afresh for the stage now
    // shown. A bad index or an unreadable card file leaves the cell blank, but the table still
    // gets a cell.
    reef::TableViewCell* cell = emptyCell(table);
    CommonMenu* card = CommonMenu::createWithNameAndDelegate(kStageCard, this);
    if (!card || idx < 0 || idx >= stageCount_)
        return cell;
    card->setAnchorPoint({0, 0});
    card->setPosition({0, 0});
    cell->addChild(card, 1, kCardTag);

    int number = idx + 1;
    if (auto* caption = dynamic_cast<reef::LabelTTF*>(faceChild(card, kCaptionTag))) {
        caption->setString(formatText("%d %s", number, Texts::tr(stageNames_[idx]).c_str()));
        fitCaption(caption, number < GameData::getSharedGameData()->getCurretStageId());
    }
    bool selected = number == selectedStage_;
    runLook(card, cardLook(number, selected));
    // Locked stages show neither fish nor number.
    if (!selected && number > GameData::getSharedGameData()->getCurretStageId())
        return cell;

    if (reef::Node* holder = faceChild(card, kFishHolderTag)) {
        // The stage's icon is the row key in "fish.csv", and that row names the model to draw.
        std::string model =
            Table::getSharedTable()->readString("fish.csv", stageIcons_[idx], "model");
        if (reef::Node* fish = addSwimmingFish(holder, model)) {
            fish->setAnchorPoint(holder->getAnchorPoint());
            fitLook(fish, kCardFishSize);
        }
    }
    if (reef::Node* holder = faceChild(card, kNumberHolderTag)) {
        // The number grows by 10 per stage: stage 1 shows 100 and stage 5 shows 140.
        NumSprite* number100 = NumSprite::create(100 + 10 * idx, NumberType::Plain, false);
        number100->setAnchorPoint(holder->getAnchorPoint());
        holder->addChild(number100);
    }
    return cell;
}

void IntroLayer::tableCellTouched(reef::TableView*, reef::TableViewCell* cell) {
    touchStage(cell->getIdx());
}

void IntroLayer::commonMenuClick(CommonMenu* menu) {
    // The card is a direct child of its cell, so its parent knows the index. A card placed
    // elsewhere is ignored.
    if (auto* cell = dynamic_cast<reef::TableViewCell*>(menu->getParent()))
        touchStage(cell->getIdx());
}

// Both tap routes end here with an index counted from 0. With stage 3 selected and 5 current,
// tapping 2 selects it, tapping 2 again starts its battle, and tapping 6 only shows the locked
// tip.
void IntroLayer::touchStage(int index) {
    playButtonSound();
    if (index < 0 || index >= stageCount_)
        return;
    int number = index + 1;
    GameData* data = GameData::getSharedGameData();
    if (number == selectedStage_) {
        startBattle(number);
        return;
    }
    if (number > data->getCurretStageId()) {
        TipsLayer::show(this, Texts::tr("关卡尚未解锁！"));
        return;
    }
    // The old card drops its selected look before selectedStage_ changes. If either card has no
    // cell at the moment, nothing is played; tableCellAtIndex gives it the right look from
    // selectedStage_ when its cell is next built.
    if (selectedStage_ > 0 && tableView_)
        runLook(cardOf(tableView_->cellAtIndex(selectedStage_ - 1)),
                cardLook(selectedStage_, false));
    selectedStage_ = number;
    if (tableView_)
        runLook(cardOf(tableView_->cellAtIndex(index)), cardLook(number, true));
}

ExitLayer* IntroLayer::getExitLayer() const {
    return exitLayer_.get();
}

void IntroLayer::setExitLayer(ExitLayer* dialog) {
    exitLayer_.reset(dialog);
}

void IntroLayer::startBattle(int number) {
    // One tap can report twice; the battle starts once.
    if (battleStarting_)
        return;
    std::string stage = std::to_string(number);
    reef::Scene* battle = GameLayer::scene(stage.c_str());
    if (!battle) {
        reef::log("stage %d: no battle to enter; the title stays", number);
        return;
    }
    // Set only once a battle scene exists, so a stage that failed to load can be tapped again.
    battleStarting_ = true;
    reef::Director::getInstance()->replaceScene(
        reef::TransitionFade::create(kBattleFadeSeconds, battle));
    GameData::getSharedGameData()->sendOnceEvent(GameData::OnceEvent::Kaishi);
}

void IntroLayer::onFastStart(reef::Ref*) {
    playButtonSound();
    if (timelinePlayer_)
        timelinePlayer_->runSequence("stageIn");
    // The flag is set even without a timeline player, because the back key relies on it to know
    // whether the list is open.
    stageListOpen_ = true;
}

void IntroLayer::closeClick(reef::Ref*) {
    playButtonSound();
    if (timelinePlayer_)
        timelinePlayer_->runSequence("stageOut");
    stageListOpen_ = false;
}

void IntroLayer::unlockClick(reef::Ref*) {
    playButtonSound();
    // The title has no battle to pass on, so the panel gets null where BattlePanels::openUnlock
    // passes the battle.
    if (UnlockLayer* panel = UnlockLayer::createUnlockLayer(nullptr))
        addChild(panel);
}

void IntroLayer::settingsClick(reef::Ref*) {
    playButtonSound();
    SettingsLayer::openOver(*this);
}

// Each press handles just one thing, topmost first: an open settings panel, then the stage list,
// and only then the quit dialog. While that dialog is open, the key does nothing and its own
// buttons decide.
void IntroLayer::keyBackClicked() {
    if (SettingsLayer::closeOver(*this))
        return;
    if (stageListOpen_) {
        closeClick(nullptr);
        return;
    }
    if (getExitLayer())
        return;
    exitHostSdk();
    ExitLayer* dialog = ExitLayer::createExitLayer();
    // If the dialog cannot be made, the pointer stays null and the next press tries again.
    exitLayer_.reset(dialog);
    if (dialog)
        addChild(dialog);
}

bool IntroLayer::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    return SceneFile::bindMembers(this, target, memberName, node,
                                  SceneMember("scrollView", scrollView),
                                  SceneMember("userId", userId),
                                  SceneMember("userId9Bg", userId9Bg), SceneMember("title", title));
}

reef::MenuSelector IntroLayer::onResolveMenuSelector(reef::Ref* target, const char* selectorName) {
    return SceneFile::resolveMenu(
        this, target, selectorName,
        {{"onFastStart", reef::menuSelector(&IntroLayer::onFastStart)},
         {"closeClick", reef::menuSelector(&IntroLayer::closeClick)},
         {"unlockClick", reef::menuSelector(&IntroLayer::unlockClick)},
         {"settingsClick", reef::menuSelector(&IntroLayer::settingsClick)}});
}
