/*
 * Runs each skill through a chain of button sequences, where the end of one starts the next: start
 * plays "daojishi", countdownEnded plays "lengque" and cooldownEnded plays "changtai". Beside the
 * chain, one named timer per skill on the battle layer counts secondsLeft_ down for the label, and
 * the screen effect plays and is removed on its own. The active flag covers only the first step,
 * while the seconds cover the first two. The sequences decide when a phase ends; the timer only
 * feeds the label.
 */
#include "Ui/Battle/SkillBar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "App/Services/Sound.h"
#include "Core/Fish.h"
#include "Core/SceneLook.h"
#include "Data/GameData.h"
#include "Ui/Battle/BattleContext.h"
#include "Ui/Toolkit/CcbMenuFather.h"
#include "Ui/Toolkit/SceneFile.h"
#include "reef/analytics/Analytics.h"
#include "reef/base/Log.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Layer.h"

namespace {

struct SkillInfo {
    const char* effectFile;
    int effectTag;
    const char* event;
    int pointerTag;
    bool (GameData::*used)() const;
    void (GameData::*setUsed)(bool);
};

// The rows are indexed by Skill, so their order must follow Freeze, Rapid, Rage. The member
// pointers let start read and set each skill's own first-use flag without a switch.
constexpr SkillInfo kSkills[SkillBar::kSkillCount] = {
    {"dingping_tx.ccbi", 1, "dingping", 2, &GameData::isDingpingUse, &GameData::setDingpingUse},
    {"jisu_tx.ccbi", 2, "jisu", 3, &GameData::isJisuUse, &GameData::setJisuUse},
    {"kuangbao_tx.ccbi", 3, "kuangbao", 4, &GameData::isKuangbaoUse, &GameData::setKuangbaoUse},
};

/// The label on a skill button that shows the seconds left.
constexpr int kSecondsTag = 2;

std::string secondsTimer(int skill) {
    return "skillSeconds" + std::to_string(skill);
}

float sequenceSeconds(const reef::TimelinePlayer& player, const char* name) {
    for (const reef::TimelineSequence& sequence : player.getSequences()) {
        if (sequence.name == name)
            return sequence.duration;
    }
    // A name the player does not have counts as zero seconds, which shows as an empty label.
    return 0;
}

}  // namespace

// Null when the skill is out of range, its place is not bound, or the child tagged 1 is not a
// CcbMenuFather; the callers check for it.
CcbMenuFather* SkillBar::buttonOf(int skill) const {
    reef::Node* holder = placeOf(skill);
    return holder ? dynamic_cast<CcbMenuFather*>(holder->getChildByTag(1)) : nullptr;
}

int SkillBar::skillOf(const CcbMenuFather* button) const {
    for (int skill = 0; skill < kSkillCount; ++skill) {
        // The null test matters: a skill without a button also yields null from buttonOf and would
        // otherwise match a null argument.
        if (button && buttonOf(skill) == button)
            return skill;
    }
    return -1;
}

void SkillBar::setActive(int skill, bool active) {
    active_[static_cast<std::size_t>(skill)] = active;
}

// The fish and their looks: a frozen fish neither swims nor animates.
void SkillBar::setFishPaused(bool paused) {
    // Reaches only the fish present at this moment; one added later is not paused by this call.
    for (Fish* fish : battle_.getFishes()) {
        if (paused)
            fish->pauseSwimming();
        else
            fish->resumeSwimming();
    }
}

// `skill` must be 0 to 2, since it indexes the table and the arrays unchecked.
void SkillBar::start(int skill) {
    const SkillInfo& info = kSkills[skill];
    reef::log("SkillBar: skill %d starts", skill);
    if (CcbMenuFather* button = buttonOf(skill); button && button->getTimelinePlayer()) {
        button->getTimelinePlayer()->runSequence("daojishi");
        button->getTimelinePlayer()->setCompletedCallback(&battle_.getBattleLayer(),
                                                          [this, skill] { countdownEnded(skill); });
    }
    countSeconds(skill, "daojishi");
    setActive(skill, true);
    if (SceneLook effect = SceneLook::read(info.effectFile); effect && effectHolder_.get()) {
        effect.root->setTag(info.effectTag);
        if (effect.timeline) {
            effect.timeline->runSequence("in");
            effect.timeline->setCompletedCallback(&battle_.getBattleLayer(),
                                                  [this, skill] { effectEnded(skill); });
        }
        // The tag given here is how effectEnded finds the effect again to remove it.
        effectHolder_.get()->addChild(effect.root.get(), effect.root->getZOrder(), info.effectTag);
    }
    if (skill == Freeze)
        setFishPaused(true);
    reef::Analytics::getInstance()->event(info.event);
    Sound::Instance()->playEffect("audio_skillbutton.mp3");
    GameData* data = GameData::getSharedGameData();
    // Only the first use gets here: once the flag is set, later starts neither look for the
    // pointer nor store anything.
    if (!(data->*info.used)()) {
        if (reef::Node* guides = guideHolder_.get())
            if (reef::Node* pointer = guides->getChildByTag(info.pointerTag))
                pointer->removeFromParentAndCleanup(true);
        (data->*info.setUsed)(true);  // stores and flushes
    }
}

