// The player's gun. Its power is one cannon of the ladder: the coins one bullet costs
// and the factor of every catch. A touch turns the barrel and fires after the turn;
// touches while a shot is pending queue up (at most four) and leave one per 0.15 s.
#pragma once

#include <deque>

#include "reef/base/RefPtr.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/scene/Layer.h"
#include "reef/scene/SpriteBatchNode.h"

class BattleHost;

class Cannon : public reef::Layer {
public:
    /// The cannon of `layer`'s battle, firing bullets into `batchNode`; autoreleased.
    static Cannon* createWithCannonType(BattleHost* layer, reef::SpriteBatchNode* batchNode);
    static Cannon* create();
    bool init() override;
    ~Cannon() override;

    virtual BattleHost* getBattle() const { return layer; }
    virtual void setGameLayer(BattleHost* host) { layer = host; }
    void setGameLayerAndBatchNode(BattleHost* host, reef::SpriteBatchNode* batchNode);

    /// Aims at a screen point and fires, or queues the aim while a shot is pending.
    void rotationAndFire(const reef::Point& point);
    /// Schedules one shot at `point` after the barrel's turn.
    void turnAndFire(const reef::Point& point);
    /// The 0.15 s queue timer.
    void autoFire(float dt);
    /// The shot.
    void doFire();
    /// Where bullets start.
    reef::Point getCannonHolePos() const;
    void coolDownFireEffect(float dt);

    /// The best unlocked cannon the coins cover a hundred times.
    void autoSelectScoreIndex();
    /// The best unlocked cannon the coins cover once.
    void addScoreIndex();
    /// The next cannon, wrapping to the first; true.
    bool incCannonScore();
    /// The previous cannon, wrapping to the last; false.
    bool decCannonScore();
    /// Rebuilds the look: the double cannon in double mode, else the model of the cannon.
    void updateCcb();

    int getPower() const { return power; }
    int getCannonIndex() const { return cannonIndex; }
    /// Sets the index and its power; the caller rebuilds the look.
    void setCannonIndex(int index);
    float getTargetRotation() const { return targetRotation; }
    const reef::Point& getFirePoint() const { return firePoint; }
    bool isBusy() const { return busy; }
    const std::deque<reef::Point>& getTargetQueue() const { return targetQueue; }
    reef::Node* getCannonBody() const { return cannonBody.get(); }
    reef::Node* getCannonBarrel() const { return cannonBarrel.get(); }
    reef::Node* getCannonRoot() const { return cannonRoot.get(); }
    reef::TimelinePlayer* getCannonTimeline() const { return cannonTimeline.get(); }

    /// Degrees (0 up, clockwise) from `from` towards `to`.
    static float rotationTowards(const reef::Point& from, const reef::Point& to);

private:
    /// The multiply power of cannon `index` of the profile's list (0 when there is none).
    static int powerOf(int index);
    float turnTime(float rotation) const;
    void selectByCoins(int factor);

    reef::RefPtr<reef::Node> cannonBarrel;
    reef::RefPtr<reef::Node> cannonBody;
    reef::RefPtr<reef::TimelinePlayer> cannonTimeline;
    bool fireSoundCooling = false;
    std::deque<reef::Point> targetQueue;
    bool busy = false;
    int power = 0;
    reef::RefPtr<reef::SpriteBatchNode> batchNode;
    BattleHost* layer = nullptr;
    float targetRotation = 0;
    reef::Point firePoint;
    int cannonIndex = 0;
    reef::RefPtr<reef::Node> cannonRoot;
};
