// The battle's three skills on their animated buttons: freeze stops every fish
// and holds spawning and the boss clock, rapid fire shoots three bullets per
// aim, rage shoots in five directions. A skill runs for its button's "daojishi"
// sequence, cools during "lengque" and is ready again with "changtai"; the
// sequence lengths in the button files are the skills' durations. While a skill
// runs or cools, its button shows the whole seconds left.
//
// The first use of a skill retires its beginner's pointer and saves its flag.
//
// The bar keeps whether each skill runs; its sequence ends come back to it through
// closures guarded by the battle, which owns the bar.
#pragma once

#include <array>
#include <cstddef>

#include "reef/base/RefPtr.h"
#include "reef/scene/Node.h"

class BattleContext;
class CcbMenuFather;

class SkillBar {
public:
    enum Skill { Freeze = 0, Rapid = 1, Rage = 2 };
    static constexpr int kSkillCount = 3;

    explicit SkillBar(BattleContext& battle) : battle_(battle) {}

    /// Binds the members of "GameLayer.ccbi" the bar uses (`pause_button`, `rapid_button`,
    /// `violent_button`: the buttons' places; `texiao_node`: the effects'; `xinshouzhiyin`:
    /// the pointers guiding a first use); whether `name` is one.
    bool bindMember(const char* name, reef::Node* node);
    /// The place node of `skill`'s button (its button is the child tagged 1), or null.
    reef::Node* placeOf(int skill) const;
    /// Where the skills' screen effects play.
    reef::Node* getEffectHolder() const { return effectHolder_.get(); }
    /// Where the pointers to the skill buttons not used yet are shown (tags 2, 3, 4).
    reef::Node* getGuideHolder() const { return guideHolder_.get(); }

    /// The skill whose button this is, or -1.
    int skillOf(const CcbMenuFather* button) const;
    /// Starts (or restarts) `skill`.
    void start(int skill);
    /// The end of the skill's "daojishi": it cools down.
    void countdownEnded(int skill);
    /// The end of its "lengque" (and of every later sequence of the button): ready.
    void cooldownEnded(int skill);
    /// The end of its screen effect.
    void effectEnded(int skill);
    /// Whether `skill` runs (from its start to the end of its "daojishi").
    bool isActive(int skill) const { return active_[static_cast<std::size_t>(skill)]; }
    /// Sets whether `skill` runs, without its button or effect (a test's set-up, say).
    void setActive(int skill, bool active);

    /// The seconds left of `skill`'s run or cool-down, as its button shows them; 0 when ready.
    int secondsShown(int skill) const;

private:
    CcbMenuFather* buttonOf(int skill) const;
    /// Counts down the seconds of the button's `sequence` on its label (tag 2).
    void countSeconds(int skill, const char* sequence);
    void showSeconds(int skill);
    void setFishPaused(bool paused);

    BattleContext& battle_;
    std::array<bool, kSkillCount> active_{};
    std::array<float, kSkillCount> secondsLeft_{};
    reef::RefPtr<reef::Node> freezePlace_;   ///< "pause_button"
    reef::RefPtr<reef::Node> rapidPlace_;    ///< "rapid_button"
    reef::RefPtr<reef::Node> ragePlace_;     ///< "violent_button"
    reef::RefPtr<reef::Node> effectHolder_;  ///< "texiao_node"
    reef::RefPtr<reef::Node> guideHolder_;   ///< "xinshouzhiyin"
};