void SkillBar::countdownEnded(int skill) {
    if (CcbMenuFather* button = buttonOf(skill); button && button->getTimelinePlayer()) {
        button->getTimelinePlayer()->runSequence("lengque");
        // This replaces the callback set by start, so the end of "lengque" leads to cooldownEnded
        // and not back here.
        button->getTimelinePlayer()->setCompletedCallback(&battle_.getBattleLayer(),
                                                          [this, skill] { cooldownEnded(skill); });
    }
    countSeconds(skill, "lengque");
    setActive(skill, false);
    if (skill == Freeze)
        setFishPaused(false);
}

void SkillBar::cooldownEnded(int skill) {
    if (CcbMenuFather* button = buttonOf(skill); button && button->getTimelinePlayer())
        button->getTimelinePlayer()->runSequence("changtai");
    // The timer has no end of its own: it would go on ticking at zero if it were not unscheduled
    // here.
    battle_.getBattleLayer().unschedule(secondsTimer(skill));
    secondsLeft_[static_cast<std::size_t>(skill)] = 0;
}

void SkillBar::countSeconds(int skill, const char* sequence) {
    CcbMenuFather* button = buttonOf(skill);
    if (!button || !button->getTimelinePlayer())
        return;
    secondsLeft_[static_cast<std::size_t>(skill)] =
        sequenceSeconds(*button->getTimelinePlayer(), sequence);
    // Shown at once, so the label does not wait for the timer's first tick.
    showSeconds(skill);
    // One timer counts both sequences: the run's gives way to the cool-down's.
    battle_.getBattleLayer().unschedule(secondsTimer(skill));
    battle_.getBattleLayer().schedule(
        [this, skill](float delta) {
            float& left = secondsLeft_[static_cast<std::size_t>(skill)];
            // Clamped at zero, because the last tick usually oversteps: 0.01 s left minus a 0.016
            // s frame gives 0, not a negative rest.
            left = std::max(0.0f, left - delta);
            showSeconds(skill);
        },
        secondsTimer(skill));
}

int SkillBar::secondsShown(int skill) const {
    // A second is shown until it has fully passed: 7.2 s left reads "8".
    return static_cast<int>(std::ceil(secondsLeft_[static_cast<std::size_t>(skill)] - 1e-4f));
}

void SkillBar::showSeconds(int skill) {
    CcbMenuFather* button = buttonOf(skill);
    auto* label =
        button ? dynamic_cast<reef::LabelTTF*>(button->getChildByTag(kSecondsTag)) : nullptr;
    if (!label)
        return;
    int seconds = secondsShown(skill);
    std::string text = seconds > 0 ? std::to_string(seconds) : "";
    // The timer calls this on each tick, but the text changes about once a second; comparing first
    // avoids setting the same string again.
    if (label->getString() != text)
        label->setString(text);
}

void SkillBar::effectEnded(int skill) {
    reef::Node* effects = effectHolder_.get();
    if (!effects)
        return;
    if (reef::Node* effect = effects->getChildByTag(kSkills[skill].effectTag))
        effect->removeFromParentAndCleanup(true);
}

bool SkillBar::bindMember(const char* name, reef::Node* node) {
    return SceneFile::bindNamed(
        name, node, SceneMember("pause_button", freezePlace_),
        SceneMember("rapid_button", rapidPlace_), SceneMember("violent_button", ragePlace_),
        SceneMember("texiao_node", effectHolder_), SceneMember("xinshouzhiyin", guideHolder_));
}

reef::Node* SkillBar::placeOf(int skill) const {
    // The order must match Skill, as in kSkills. An index outside the range gives null instead of
    // reading past the array.
    const reef::RefPtr<reef::Node>* places[kSkillCount] = {&freezePlace_, &rapidPlace_,
                                                           &ragePlace_};
    return skill >= 0 && skill < kSkillCount ? places[skill]->get() : nullptr;
}
