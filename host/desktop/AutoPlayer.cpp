#include "AutoPlayer.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "App/Services/Texts.h"
#include "Core/Cannon.h"
#include "Core/Fish.h"
#include "Data/GameData.h"
#include "GameState.h"
#include "Ui/Battle/ConfirmLayer.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Screens/DayCheckLayer.h"
#include "Ui/Screens/EmptyLayer.h"
#include "Ui/Screens/ExitLayer.h"
#include "Ui/Screens/IntroLayer.h"
#include "Ui/Screens/LingquLayer.h"
#include "Ui/Screens/MissionLayer.h"
#include "Ui/Screens/StageLayer.h"
#include "Ui/Screens/UnlockLayer.h"
#include "reef/core/Director.h"
#include "reef/platform/Runner.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Scene.h"
#include "reef/ui/MenuItem.h"
#include "reef/ui/TableViewCell.h"

namespace {

using Kind = reef::ScriptedInput::Kind;

// Where "GameLayer.json" puts the power buttons (design points, bottom left).
const reef::Point kLowerPower{400, 32};
const reef::Point kRaisePower{624, 32};
/// A fish is worth aiming at only above the cannon and its buttons.
constexpr float kLowestAim = 90;

// How often each decision comes, in steps of 1/60 s.
constexpr long kPanelLookEvery = 30;
// At 60 steps a second, 40 steps are two thirds of a second, 12 a fifth, 600 ten seconds, 2700
// forty-five seconds, 3600 a minute and 7200 two minutes.
constexpr long kTitleMoveEvery = 40;
constexpr long kAimEvery = 12;
constexpr long kPowerEvery = 600;
constexpr long kSkillEvery = 2700;  // a skill now and then, not whenever one is ready
constexpr long kRewardEvery = 3600;
constexpr long kUnlockVisitEvery = 7200;

// A hidden ancestor hides the node too, and a node that is not running does not count even if it
// is visible. The node must not be null, because it is used again after the loop.
bool shownOnScreen(const reef::Node* node) {
    for (const reef::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible())
            return false;
    }
    return node->isRunning();
}

reef::Point middleOf(const reef::Node* node) {
    const reef::Size& size = node->getContentSize();
    // The point is given in the node's own coordinates, so the result is its middle whatever its
    // anchor point is.
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Leaves a border of 10 at the sides and 50 at the top. On a screen of 1024 by 576, x must lie
// between 10 and 1014 and y between `lowest` and 526, the limits themselves excluded.
bool insideScreen(const reef::Point& point, float lowest) {
    reef::Size screen = reef::Director::getInstance()->getWinSize();
    return point.x > 10 && point.x < screen.width - 10 && point.y > lowest &&
           point.y < screen.height - 50;
}

// Visits the node itself, then its descendants, parents before children. A match does not end the
// descent, so matches inside matches are visited too.
template <typename T, typename Visit>
void forEachNode(reef::Node* node, const Visit& visit) {
    if (!node)
        return;
    if (auto* found = dynamic_cast<T*>(node))
        visit(found);
    for (reef::Node* child : node->getChildren())
        forEachNode<T>(child, visit);
}

}  // namespace

AutoPlayer::AutoPlayer(reef::Platform& platform, uint32_t seed)
    : platform_(platform), random_(seed) {}

// The next time is counted from now, not from the missed time: at step 45 with `next` at 40 and an
// interval of 12, it becomes 57. A true answer uses up the turn, whatever the caller then manages
// to do.
bool AutoPlayer::due(long& next, long every) {
    if (step_ < next)
        return false;
    next = step_ + every;
    return true;
}

// The generator's raw output is the same everywhere; the standard distributions are not.
int AutoPlayer::chance(int outOf) {
    // The result runs from 0 to outOf - 1, so chance(4) == 0 holds about one time in four. `outOf`
    // must be above zero, as it is a divisor.
    return static_cast<int>(random_() % static_cast<uint32_t>(outOf));
}

void AutoPlayer::send(Kind kind, const reef::Point& point) {
    platform_.inject({0, kind, point});
}

void AutoPlayer::tap(const reef::Point& point) {
    send(Kind::Press, point);
    send(Kind::Release, point);
}

// True says that a tap was sent, not that the node reacted to it.
bool AutoPlayer::pressNode(reef::Node* node) {
    if (!node || !shownOnScreen(node))
        return false;
    tap(middleOf(node));
    return true;
}

