// One swimming target of the battle. Its look is a scene file named by its kind; it
// swims the path its group gives it and decides, each time a net hits it, whether it is
// caught: its armor absorbs hits first, then every hit rolls the kind's catch chance.
//
// Life: created (look built, not shown) -> swimming (goFish; in the host's live list) ->
// caught (out of the live list at once, removed from its layer when "kill" ends) or path
// ended (out of the list and the layer at once, no reward).
#pragma once

#include <deque>

#include "Core/CollisionDate.h"
#include "Core/SceneLook.h"
#include "reef/action/Action.h"
#include "reef/base/RefArray.h"
#include "reef/base/RefPtr.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/scene/Sprite.h"

class BattleHost;
class FatherBullet;
struct FishInfo;

class Fish : public reef::Sprite {
public:
    /// A fish of `kind` in `layer`'s battle, autoreleased; a group's leader also picks its
    /// path. Null when `kind` is null.
    static Fish* createFish(BattleHost* layer, FishInfo* kind, bool leader);
    ~Fish() override;

    /// Picks one of the kind's paths at random and puts the fish at its start.
    virtual reef::RefArray<reef::FiniteTimeAction>& generateFishPath();

    void setFishFlip(bool flip);
    bool isFishFlip() const { return flipped; }

    /// Shows the look with its aura, starts "run" and the path (then the end of the path).
    void goFish();
    /// One net hit: the coins credited for this fish, 0 when it survives.
    int attackFish(FatherBullet* bullet);
    /// The catch: mission, experience, effects, kill animation; returns the reward.
    int killFish(FatherBullet* bullet);
    /// The catch roll.
    bool willDead();
    /// Makes the next roll succeed and the catch silent (a chain catch).
    void setWillDead();
    void updateCollisionDate();
    const CollisionDate& getCollisionDate() const { return collision; }

    /// Stops (or restarts) the fish where it is: its path and every animation of its look.
    void pauseSwimming();
    void resumeSwimming();

    void playDeadSound();
    /// The path ended: the fish leaves the battle without reward.
    void fishStopCBK();
    /// "kill" ended: the fish leaves its layer.
    void fishKillRemove();
    /// A hit spark ended: the oldest one leaves the fish (back to the battle's pool).
    void fishBeatRemove();

    /// A burst of `count` coins flying from the fish to the coin icon, then the turntable of a
    /// special fish (not for a chain follower).
    void generateCoin(int count, int power);
    /// The floating number of a catch, at the fish.
    void generateNum(int value);

    FishInfo* getFishInfo() const { return kind; }
    BattleHost* getBattle() const { return layer; }
    int getArmor() const { return armor; }
    void setArmor(int value) { armor = value; }
    /// Whether the last roll caught the fish (false until a roll happens).
    bool isCaughtByRoll() const { return caughtByRoll; }
    bool isForcedCatch() const { return forcedCatch; }
    /// Whether the fish has been caught (it has left the live list for good).
    bool isCaught() const { return caught; }
    /// The fish's own copy of its path (null-free; empty until a path is given).
    reef::RefArray<reef::FiniteTimeAction>& getPath() { return path; }
    /// Replaces the path by a copy of `source` (every action copied), after an optional delay.
    void copyPath(const reef::RefArray<reef::FiniteTimeAction>& source, float delay = 0);
    const reef::Point& getPrevPosition() const { return prevPosition; }
    void setPrevPosition(const reef::Point& point) { prevPosition = point; }
    reef::Node* getFishRoot() const { return fishRoot.get(); }
    reef::TimelinePlayer* getFishTimeline() const { return fishTimeline.get(); }

    void setOpacity(uint8_t opacity) override;
    void setColor(const reef::Color3B& color) override;

    static Fish* create();

private:
    bool buildLook();
    void addAura();
    /// The low-coin, first-boss and coin-recovery rules.
    void applyArmorRules(int power);
    int rollCatch(FatherBullet* bullet, int power);
    void showHit();
    /// The fish leaves the stage: its sparks, finished or not, go back to the battle's pool.
    void giveBackSparks();
    /// The fish's position in world space.
    reef::Point worldPosition() const;

    reef::Point prevPosition;
    reef::RefArray<reef::FiniteTimeAction> path;
    FishInfo* kind = nullptr;
    reef::RefPtr<reef::Node> effectHolder;
    reef::RefPtr<reef::Node> hitHolder;
    /// The sparks shown in `hitHolder`, oldest first.
    std::deque<SceneLook> sparks;
    bool forcedCatch = false;
    bool caughtByRoll = false;
    bool caught = false;
    BattleHost* layer = nullptr;
    int armor = 0;
    reef::RefPtr<reef::Node> fishRoot;
    reef::RefPtr<reef::TimelinePlayer> fishTimeline;
    reef::RefPtr<reef::TimelinePlayer> effectTimeline;
    bool flipped = false;
    CollisionDate collision;
};
