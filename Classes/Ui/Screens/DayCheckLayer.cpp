/*
 * Shows the week's rewards and pays out today's. Creation fixes the day and its claimed state,
 * then updateReward fills the seven bound holders with cells. A click on today's cell or on the
 * reward button ends in claim, which pays, marks the day as claimed and closes the panel. GameData
 * keeps the claimed flag, while the panel holds only the state it was opened with.
 */
#include "Ui/Screens/DayCheckLayer.h"

#include <string>

#include "App/Services/Sound.h"
#include "App/Services/Texts.h"
#include "Data/GameData.h"
#include "Ui/Screens/DayCheckSprite.h"
#include "Ui/Toolkit/ButtonSound.h"
#include "Ui/Toolkit/ClosePanel.h"
#include "Ui/Toolkit/ModularLayer.h"
#include "Ui/Toolkit/NumSprite.h"
#include "Ui/Toolkit/PanelFrames.h"
#include "Ui/Toolkit/SceneFile.h"
#include "Ui/Toolkit/TextFormat.h"
#include "Ui/Toolkit/TipsLayer.h"
#include "reef/base/Log.h"
#include "reef/render/SpriteFrameCache.h"

namespace {

// The second, fourth and sixth days draw their coin number at this height.
constexpr float kRaisedNumberY = 90;

}  // namespace

DayCheckLayer* DayCheckLayer::create() {
    return reef::createAutoreleased<DayCheckLayer>();
}

DayCheckLayer* DayCheckLayer::createDayCheckLayer(int dayIndex, bool claimed) {
    loadPanelFrames();
    // Valid days are 0 to 6, and the value later indexes kRewards, sprites_ and menus_ unchecked.
    // A 7, for instance, is logged and becomes 0.
    if (dayIndex < 0 || dayIndex >= kDayCount) {
        reef::log("check-in day %d is outside the week; the panel shows day 1", dayIndex);
        dayIndex = 0;
    }
    return SceneFile::createPanel<DayCheckLayer>(
        "DayCheckLayer.ccbi",
        {{"DayCheckLayer", DayCheckLayerBuilderLoad::loader()},
         {"ModularLayer", ModularLayerLoader::loader()}},
        [dayIndex, claimed](DayCheckLayer* panel) {
            // Both fields must be set before updateReward, because buildDay picks each cell's look
            // from them.
            panel->dayIndex_ = dayIndex;
            panel->claimedAtOpening_ = claimed;
            panel->updateReward();
        });
}

DayCheckLayer::~DayCheckLayer() {
    reef::log("~DayCheckLayer");
}

// Meant to run once per panel: buildDay adds cells without removing earlier ones, so a second call
// would stack another set in the holders.
void DayCheckLayer::updateReward() {
    for (int day = 0; day < kDayCount; ++day)
        buildDay(day);
    if (GameData::getSharedGameData()->isGetCheckReward() && rewardMenue)
        rewardMenue->setVisible(false);
}