bool AutoPlayer::pressButtonLabelled(const char* chinese) {
    // The Chinese text is the key; the comparison uses its translation, which is what the labels
    // show.
    std::string text = Texts::tr(chinese);
    reef::LabelTTF* label = nullptr;
    forEachNode<reef::LabelTTF>(
        reef::Director::getInstance()->getRunningScene(), [&](reef::LabelTTF* candidate) {
            // The first shown match in tree order wins; hidden labels with the same text are
            // passed over. The tap lands on the label's middle, so the label has to lie over its
            // button.
            if (!label && candidate->getString() == text && shownOnScreen(candidate))
                label = candidate;
        });
    return label && pressNode(label);
}

void AutoPlayer::step(long step) {
    step_ = step;
    summary_.frames = step + 1;
    watchPurse();
    if (holding_ && !GameState::battle()) {
        holding_ = false;
        target_.reset();
    }
    if (due(nextPanelLook_, kPanelLookEvery) && answerPanel())
        return;
    if (IntroLayer* title = GameState::title()) {
        playTitle(title);
    } else if (GameLayer* battle = GameState::battle()) {
        watchBattle(battle);
        playBattle(battle);
    }
}

// If several panels of the kind are shown, the last in tree order is returned.
template <typename T>
T* findPanel(reef::Node* root) {
    T* found = nullptr;
    forEachNode<T>(root, [&](T* panel) {
        if (shownOnScreen(panel))
            found = panel;
    });
    return found;
}

// What a player does with each panel: follows its offer, then closes what stays open.
bool AutoPlayer::answerPanel() {
    reef::Node* scene = reef::Director::getInstance()->getRunningScene();
    // The first look at a panel has tries 0, the next has 1, and so on. The count goes back to 0
    // at a look that finds no panel.
    int tries = panelTries_++;
    bool answered = false;
    reef::Node* panel = nullptr;
    GameLayer* battle = GameState::battle();
    IntroLayer* title = GameState::title();
    // A leave or quit question it did not mean to ask (a stray tap on the exit button): stay.
    if (battle && battle->getConfirmLayer()) {
        panel = battle->getConfirmLayer();
        answered = pressButtonLabelled("取消");
    } else if (title && title->getExitLayer()) {
        panel = title->getExitLayer();
        answered = pressButtonLabelled("取消");
    } else if (auto* stage = findPanel<StageLayer>(scene)) {
        panel = stage;
        // The second label is tried just when the first is not on screen.
        answered = pressButtonLabelled("下一关") || pressButtonLabelled("继续捕鱼");
    } else if (auto* missions = findPanel<MissionLayer>(scene)) {
        panel = missions;
        answered = pressButtonLabelled("确定") || pressButtonLabelled("知道了");
    } else if (auto* checkIn = findPanel<DayCheckLayer>(scene)) {
        panel = checkIn;
        reef::MenuItemImage* reward = checkIn->getRewardMenue();
        // The reward is tried at the first look alone; later looks fall through to the close
        // button.
        answered = tries == 0 && reward && reward->isEnabled() && pressNode(reward);
    } else if (auto* hourly = findPanel<LingquLayer>(scene)) {
        panel = hourly;
        answered = tries == 0 && pressButtonLabelled("领取");
    } else if (auto* empty = findPanel<EmptyLayer>(scene)) {
        panel = empty;
        // Two offers are followed in turn: the first look tries one label, the second the other,
        // and after that the panel is closed.
        answered = (tries == 0 && pressButtonLabelled("每日签到")) ||
                   (tries == 1 && pressButtonLabelled("整点领奖"));
    } else if (auto* unlock = findPanel<UnlockLayer>(scene)) {
        panel = unlock;
        answered = tries == 0 && !unlock->isBusy() && buyCannon(unlock);
    }
    if (!panel) {
        panelTries_ = 0;
        return false;
    }
    // A panel still open after its offer was taken (or that offers nothing) is closed.
    if (!answered && tries > 0)
        answered = pressCloseButton(panel);
    if (answered)
        ++summary_.panelsAnswered;
    // True even if nothing could be pressed, since the panel still covers the game.
    return true;
}

// The first card of the unlock list is the next cannon: tapped, it is bought if the purse
// allows.
bool AutoPlayer::buyCannon(reef::Node* panel) {
    // A careful player keeps a purse to play the new cannon with: it buys only when the
    // cannon costs at most half of the coins.
    GameData* profile = GameData::getSharedGameData();
    size_t next = static_cast<size_t>(profile->getCannonInfoIndex()) + 1;
    // The bounds test must come first, as it guards the index when there is no further cannon. A
    // cannon costing 500 is bought with 1000 coins but not with 999.
    if (next >= profile->getCannonInfos().size() ||
        profile->getCannonInfos()[next].unlock_cost * 2 > profile->getScore())
        return false;
    reef::TableViewCell* first = nullptr;
    forEachNode<reef::TableViewCell>(panel, [&](reef::TableViewCell* cell) {
        if (cell->getIdx() == 0 && shownOnScreen(cell))
            first = cell;
    });
    // The purse is read before the tap, so that a fall right after it proves a purchase. A tap
    // without a purchase still returns true, but is not counted as a cannon.
    int coinsBefore = GameData::getSharedGameData()->getScore();
    if (!first || !pressNode(first))
        return false;
    if (GameData::getSharedGameData()->getScore() < coinsBefore)
        ++summary_.cannonsBought;
    return true;
}

