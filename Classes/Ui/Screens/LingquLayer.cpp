/*
 * Reduces the hour and the last claimed slot index to currentSlot_ and claimable_, from which the
 * strip, the countdown and the tips are drawn. updateReward must run first: it sets both fields,
 * then rebuilds the positions, whose looks stripLook picks. A click on an icon comes back through
 * ccbMenuClick, which uses the icon's tag to claim or to open a tip. claim pays through the battle
 * when that is the parent, otherwise straight into the game data, and then closes the panel.
 */
#include "Ui/Screens/LingquLayer.h"

#include <string>

#include "App/Services/Texts.h"
#include "Data/GameData.h"
#include "Data/RewardClock.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Screens/LingquIcon.h"
#include "Ui/Screens/LingquLine.h"
#include "Ui/Screens/LingquTips.h"
#include "Ui/Toolkit/ButtonSound.h"
#include "Ui/Toolkit/ClosePanel.h"
#include "Ui/Toolkit/ModularLayer.h"
#include "Ui/Toolkit/PanelFrames.h"
#include "Ui/Toolkit/SceneFile.h"
#include "Ui/Toolkit/TextFormat.h"
#include "Ui/Toolkit/TipsLayer.h"
#include "reef/analytics/Analytics.h"
#include "reef/base/Log.h"

namespace {

// The source of the hourly rewards in the analytics coin-bonus reports.
constexpr int kBonusSource = 2;

}  // namespace

LingquLayer* LingquLayer::create() {
    return reef::createAutoreleased<LingquLayer>();
}

LingquLayer* LingquLayer::createLingquLayer() {
    loadPanelFrames();
    // updateReward runs in the callback, so the strip is filled before the panel is handed out.
    LingquLayer* panel =
        SceneFile::createPanel<LingquLayer>("LingquLayer.ccbi",
                                            {{"LingquLayer", LingquLayerBuilderLoad::loader()},
                                             {"ModularLayer", ModularLayerLoader::loader()}},
                                            [](LingquLayer* created) { created->updateReward(); });
    if (panel)
        GameData::getSharedGameData()->sendOnceEvent(GameData::OnceEvent::Lingqu);
    return panel;
}

LingquLayer::~LingquLayer() {
    reef::log("~LingquLayer");
}

// Icons and lines both sit at index k / 2: k = 4 gives icons_[2], k = 5 gives lines_[2]. Outside 0
// to 22 the result is null.
reef::Node* LingquLayer::getStripHolder(int k) const {
    if (k < 0 || k >= kStripLength)
        return nullptr;
    return k % 2 == 0 ? icons_[k / 2].get() : lines_[k / 2].get();
}

void LingquLayer::updateReward() {
    GameData* data = GameData::getSharedGameData();
    int hour = data->getTimeHour();
    int claimed = data->getHourRewardsIndex();
    currentSlot_ = RewardClock::hourSlotOf(hour);
    // A slot is claimable while the stored index is below it. With index 3 in slot 5 it is
    // claimable; claim stores 5, and 5 < 5 ends it. Slot 0 needs a negative index.
    claimable_ = claimed < currentSlot_;
    if (timelinePlayer_)
        timelinePlayer_->runSequence(claimable_ ? "lingqu" : "daojishi");
    for (int k = 0; k < kStripLength; ++k)
        buildStripPosition(k);
    if (!claimable_ && daojishi)
        daojishi->setString(data->getCoolTime());
}

bool LingquLayer::dayIsDone() const {
    return !claimable_ && currentSlot_ == RewardClock::kSlotCount - 1;
}

const char* LingquLayer::stripLook(int k) const {
    int now = 2 * currentSlot_;
    bool icon = k % 2 == 0;
    // Once the day's last slot is claimed, the next to open is tomorrow's first.
    if (dayIsDone() && k == 0)
        return "liang";
    if (claimable_) {
        if (k < now)
            return "hui";
        return k == now && icon ? "shan" : "liang";
    }
    if (icon)
        return k <= now ? "hui" : "liang";
    if (k < now)
        return "hui";
    return k == now + 1 ? "shan" : "liang";
}

void LingquLayer::buildStripPosition(int k) {
    reef::Node* holder = getStripHolder(k);
    if (!holder)
        return;
    // updateReward can run again on the same panel; without this the new icon or line would stack
    // on the old one.
    holder->removeAllChildren();
    reef::TimelinePlayer* player = nullptr;
    if (k % 2 == 0) {
        int slot = k / 2;
        LingquIcon* icon = LingquIcon::createWithDelegate(this);
        if (!icon)
            return;
        // The tag is the strip position, twice the slot; ccbMenuClick relies on it.
        holder->addChild(icon, icon->getZOrder(), k);
        if (icon->getTime())
            icon->getTime()->setString(formatText("%d:00", RewardClock::hourSlotStarts[slot]));
        if (icon->getJinbishu())
            icon->getJinbishu()->setString(
                formatText(Texts::tr("金币%d"), RewardClock::hourRewards[slot]));
        player = icon->getTimelinePlayer();
    } else {
        LingquLine* line = LingquLine::createWithDelegate(this);
        if (!line)
            return;
        holder->addChild(line);
        player = line->getTimelinePlayer();
    }
    if (player)
        player->runSequence(stripLook(k));
}

