// The coin and level displays of the battle: crediting a payment (with its coin
// stack for a catch), the level number and experience bar, and the coin
// recovery that refills an exactly empty purse with 5 coins after the length of
// "recover" in "CoinRecover.ccbi".
#pragma once

#include "reef/base/RefPtr.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/scene/ProgressTimer.h"
#include "reef/scene/Sprite.h"

class BattleContext;
class GoldControl;

class ScoreBoard {
public:
    /// Binds the members of "GameLayer.ccbi" this part uses (`dengji`, `coinRecoverNode`); whether
    /// `name` is one.
    bool bindMember(const char* name, reef::Node* node);
    reef::Node* getLevelNode() const { return levelHolder_.get(); }
    reef::Node* getCoinRecoverNode() const { return recoveryHolder_.get(); }

    explicit ScoreBoard(BattleContext& battle) : battle_(battle) {}

    /// Wraps the bound experience sprite `fill` in a bar timer at its place.
    void buildExpBar(reef::Sprite* fill);
    /// Reads "CoinRecover.ccbi" into its holder, shows "no", and starts a recovery if due.
    void buildCoinRecover();

    void updateScoreUI(int amount, bool withStack, int power);
    /// A stack of amount ÷ power ÷ 6 + 1 layers (at most 78) labelled with the amount.
    void updateGoldControl(int amount, int power);
    void updateExp();
    /// Starts a recovery when the coins are exactly 0 and none is running.
    void updateCoinRecover();
    /// "recover" ended: 5 coins, then "nomal".
    void coinRecoverCall();
    /// "nomal" ended: the cycle is over (and starts again if the purse is empty again).
    void coinRecoverNomalCall();

    GoldControl* getGoldControl() const;
    reef::ProgressTimer* getExpBar() const { return expBar_.get(); }
    reef::TimelinePlayer* getCoinRecoverManager() const { return coinRecoverManager_.get(); }
    bool isCoinRecovering() const { return coinRecovering_; }

private:
    BattleContext& battle_;
    reef::RefPtr<reef::Node> goldControl_;
    reef::RefPtr<reef::ProgressTimer> expBar_;
    reef::RefPtr<reef::TimelinePlayer> coinRecoverManager_;
    bool coinRecovering_ = false;
    reef::RefPtr<reef::Node> levelHolder_;     ///< "dengji"
    reef::RefPtr<reef::Node> recoveryHolder_;  ///< "coinRecoverNode"
};