// Takes the usable item nearest the top right, judged by x + y: one at (900, 500) scores 1400 and
// beats one at (500, 100) with 600. The panel's close button therefore needs no label or name.
bool AutoPlayer::pressCloseButton(reef::Node* panel) {
    reef::MenuItem* best = nullptr;
    float bestReach = 0;
    forEachNode<reef::MenuItem>(panel, [&](reef::MenuItem* item) {
        if (!shownOnScreen(item) || !item->isEnabled())
            return;
        reef::Point at = middleOf(item);
        if (!best || at.x + at.y > bestReach) {
            best = item;
            bestReach = at.x + at.y;
        }
    });
    return best && pressNode(best);
}

// Coins spent and won are the purse's falls and rises, whatever caused them.
void AutoPlayer::watchPurse() {
    GameData* data = GameData::getSharedGameData();
    int coins = data->getScore();
    // A negative value means that there was no earlier look to compare with. Only the net change
    // of a step is seen: 50 won and 10 spent together count as 40 won.
    if (lastCoins_ >= 0) {
        if (coins < lastCoins_)
            summary_.coinsSpent += lastCoins_ - coins;
        else
            summary_.coinsWon += coins - lastCoins_;
    }
    lastCoins_ = coins;
    if (coins == 0 && summary_.firstEmptyFrame < 0)
        summary_.firstEmptyFrame = step_;
    int stage = data->getCurretStageId();
    // The first look just records the stage. A jump from 2 to 4 counts as two stages, and a step
    // back counts as none.
    if (lastStage_ > 0 && stage > lastStage_)
        summary_.stagesCleared += stage - lastStage_;
    lastStage_ = stage;
}

void AutoPlayer::watchBattle(GameLayer* battle) {
    // The battle counts its bullets and catches; a new battle (told apart by a weak
    // reference, since it may be made where the last one lay) counts from zero.
    if (watchedBattle_.get() != battle) {
        watchedBattle_.reset(battle);
        bulletsFiredSeen_ = 0;
        fishCaughtSeen_ = 0;
    }
    summary_.shots += battle->getBulletsFired() - bulletsFiredSeen_;
    summary_.catches += battle->getFishCaught() - fishCaughtSeen_;
    bulletsFiredSeen_ = battle->getBulletsFired();
    fishCaughtSeen_ = battle->getFishCaught();
}

// Opens the stage list, then taps the highest unlocked stage's card twice: once to select
// it, once to enter.
void AutoPlayer::playTitle(IntroLayer* title) {
    if (!due(nextTitleMove_, kTitleMoveEvery))
        return;
    // Opening the list and choosing a card are separate moves, at least 40 steps apart.
    if (!title->isStageListOpen()) {
        pressButtonLabelled("开始游戏");
        return;
    }
    // Stage ids begin at 1 and cell indices at 0, so stage 3 is cell 2.
    int wanted = GameData::getSharedGameData()->getCurretStageId() - 1;
    forEachNode<reef::TableViewCell>(title, [&](reef::TableViewCell* cell) {
        // A card scrolled off the screen may still be in the tree, and a tap at its position would
        // miss it.
        if (cell->getIdx() == wanted && insideScreen(middleOf(cell), 0))
            pressNode(cell);
    });
}

void AutoPlayer::playBattle(GameLayer* battle) {
    // Returning before the timers are asked keeps their turns, so overdue actions follow as soon
    // as touches work again.
    if (battle->getConfirmLayer() || battle->isTouchLocked())
        return;
    aim(battle);
    if (due(nextPower_, kPowerEvery))
        choosePower(battle);
    if (due(nextSkill_, kSkillEvery))
        useSkills(battle);
    // The timer restarts even when the button is not shown. The total counts taps, not rewards
    // received.
    if (due(nextReward_, kRewardEvery) && pressNode(battle->getLingquButton()))
        ++summary_.rewardTaps;
    // The random number is drawn only while the tip shows, so the tip also shifts the sequence of
    // later random choices.
    if (battle->isUnlockTipsShowing() && chance(4) == 0)
        pressNode(battle->getUnlockTipsMenu());
    if (due(nextUnlockVisit_, kUnlockVisitEvery))
        pressButtonLabelled("解锁炮台");
}

