// The cannon tip beside the cannon: it suggests raising the power when a
// stronger unlocked cannon pays, unlocking the next cannon when the coins cover
// it, or, now and then, shows the next cannon to look forward to (the teaser,
// at most once per 15 s, hiding by itself).
//
// The tip is made once per battle on first need and then only shown, hidden and
// relabelled; its tag records what a press does.
#pragma once

#include "Ui/Toolkit/CcbMenuFather.h"
#include "reef/base/RefPtr.h"

class BattleContext;

class CannonTip {
public:
    /// Binds the members of "GameLayer.ccbi" this part uses (`unlockTipsNode`); whether `name` is
    /// one.
    bool bindMember(const char* name, reef::Node* node);
    reef::Node* getUnlockTipsNode() const { return tipHolder_.get(); }

    /// Tags of the tip: what it shows and what a press does.
    static constexpr int kRaisePower = 0;
    static constexpr int kUnlock = 1;
    static constexpr int kTeaser = -1;
    /// A tip made but not yet shown: a new node's tag is already kTeaser, so without its own tag
    /// the first teaser would skip "tips" and show an empty box.
    static constexpr int kNoLook = -2;
    static constexpr float kTeaserSeconds = 15;

    explicit CannonTip(BattleContext& battle) : battle_(battle) {}

    void updateUnlockTips();
    /// The teaser's time is up: the tip hides.
    void fade();

    CcbMenuFather* getMenu() const { return menu_.get(); }
    bool isTeaserShowing() const { return teaserShowing_; }

private:
    void hide();
    /// Shows the tip with its look for `tag`; "blind" plays when the look changes.
    void show(int tag);
    void showTeaser(int nextIndex);

    BattleContext& battle_;
    reef::RefPtr<CcbMenuFather> menu_;
    bool teaserShowing_ = false;
    reef::RefPtr<reef::Node> tipHolder_;  ///< "unlockTipsNode"
};
