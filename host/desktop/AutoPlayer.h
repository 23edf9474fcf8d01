// The automatic player: plays the game as a person would, through the same input
// path (touches in design points and the back key, fed to the platform at the
// start of a step), deciding from what the screen shows.
//
// On the title it opens the stage list and enters the highest unlocked stage. In
// the battle it aims at a fish, holds fire while following it, taps single shots,
// raises the power when the purse allows and lowers it when coins run short, uses
// the skills when they are ready, asks for the hourly reward, takes the cannon
// offers and closes or follows every panel that comes up (mission list, stage
// result and its next stage, check-in, out of coins). Its choices come from its
// own generator seeded by the run's seed, so a seeded run is repeatable.
#pragma once

#include <cstdint>
#include <random>
#include <string>

#include "reef/base/Geometry.h"
#include "reef/base/WeakRef.h"
#include "reef/platform/Platform.h"

namespace reef {
class Node;
}
class Fish;
class GameLayer;
class IntroLayer;

class AutoPlayer {
public:
    /// What the player did and won.
    struct Summary {
        long frames = 0;
        long shots = 0;
        long catches = 0;
        long long coinsSpent = 0;
        long long coinsWon = 0;
        int stagesCleared = 0;
        int skillsUsed = 0;
        int powerChanges = 0;
        int panelsAnswered = 0;
        int rewardTaps = 0;
        int cannonsBought = 0;
        long firstEmptyFrame = -1;  ///< when the purse first reached zero; -1: never
    };

    AutoPlayer(reef::Platform& platform, uint32_t seed);

    /// Looks at the game and gives this step's input; the host calls it at the start
    /// of every step.
    void step(long step);

    const Summary& summary() const { return summary_; }
    /// The summary as lines of text (simulated time, frames, shots, catches, coins
    /// spent and won, the return per coin spent, stages cleared).
    std::string summaryText() const;

private:
    /// Answers the panel on top, if any; true when one is open.
    bool answerPanel();
    bool buyCannon(reef::Node* panel);
    /// Taps the button furthest up and right in `panel`: where panels keep their close button.
    bool pressCloseButton(reef::Node* panel);
    void watchPurse();
    void watchBattle(GameLayer* battle);
    void playTitle(IntroLayer* title);
    void playBattle(GameLayer* battle);
    void aim(GameLayer* battle);
    void choosePower(GameLayer* battle);
    void useSkills(GameLayer* battle);
    /// Taps a visible button showing `chinese` (as the player's language shows it).
    bool pressButtonLabelled(const char* chinese);
    /// Taps the middle of `node` when it and its parents are visible.
    bool pressNode(reef::Node* node);
    Fish* pickTarget(GameLayer* battle);
    bool due(long& next, long every);
    int chance(int outOf);

    void send(reef::ScriptedInput::Kind kind, const reef::Point& point);
    void tap(const reef::Point& point);

    reef::Platform& platform_;
    std::mt19937 random_;
    Summary summary_;
    long step_ = 0;
    int lastCoins_ = -1;
    int lastStage_ = 0;

    // Steps at which each decision is next due.
    long nextPanelLook_ = 0;
    /// How many times the open panel has been answered (reset when none is open).
    int panelTries_ = 0;
    long nextUnlockVisit_ = 0;
    long nextTitleMove_ = 0;
    long nextAim_ = 0;
    long nextPower_ = 0;
    long nextSkill_ = 0;
    long nextReward_ = 0;

    bool holding_ = false;
    long holdUntil_ = 0;
    reef::Point holdPoint_;
    reef::WeakRef<Fish> target_;
    /// The battle whose bullets and catches are counted, and its counts at the last look.
    reef::WeakRef<GameLayer> watchedBattle_;
    long bulletsFiredSeen_ = 0;
    long fishCaughtSeen_ = 0;
};