Fish* AutoPlayer::pickTarget(GameLayer* battle) {
    std::vector<Fish*> candidates;
    for (Fish* fish : battle->getFishes()) {
        // A fish without a parent has no place on the screen to convert.
        if (fish->isCaught() || !fish->getParent())
            continue;
        if (insideScreen(fish->getParent()->convertToWorldSpace(fish->getPosition()), kLowestAim))
            candidates.push_back(fish);
    }
    // Besides giving the caller its null, this keeps chance() from dividing by zero.
    if (candidates.empty())
        return nullptr;
    return candidates[static_cast<size_t>(chance(static_cast<int>(candidates.size())))];
}

// Holds fire on one fish, following it, for a second or three; now and then a single shot.
void AutoPlayer::aim(GameLayer* battle) {
    if (!due(nextAim_, kAimEvery))
        return;
    // Weak: a fish made where the target lay is another fish.
    Fish* target = target_.get();
    bool targetAlive = false;
    for (Fish* fish : battle->getFishes())
        targetAlive = targetAlive || (fish == target && !fish->isCaught());
    if (holding_) {
        reef::Point at = holdPoint_;
        if (targetAlive)
            at = target->getParent()->convertToWorldSpace(target->getPosition());
        if (!targetAlive || step_ >= holdUntil_ || !insideScreen(at, kLowestAim)) {
            send(Kind::Release, holdPoint_);
            holding_ = false;
            target_.reset();
            // A breath between bursts, as a person takes.
            nextAim_ = step_ + 40 + chance(80);
            return;
        }
        holdPoint_ = at;
        send(Kind::Move, at);
        return;
    }
    target = pickTarget(battle);
    target_.reset(target);
    if (!target)
        return;
    holdPoint_ = target->getParent()->convertToWorldSpace(target->getPosition());
    if (chance(4) == 0) {
        tap(holdPoint_);
        target_.reset();
        return;
    }
    send(Kind::Press, holdPoint_);
    holding_ = true;
    holdUntil_ = step_ + 20 + chance(50);
}

// Raises the power while two hundred shots of the next one are affordable, lowers it when
// fewer than eighty of this one are left.
void AutoPlayer::choosePower(GameLayer* battle) {
    Cannon* cannon = battle->getCannon();
    if (!cannon)
        return;
    int coins = GameData::getSharedGameData()->getScore();
    int power = cannon->getPower();
    // At power 2 it takes more than 600 coins to go up, and then two times in three; below 160
    // coins it goes down, and in between the power stays. Power 1 is not lowered. The gap between
    // the limits keeps the power from swinging to and fro.
    if (coins > 200 * (power + 1) && chance(3) != 0) {
        tap(kRaisePower);
        ++summary_.powerChanges;
    } else if (power > 1 && coins < 80 * power) {
        tap(kLowerPower);
        ++summary_.powerChanges;
    }
}

void AutoPlayer::useSkills(GameLayer* battle) {
    reef::Node* skills[] = {battle->getRapidButton(), battle->getViolentButton(),
                            battle->getPauseButton()};
    // One skill is drawn at random; if its button is null or hidden, no other is tried until the
    // next turn.
    if (pressNode(skills[chance(3)]))
        ++summary_.skillsUsed;
}

std::string AutoPlayer::summaryText() const {
    double seconds = static_cast<double>(summary_.frames) * reef::Runner::kStep;
    // With nothing spent the ratio is reported as 0 instead of dividing by zero; 1.000 means that
    // the coins won equal those spent.
    double ratio = summary_.coinsSpent > 0
                       ? static_cast<double>(summary_.coinsWon) / summary_.coinsSpent
                       : 0.0;
    char text[1024];
    std::snprintf(text, sizeof text,
                  "bot: simulated time %.1f s (%ld frames)\n"
                  "bot: shots %ld, catches %ld\n"
                  "bot: coins spent %lld, won %lld, return per coin spent %.3f\n"
                  "bot: stages cleared %d, skills used %d, power changes %d, panels answered "
                  "%d, hourly reward taps %d, cannons bought %d\n",
                  seconds, summary_.frames, summary_.shots, summary_.catches, summary_.coinsSpent,
                  summary_.coinsWon, ratio, summary_.stagesCleared, summary_.skillsUsed,
                  summary_.powerChanges, summary_.panelsAnswered, summary_.rewardTaps,
                  summary_.cannonsBought);
    std::string summary = text;
    // A negative frame number means that the purse was not seen empty. The buffer can be used
    // again here because its text has already been copied into the summary.
    if (summary_.firstEmptyFrame >= 0) {
        std::snprintf(text, sizeof text, "bot: the purse first ran empty at %.1f s\n",
                      static_cast<double>(summary_.firstEmptyFrame) * reef::Runner::kStep);
        summary += text;
    } else {
        summary += "bot: the purse never ran empty\n";
    }
    return summary;
}
