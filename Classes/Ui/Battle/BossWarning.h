// What the boss clock shows: the warning banner with the due boss and its prize
// five seconds ahead, and, when a boss arrives, the beginner's pointers next to
// the skills not yet used.
#pragma once

#include "reef/base/RefPtr.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/scene/Node.h"

class BattleContext;
class SkillBar;

class BossWarning {
public:
    /// Binds the members of "GameLayer.ccbi" this part uses (`m_tips_node`); whether `name` is one.
    bool bindMember(const char* name, reef::Node* node);
    reef::Node* getTipsNode() const { return bannerHolder_.get(); }

    /// `skills`: the bar whose buttons the skill guides point at.
    BossWarning(BattleContext& battle, const SkillBar& skills) : battle_(battle), skills_(skills) {}

    /// The boss music, the siren and the banner of the due boss; it goes when its sequence ends.
    void show();
    void remove();
    /// A pointer beside each skill not used yet, unless one is there.
    void showSkillGuides();

    reef::Node* getBanner() const { return banner_.get(); }

private:
    BattleContext& battle_;
    const SkillBar& skills_;
    reef::RefPtr<reef::Node> banner_;
    reef::RefPtr<reef::TimelinePlayer> timeline_;
    reef::RefPtr<reef::Node> bannerHolder_;  ///< "m_tips_node"
};
