/*
 * Credits coins to the shared profile and keeps the coin row, level number, experience bar and
 * recovery animation in step with it. A payment enters at updateScoreUI, which changes the score
 * before it touches any display. Recovery is a cycle: an empty purse runs "recover", its end pays
 * through the battle and runs "nomal", and the end of that clears the running flag and checks the
 * purse again.
 */
#include "Ui/Battle/ScoreBoard.h"

#include "Core/SceneLook.h"
#include "Data/GameData.h"
#include "Ui/Battle/BattleContext.h"
#include "Ui/Battle/GoldControl.h"
#include "Ui/Toolkit/NumSprite.h"
#include "Ui/Toolkit/SceneFile.h"
#include "reef/scene/Layer.h"
#include "reef/scene/SpriteBatchNode.h"

namespace {

constexpr int kFirstScoreLimit = 3000;
constexpr int kRecoveryCoins = 5;

}  // namespace

GoldControl* ScoreBoard::getGoldControl() const {
    return static_cast<GoldControl*>(goldControl_.get());
}

void ScoreBoard::buildExpBar(reef::Sprite* fill) {
    if (!fill || !fill->getParent())
        return;
    // This reference keeps the sprite alive once it leaves its parent, which may have held the
    // last one, until the timer takes it.
    auto kept = reef::RefPtr<reef::Sprite>::retain(fill);
    reef::Node* parent = fill->getParent();
    reef::Point where = fill->getPosition();
    fill->removeFromParentAndCleanup(false);
    reef::ProgressTimer* bar = reef::ProgressTimer::create(fill);
    bar->setType(reef::ProgressTimerType::Bar);
    // The bar changes along x only and from the left edge, so it keeps its full height and grows
    // rightwards.
    bar->setBarChangeRate({1, 0});
    bar->setMidpoint({0, 0.5f});
    bar->setAnchorPoint({0, 0.5f});
    bar->setPosition(where);
    parent->addChild(bar);
    expBar_.reset(bar);
}

void ScoreBoard::buildCoinRecover() {
    reef::Node* holder = recoveryHolder_.get();
    SceneLook look = SceneLook::read("CoinRecover.ccbi");
    if (!look || !holder)
        return;
    look.root->setAnchorPoint(holder->getAnchorPoint());
    holder->addChild(look.root.get());
    coinRecoverManager_ = look.timeline;
    if (coinRecoverManager_)
        coinRecoverManager_->runSequence("no");
    updateCoinRecover();
}

void ScoreBoard::updateScoreUI(int amount, bool withStack, int power) {
    GameData* data = GameData::getSharedGameData();
    data->changeScore(amount);
    // Strictly above the limit: a score of exactly 3000 leaves the flag set, 3001 clears it.
    if (data->getScore() > kFirstScoreLimit && data->isFirstScore())
        data->setFirstScore(false);
    reef::SpriteBatchNode* coins = battle_.getCoinBatchNode();
    // The row is made by the first payment that finds a coin batch, and before updateGoldControl,
    // which returns without it.
    if (!goldControl_ && coins) {
        GoldControl* row = GoldControl::create();
        row->setAnchorPoint({0, 0});
        row->setPosition({300, 5});
        coins->addChild(row);
        goldControl_.reset(row);
    }
    if (withStack && amount > 0)
        updateGoldControl(amount, power);
    battle_.updateUnlockTips();
}

void ScoreBoard::updateGoldControl(int amount, int power) {
    if (!goldControl_ || power <= 0)
        return;
    // Both divisions drop the remainder: 100 coins at power 7 give 14, then 2, plus 1, so 3
    // layers.
    getGoldControl()->AddGold(amount, amount / power / 6 + 1);
}

void ScoreBoard::updateExp() {
    GameData* data = GameData::getSharedGameData();
    if (reef::Node* holder = levelHolder_.get()) {
        holder->removeAllChildren();
        NumSprite* level = NumSprite::create(data->getLevel(), NumberType::Plain, false);
        level->setAnchorPoint(holder->getAnchorPoint());
        holder->addChild(level, 1, 1);
    }
    // The quotient is already a percentage: 250 experience at level 5 gives 50, and 100 times the
    // level fills the bar.
    if (expBar_ && data->getLevel() > 0)
        expBar_->setPercentage(
            static_cast<float>(static_cast<double>(data->getExp()) / data->getLevel()));
}

void ScoreBoard::updateCoinRecover() {
    if (coinRecovering_ || GameData::getSharedGameData()->getScore() != 0 || !coinRecoverManager_)
        return;
    coinRecovering_ = true;
    coinRecoverManager_->setCompletedCallback(&battle_.getBattleLayer(),
                                              [this] { coinRecoverCall(); });
    coinRecoverManager_->runSequence("recover");
}

void ScoreBoard::coinRecoverCall() {
    battle_.updateScoreUI(kRecoveryCoins, false, 1);
    battle_.playCoinAnim();
    // The callback is replaced before "nomal" runs, or its end would pay the coins again.
    coinRecoverManager_->setCompletedCallback(&battle_.getBattleLayer(),
                                              [this] { coinRecoverNomalCall(); });
    coinRecoverManager_->runSequence("nomal");
}

void ScoreBoard::coinRecoverNomalCall() {
    coinRecovering_ = false;
    updateCoinRecover();
}

bool ScoreBoard::bindMember(const char* name, reef::Node* node) {
    return SceneFile::bindNamed(name, node, SceneMember("dengji", levelHolder_),
                                SceneMember("coinRecoverNode", recoveryHolder_));
}
