/*
 * Builds the boss banner from scene files and places the beginner's pointers over the skill bar.
 * One banner is held at a time: showing a new one takes the old one down, and the end of its
 * timeline removes it. The pointers are not tracked here; their tags in the guide holder tell
 * which are already there.
 */
#include "Ui/Battle/BossWarning.h"

#include "App/Services/Sound.h"
#include "Core/SceneLook.h"
#include "Data/FishInfo.h"
#include "Data/GameData.h"
#include "Ui/Battle/BattleContext.h"
#include "Ui/Battle/SkillBar.h"
#include "Ui/Toolkit/NumSprite.h"
#include "Ui/Toolkit/SceneFile.h"
#include "reef/core/Director.h"
#include "reef/scene/Layer.h"

void BossWarning::show() {
    Sound::Instance()->playMusic("music_boss.mp3");
    Sound::Instance()->playEffect("music_boss_jinggao.mp3");
    SceneLook banner = SceneLook::read("BossTips.ccbi");
    if (!banner)
        return;
    // The old banner goes only once the new one has been read, so a failed read leaves it in
    // place.
    remove();
    banner_ = banner.root;
    timeline_ = banner.timeline;
    reef::Size window = reef::Director::getInstance()->getWinSize();
    banner.root->setPosition({window.width * 0.5f, window.height * 7 / 12});
    if (reef::Node* holder = bannerHolder_.get())
        holder->addChild(banner.root.get());
    if (timeline_)
        timeline_->setCompletedCallback(&battle_.getBattleLayer(), [this] { remove(); });
    // Without a due boss the banner still shows, but with neither picture nor prize.
    FishInfo* boss = battle_.dueBoss();
    if (!boss)
        return;
    if (reef::Node* picture = banner.root->getChildByTag(2)) {
        SceneLook model = SceneLook::read(boss->model.c_str());
        if (model) {
            model.root->setScale(0.6f);
            picture->addChild(model.root.get());
        }
    }
    if (reef::Node* prize = banner.root->getChildByTag(1)) {
        NumSprite* number = NumSprite::create(boss->gold_max, NumberType::Plain, false);
        number->setAnchorPoint(prize->getAnchorPoint());
        prize->addChild(number);
    }
}

void BossWarning::remove() {
    if (!banner_)
        return;
    // The local reference keeps the node alive until it has been detached, while the member is
    // given up beforehand.
    reef::RefPtr<reef::Node> banner = std::move(banner_);
    banner->removeFromParentAndCleanup(true);
}

void BossWarning::showSkillGuides() {
    reef::Node* guides = skills_.getGuideHolder();
    if (!guides)
        return;
    GameData* data = GameData::getSharedGameData();
    const struct {
        bool used;
        reef::Node* holder;
        int tag;
    } pointers[] = {
        {data->isDingpingUse(), skills_.placeOf(SkillBar::Freeze), 2},
        {data->isJisuUse(), skills_.placeOf(SkillBar::Rapid), 3},
        {data->isKuangbaoUse(), skills_.placeOf(SkillBar::Rage), 4},
    };
    for (const auto& pointer : pointers) {
        // The tag marks a pointer as present, so repeated calls do not stack a second one on the
        // same skill.
        if (pointer.used || !pointer.holder || guides->getChildByTag(pointer.tag))
            continue;
        SceneLook look = SceneLook::read("Zhiyin.ccbi");
        if (!look)
            continue;
        guides->addChild(look.root.get(), look.root->getZOrder(), pointer.tag);
        // The position is copied without conversion, so the guide holder and the skill's place
        // must share one coordinate space.
        look.root->setPosition(pointer.holder->getPosition());
    }
}

bool BossWarning::bindMember(const char* name, reef::Node* node) {
    return SceneFile::bindNamed(name, node, SceneMember("m_tips_node", bannerHolder_));
}
