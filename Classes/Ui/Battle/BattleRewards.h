// The feedback of coins in the battle: coin bursts flying to the coin icon,
// floating numbers, the turntable effects of special catches played one after
// another, the flashes of bosses and special fish, and rewards paid outside a
// catch.
//
// The battle layer owns one and forwards its named operations here; animation
// ends come back here through closures guarded by the battle. It binds the holders
// it draws into itself. Every node made here is a child of one of the
// battle's bound holders and goes with the battle.
#pragma once

#include <deque>
#include <string>

#include "reef/base/Geometry.h"
#include "reef/base/RefPtr.h"
#include "reef/scene/Node.h"

class BattleContext;
class Fish;
struct FishInfo;

class BattleRewards {
public:
    /// Binds the members of "GameLayer.ccbi" this part uses (`coin_effect_node`,
    /// `zhuanpan_effect_node`, `num_node`); whether `name` is one.
    bool bindMember(const char* name, reef::Node* node);
    reef::Node* getCoinEffectNode() const { return flashHolder_.get(); }
    reef::Node* getZhuanpanEffectNode() const { return turntableHolder_.get(); }
    reef::Node* getNumNode() const { return numberHolder_.get(); }

    static constexpr float kCoinSoundCoolSeconds = 0.5f;
    explicit BattleRewards(BattleContext& battle) : battle_(battle) {}

    /// The burst file of a burst of `count` coins.
    static const char* burstFileFor(int count);
    /// The turntable file of a catch of `info` with `count` coins, or null when it has none.
    static const char* goldEffectFileFor(bool boss, const FishInfo& info, int count);

    /// Coins of the burst for `count` fly from the world point `from` to the coin icon.
    void generateCoin(const reef::Point& from, int count);
    /// A floating number of `value` at the world point `at`.
    void generateNum(const reef::Point& at, int value);
    /// Pays `amount` at once, then shows a number and a burst from the window centre; the
    /// first coin's departure plays the coin sound and picks a power for the new purse.
    void getReward(int amount);

    void addGoldEffect(int count, FishInfo* info, int power);
    void generateGoldEffect();
    void removeGoldEffect();
    void addFishEffect(Fish* fish);
    void removeFishEffect();

    reef::Node* getGoldEffectNode() const { return goldEffectNode_.get(); }
    reef::Node* getFishEffectNode() const { return fishEffectNode_.get(); }
    const std::deque<std::string>& getGoldEffectFiles() const { return goldEffectFiles_; }
    const std::deque<int32_t>& getGoldEffectValues() const { return goldEffectValues_; }

private:
    /// Which steps a flying coin takes besides its flight.
    enum class Flight { CatchFirst, RewardFirst, Follower };

    void launchBurst(const char* file, const reef::Point& from, int rewardAmount);
    void flyCoin(reef::Node* coin, float delay, Flight flight);
    /// The first coin of a catch's burst: the coin sound unless it is cooling (0.5 s).
    void playCatchCoinSound();
    /// Floats `number`, added to the numbers' holder at the world point `at`.
    void floatNumber(reef::Node* number, const reef::Point& at);
    /// The coin icon's place in the coin batch node's space.
    reef::Point coinTarget() const;

    BattleContext& battle_;
    reef::RefPtr<reef::Node> goldEffectNode_;
    std::deque<std::string> goldEffectFiles_;
    std::deque<int32_t> goldEffectValues_;
    reef::RefPtr<reef::Node> fishEffectNode_;
    bool coinSoundCooling_ = false;
    reef::RefPtr<reef::Node> flashHolder_;      ///< "coin_effect_node"
    reef::RefPtr<reef::Node> turntableHolder_;  ///< "zhuanpan_effect_node"
    reef::RefPtr<reef::Node> numberHolder_;     ///< "num_node"
};