void LingquLayer::updateTime(const char* text) {
    if (!claimable_ && daojishi)
        daojishi->setString(text);
}

void LingquLayer::ccbMenuClick(CcbMenuFather* button) {
    playButtonSound();
    // In slot 3 the claimable icon has tag 6. claim may close the panel, so no tip is added after
    // it.
    if (button->getTag() == 2 * currentSlot_ && claimable_) {
        claim();
        return;
    }
    int slot = button->getTag() / 2;
    if (slot < 0 || slot >= kIconCount)
        return;
    if (LingquTips* tip = LingquTips::createTips(RewardClock::hourRewards[slot], slotState(slot)))
        addChild(tip);
}

std::string LingquLayer::slotState(int slot) const {
    int claimed = GameData::getSharedGameData()->getHourRewardsIndex();
    // With index 3 in slot 5, slot 3 reads claimed, 4 missed, 5 claimable and 6 its opening hour.
    // The second condition keeps an index above the current slot from marking a slot still to come
    // as claimed.
    if (slot == claimed && slot <= currentSlot_)
        return Texts::tr("已领取");
    // Must come before the missed test, which slot 0 would also match at the end of the day.
    if (dayIsDone() && slot == 0)
        return formatText(Texts::tr("%d:00开放"), RewardClock::hourSlotStarts[slot]);
    if (slot < currentSlot_)
        return Texts::tr("已错过");
    if (slot == currentSlot_)
        return Texts::tr(claimable_ ? "可领取" : "已领取");
    return formatText(Texts::tr("%d:00开放"), RewardClock::hourSlotStarts[slot]);
}

void LingquLayer::payClick(reef::Ref*) {
    claim();
}

void LingquLayer::claim() {
    playButtonSound();
    GameData* data = GameData::getSharedGameData();
    // Without network time nothing is paid or stored, and the panel stays open.
    if (data->getNetTime() == 0) {
        TipsLayer::show(this, Texts::tr("只有在联网状态下才能领取金币！"));
        return;
    }
    if (currentSlot_ < 0 || currentSlot_ >= RewardClock::kSlotCount)
        return;
    int coins = RewardClock::hourRewards[currentSlot_];
    data->setHourRewardsIndex(currentSlot_);
    // The parent decides how the coins are paid, and outside the battle it carries the success
    // tip, since this panel is about to close.
    reef::Node* parent = getParent();
    if (auto* battle = dynamic_cast<GameLayer*>(parent)) {
        battle->getReward(coins);
        battle->setLingquLayer(nullptr);
        battle->updateLingqu();
    } else {
        data->changeScore(coins);
        TipsLayer::show(parent, formatText(Texts::tr("获得%d金币！"), coins));
    }
    reef::Analytics::getInstance()->bonus(coins, kBonusSource);
    auto alive = closePanel(*this);
}

void LingquLayer::closeClick(reef::Ref*) {
    playButtonSound();
    if (auto* battle = dynamic_cast<GameLayer*>(getParent()))
        battle->setLingquLayer(nullptr);
    auto alive = closePanel(*this);
}

bool LingquLayer::onAssignMember(reef::Ref* target, const char* memberName, reef::Node* node) {
    if (target != this)
        return true;
    std::string name(memberName);
    // Names count from 1 and indexes from 0: "icon1" fills icons_[0] and "line11" fills
    // lines_[10].
    for (int i = 0; i < kIconCount; ++i) {
        if (name == "icon" + std::to_string(i + 1))
            return SceneFile::bindMembers(this, target, memberName, node,
                                          SceneMember(memberName, icons_[i]));
    }
    for (int i = 0; i < kLineCount; ++i) {
        if (name == "line" + std::to_string(i + 1))
            return SceneFile::bindMembers(this, target, memberName, node,
                                          SceneMember(memberName, lines_[i]));
    }
    return SceneFile::bindMembers(this, target, memberName, node, SceneMember("contend", contend),
                                  SceneMember("daojishi", daojishi));
}

reef::MenuSelector LingquLayer::onResolveMenuSelector(reef::Ref* target, const char* selectorName) {
    return SceneFile::resolveMenu(this, target, selectorName,
                                  {{"closeClick", reef::menuSelector(&LingquLayer::closeClick)},
                                   {"payClick", reef::menuSelector(&LingquLayer::payClick)}});
}