void DayCheckLayer::buildDay(int day) {
    reef::Node* holder = sprites_[day].get();
    DayCheckSprite* cell = DayCheckSprite::createWithDelegate(this);
    if (!holder || !cell)
        return;
    cell->setAnchorPoint(holder->getAnchorPoint());
    holder->addChild(cell);
    // The coin number is drawn into its own holder and takes over that holder's anchor point. For
    // day 2 it shows kRewards[2], which is 1000.
    if (reef::Node* coins = cell->getJinbishu()) {
        NumSprite* number = NumSprite::create(kRewards[day], NumberType::Plain, false);
        number->setAnchorPoint(coins->getAnchorPoint());
        coins->addChild(number, 1, 1);
        if (day % 2 == 1)
            coins->setPositionY(kRaisedNumberY);
    }

    // With dayIndex_ 2, days 0 and 1 get "hui", day 2 gets "shan" or "yilingqu", and days 3 to 6
    // get "liang".
    const char* look;
    const char* frame;
    if (day < dayIndex_) {
        look = "hui";
        frame = "anniu06_d_fish_ui.PNG";
    } else if (day == dayIndex_) {
        look = claimedAtOpening_ ? "yilingqu" : "shan";
        frame = "anniu06_n_fish_ui.PNG";
        // An unclaimed reward hides the close button, which leaves claiming as the way out of the
        // panel.
        if (!claimedAtOpening_ && closeMenue)
            closeMenue->setVisible(false);
    } else {
        look = "liang";
        frame = "anniu06_s_fish_ui.PNG";
    }
    if (cell->getTimelinePlayer())
        cell->getTimelinePlayer()->runSequence(look);
    // This menu item serves as a picture only: it is disabled, so it shows the disabled frame
    // chosen above. Clicks arrive through the cell instead. If the frame is not in the cache, the
    // item keeps its own picture.
    if (reef::MenuItemImage* menu = menus_[day].get()) {
        if (reef::SpriteFrame* picture =
                reef::SpriteFrameCache::getInstance()->spriteFrameByName(frame))
            menu->setDisabledSpriteFrame(picture);
        menu->setEnabled(false);
    }
}

void DayCheckLayer::ccbMenuClick(CcbMenuFather* button) {
    // The live flag is tested rather than claimedAtOpening_, so a second click after a claim pays
    // nothing.
    if (GameData::getSharedGameData()->isGetCheckReward())
        return;
    // buildDay put each cell directly into its day's holder, so comparing the parent tells whether
    // today's cell was clicked.
    if (button->getParent() != sprites_[dayIndex_].get())
        return;
    claim();
}

void DayCheckLayer::rewardClick(reef::Ref*) {
    if (GameData::getSharedGameData()->isGetCheckReward())
        return;
    claim();
}

// Pays without any check of its own; both callers must first make sure that the reward is still
// open.
void DayCheckLayer::claim() {
    playButtonSound();
    Sound::Instance()->playEffect("audio_goldpick.mp3", false);
    GameData* data = GameData::getSharedGameData();
    int coins = kRewards[dayIndex_];
    data->changeScore(coins);
    data->setGetCheckReward(true);
    // The parent is fetched while the panel is still attached. The tip goes there because it has
    // to stay visible after the panel closes.
    reef::Node* parent = getParent();
    TipsLayer::show(parent, formatText(Texts::tr("获得%d金币"), coins));
    auto alive = closePanel(*this);
}

void DayCheckLayer::closeClick(reef::Ref*) {
    playButtonSound();
    auto alive = closePanel(*this);
}

bool DayCheckLayer::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    if (target != this)
        return true;
    std::string name(memberName);
    // The scene file counts days from 1 and the arrays from 0, so "sprite3" binds sprites_[2] and
    // "menu7" binds menus_[6]. Names that match no day fall through to the two single buttons
    // below.
    for (int i = 0; i < kDayCount; ++i) {
        std::string number = std::to_string(i + 1);
        if (name == "sprite" + number)
            return SceneFile::bindMembers(this, target, memberName, node,
                                          SceneMember(memberName, sprites_[i]));
        if (name == "menu" + number)
            return SceneFile::bindMembers(this, target, memberName, node,
                                          SceneMember(memberName, menus_[i]));
    }
    return SceneFile::bindMembers(this, target, memberName, node,
                                  SceneMember("closeMenue", closeMenue),
                                  SceneMember("rewardMenue", rewardMenue));
}

reef::MenuSelector DayCheckLayer::onResolveMenuSelector(reef::Ref* target,
                                                        const char* selectorName) {
    return SceneFile::resolveMenu(
        this, target, selectorName,
        {{"closeClick", reef::menuSelector(&DayCheckLayer::closeClick)},
         {"rewardClick", reef::menuSelector(&DayCheckLayer::rewardClick)}});
}
