/*
 * Chooses which hint the cannon tip shows from the current cannon, the highest unlocked one and
 * the player's coins. Each update runs the whole choice again, so it can be called repeatedly; the
 * tip's tag remembers the current look and keeps a sequence from restarting. The teaser alone is
 * timed, through a named timer on the battle layer.
 */
#include "Ui/Battle/CannonTip.h"

#include <cstdio>
#include <string>

#include "App/Services/Texts.h"
#include "Core/Cannon.h"
#include "Core/SceneLook.h"
#include "Data/GameData.h"
#include "Ui/Battle/BattleContext.h"
#include "Ui/Toolkit/CcbMenu.h"
#include "Ui/Toolkit/SceneFile.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Layer.h"

namespace {

/// The battle's timer that fades the teaser.
const std::string kFadeTimer = "unlockTipsFade";

constexpr int kRaiseWhenCoinsCover = 70;

reef::Node* card(CcbMenuFather* menu) {
    return menu->getChildByTag(1);
}

// A missing card, or a child that is not a label, makes this a no-op, because the cast of null
// gives null.
void setLabel(CcbMenuFather* menu, int tag, const std::string& text) {
    reef::Node* holder = card(menu);
    if (auto* label = dynamic_cast<reef::LabelTTF*>(holder ? holder->getChildByTag(tag) : nullptr))
        label->setString(text);
}

// The translated text serves as the format, so every translation must keep exactly one %d. Results
// longer than 63 bytes are cut.
std::string cannonName(int power) {
    char text[64];
    std::snprintf(text, sizeof text, Texts::tr("%d倍炮").c_str(), power);
    return text;
}

}  // namespace

void CannonTip::hide() {
    if (menu_)
        menu_->setVisible(false);
}

// Needs an existing menu_, unlike hide(). The tag is compared before it is overwritten, so "blind"
// plays on a change of look and not on every update.
void CannonTip::show(int tag) {
    menu_->setVisible(true);
    if (menu_->getTag() != tag && menu_->getTimelinePlayer())
        menu_->getTimelinePlayer()->runSequence("blind");
    menu_->setTag(tag);
}

void CannonTip::updateUnlockTips() {
    Cannon* cannon = battle_.getCannon();
    if (!cannon)
        return;
    GameData* data = GameData::getSharedGameData();
    const auto& cannons = data->getCannonInfos();
    int index = cannon->getCannonIndex();
    int unlocked = data->getCannonInfoIndex();
    int last = static_cast<int>(cannons.size()) - 1;
    int coins = data->getScore();
    if (index >= last) {
        hide();
        return;
    }
    // The check against `last` above keeps index + 1 inside the list.
    int nextPower = cannons[static_cast<size_t>(index + 1)].multiply_power;
    if (index < unlocked && coins < nextPower) {
        hide();
        return;
    }
    if (!menu_) {
        CcbMenu* tip =
            CcbMenu::createWithNameAndDelegate("UnlockTips.ccbi", &battle_.getMenuDelegate());
        if (!tip || !tipHolder_.get())
            return;
        tip->setTag(kNoLook);
        menu_.reset(tip);
        tipHolder_.get()->addChild(tip);
    }
    if (index < unlocked) {
        // For a next power of 10 the suggestion needs at least 700 coins, while 10 to 699 coins
        // hide the tip.
        if (coins < kRaiseWhenCoinsCover * nextPower) {
            hide();
            return;
        }
        show(kRaisePower);
        setLabel(menu_.get(), 1, Texts::tr("加大炮倍"));
        setLabel(menu_.get(), 2, Texts::tr("获得更多奖励"));
        return;
    }
    // From here on the player already uses the strongest unlocked cannon, so the hint concerns the
    // one after it, if there is one.
    if (unlocked + 1 > last)
        return;
    const CannonInfo& next = cannons[static_cast<size_t>(unlocked + 1)];
    // The comparison is strict: with a cost of 500, the unlock hint starts at 501 coins.
    if (coins > next.unlock_cost) {
        show(kUnlock);
        setLabel(menu_.get(), 1, cannonName(next.multiply_power));
        setLabel(menu_.get(), 2, Texts::tr("已经可以解锁"));
    } else if (!teaserShowing_ && menu_->isVisible()) {
        showTeaser(unlocked + 1);
    }
}

void CannonTip::showTeaser(int nextIndex) {
    const CannonInfo& next =
        GameData::getSharedGameData()->getCannonInfos()[static_cast<size_t>(nextIndex)];
    if (menu_->getTag() != kTeaser && menu_->getTimelinePlayer())
        menu_->getTimelinePlayer()->runSequence("tips");
    setLabel(menu_.get(), 4, cannonName(next.multiply_power));
    if (reef::Node* holder = card(menu_.get()) ? card(menu_.get())->getChildByTag(3) : nullptr) {
        SceneLook model = SceneLook::read(next.cannon_model.c_str());
        if (model) {
            // The holder is emptied first, or the model of an earlier teaser would stay under the
            // new one.
            holder->removeAllChildren();
            model.root->setAnchorPoint({0.5f, 0});
            holder->addChild(model.root.get());
        }
    }
    // Set only after the comparison above, which would otherwise never see a change and never play
    // "tips".
    menu_->setTag(kTeaser);
    teaserShowing_ = true;
    // Dropping a pending timer of the same name gives this teaser its full time; the new one fires
    // once.
    battle_.getBattleLayer().unschedule(kFadeTimer);
    battle_.getBattleLayer().schedule([this](float) { fade(); }, kFadeTimer, 0, 0, kTeaserSeconds);
}

void CannonTip::fade() {
    hide();
    teaserShowing_ = false;
}

bool CannonTip::bindMember(const char* name, reef::Node* node) {
    return SceneFile::bindNamed(name, node, SceneMember("unlockTipsNode", tipHolder_));
}
