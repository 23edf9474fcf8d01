// A bullet: flies from the muzzle through the aim point to an edge, bounces from edge
// to edge until its hit test finds a fish, then opens its net ("show_net"); the net
// catches on the bullet's next test turn, and the bullet ends when "show_net" ends.
//
// Ownership: held by its batch node and by the battle's bullet list; clearSelf drops both.
#pragma once

#include "Core/CollisionDate.h"
#include "Core/FatherBullet.h"
#include "Ui/Toolkit/BuilderLoad.h"
#include "Ui/Toolkit/SceneFileRoot.h"
#include "reef/base/RefPtr.h"
#include "reef/ccb/SpriteLoader.h"
#include "reef/scene/SpriteBatchNode.h"

class BattleHost;

class Bullet : public FatherBullet, public SceneFileRoot {
public:
    static constexpr int kFlying = 0;
    static constexpr int kNetOpen = 1;
    static constexpr int kNetDone = 2;

    static Bullet* create();
    /// A bullet of `power` at `start`, added to `batchNode` and `layer`'s bullet list. Null
    /// (logged) when its scene file cannot be read.
    static Bullet* createWithBulletType(BattleHost* layer, reef::SpriteBatchNode* batchNode,
                                        int power, const reef::Point& start);
    bool initWithBulletType(BattleHost* layer, reef::SpriteBatchNode* batchNode, int power,
                            const reef::Point& start);
    ~Bullet() override;

    virtual BattleHost* getBattle() const { return layer; }
    virtual void setGameLayer(BattleHost* host) { layer = host; }

    /// Starts the flight towards `target` after `delay` seconds.
    void shootTo(const reef::Point& target, float delay);
    /// The bounce at the end of a flight segment.
    void reflect();
    float getBulletMoveTime(const reef::Point& from, const reef::Point& to) const;
    void updateCollisionDate();
    const CollisionDate& getCollisionDate() const { return collision; }
    /// Opens the net ("show_net"), whose end removes the bullet.
    void showNet();
    void removeSelf();
    void clearSelf();

    int getNetState() const { return netState; }
    void setNetState(int state) { netState = state; }
    int getBulletKind() const { return bulletKind; }
    int getSpeedUnits() const { return speedUnits; }
    const reef::Point& getSegmentStart() const { return segmentStart; }

    /// Where a flight from `from` through `target` leaves the window (left, right or top).
    static reef::Point exitPoint(const reef::Point& from, const reef::Point& target,
                                 const reef::Size& window);
    /// Where a flight that arrived at `at` from `from` goes after bouncing.
    static reef::Point bouncePoint(const reef::Point& from, const reef::Point& at,
                                   const reef::Size& window);

    bool onAssignMember(reef::Ref* target, const char* name, reef::Node* node) override;

private:
    /// Turns towards `end` and flies there after `delay`, then bounces.
    void flyTo(const reef::Point& end, float delay);

    int speedUnits = 900;
    int netState = kFlying;
    reef::RefPtr<reef::Sprite> size_sprite;
    reef::RefPtr<reef::Sprite> net_sprite;
    int bulletKind = 2;
    CollisionDate collision;
    BattleHost* layer = nullptr;
    reef::Point segmentStart;
};

class BulletBuilderLoad : public BuilderLoad<BulletBuilderLoad, Bullet, reef::SpriteLoader> {};
