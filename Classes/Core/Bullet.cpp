#include "Core/Bullet.h"

#include <cmath>
#include <limits>

#include "Core/BattleHost.h"
#include "Core/Cannon.h"
#include "Core/SceneLook.h"
#include "Data/CannonInfo.h"
#include "Data/GameData.h"
#include "Ui/Toolkit/SceneFile.h"
#include "reef/action/Actions.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/render/SpriteFrameCache.h"

namespace {

/// The atlas of every bullet and net picture, and one of its frames: the bullet files name
/// their frames without the atlas (a volley reads them many times), so the atlas is loaded
/// here first, once.
constexpr const char* kBatchAtlas = "BathSprite.atlas";
constexpr const char* kBatchProbeFrame = "net_small_0.png";

void loadBatchAtlas() {
    auto* frames = reef::SpriteFrameCache::getInstance();
    if (!frames->hasSpriteFrame(kBatchProbeFrame))
        frames->addSpriteFramesWithFile(kBatchAtlas);
}

/// The small and the large net.
constexpr int kSmallNet = 2;
constexpr int kLargeNet = 3;

struct BulletModel {
    const char* file;
    int kind;
};

/// The bullet file and net of the cannon at `cannonIndex`.
BulletModel modelFor(int cannonIndex, bool doubleMode) {
    const auto& cannons = GameData::getSharedGameData()->getCannonInfos();
    const std::string model = cannonIndex >= 0 && cannonIndex < static_cast<int>(cannons.size())
                                  ? cannons[cannonIndex].cannon_model
                                  : std::string();
    if (!doubleMode) {
        if (model == "Fish_dapao.ccbi" || model == "Fish_dapao2.ccbi")
            return {"bullet.ccbi", kSmallNet};
        if (model == "Fish_dapao 3.ccbi")
            return {"bullet1.ccbi", kLargeNet};
        if (model == "Fish_dapao4.ccbi")
            return {"bullet2.ccbi", kLargeNet};
    }
    return {"bullet3.ccbi", kLargeNet};
}

bool inWindow(const reef::Point& p, const reef::Size& window) {
    return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0 && p.x <= window.width &&
           p.y >= 0 && p.y <= window.height;
}

bool sameWholePoint(const reef::Point& a, const reef::Point& b) {
    return static_cast<long>(a.x) == static_cast<long>(b.x) &&
           static_cast<long>(a.y) == static_cast<long>(b.y);
}

const reef::Size& windowSize() {
    return reef::Director::getInstance()->getWinSize();
}

}  // namespace

Bullet* Bullet::create() {
    reef::log("Bullet");
    return reef::createAutoreleased<Bullet>();
}

Bullet* Bullet::createWithBulletType(BattleHost* layer, reef::SpriteBatchNode* batchNode, int power,
                                     const reef::Point& start) {
    const Cannon* cannon = layer ? layer->getCannon() : nullptr;
    const BulletModel model =
        modelFor(cannon ? cannon->getCannonIndex() : 0, layer && layer->isDoubleActive());
    // Read as a look: a volley reads the same file many times, and a look's bytes are cached.
    SceneFile::registerLoaders({{"Bullet", BulletBuilderLoad::loader()}});
    loadBatchAtlas();
    SceneLook look = SceneLook::read(model.file);
    auto* bullet = dynamic_cast<Bullet*>(look.root.get());
    if (!bullet) {
        reef::log("Bullet: '%s' gives no bullet; nothing is fired", model.file);
        return nullptr;
    }
    bullet->setTimelinePlayer(look.timeline.get());
    bullet->bulletKind = model.kind;
    if (!bullet->initWithBulletType(layer, batchNode, power, start)) {
        reef::log("Bullet: no batch node to fly in; nothing is fired");
        return nullptr;
    }
    return bullet;
}

bool Bullet::initWithBulletType(BattleHost* host, reef::SpriteBatchNode* batchNode, int power,
                                const reef::Point& start) {
    setGameLayer(host);
    bulletPower = power;
    catchTotal = 0;
    speedUnits = 900;
    setPosition(start);
    // A bullet with nowhere to fly is not one: the battle would keep it in its list for good.
    if (!batchNode)
        return false;
    if (host)
        host->addBullet(this);
    batchNode->addChild(this);
    netState = kFlying;
    return true;
}

Bullet::~Bullet() {
    reef::log("~Bullet");
}

bool Bullet::onAssignMember(reef::Ref* target, const char* name, reef::Node* node) {
    return SceneFile::bindMembers(this, target, name, node, SceneMember("size_sprite", size_sprite),
                                  SceneMember("net_sprite", net_sprite));
}

float Bullet::getBulletMoveTime(const reef::Point& from, const reef::Point& to) const {
    return from.distance(to) / static_cast<float>(speedUnits);
}

reef::Point Bullet::exitPoint(const reef::Point& s, const reef::Point& t,
                              const reef::Size& window) {
    const float w = window.width;
    const float h = window.height;
    if (t.x == s.x)
        return {t.x, h};
    const float m = (t.y - s.y) / (t.x - s.x);
    const float b = (t.x * s.y - s.x * t.y) / (t.x - s.x);
    if (t.x < s.x) {
        if (s.x > 0 && m > (h - s.y) / (0 - s.x))
            return {0, b};
        return s.x > 0 ? reef::Point((h - b) / m, h) : reef::Point(0, s.y);
    }
    if (s.x < w && m < (h - s.y) / (w - s.x))
        return {w, w * m + b};
    return s.x < w ? reef::Point((h - b) / m, h) : reef::Point(w, s.y);
}

reef::Point Bullet::bouncePoint(const reef::Point& s, const reef::Point& p,
                                const reef::Size& window) {
    const float w = window.width;
    const float h = window.height;
    if (p.x != s.x) {
        const float k = -(p.y - s.y) / (p.x - s.x);
        const float b = p.y - k * p.x;
        const reef::Point candidates[4] = {{0, b}, {w, w * k + b}, {-b / k, 0}, {(h - b) / k, h}};
        for (const reef::Point& candidate : candidates)
            if (inWindow(candidate, window) && !sameWholePoint(candidate, p))
                return candidate;
    }
    // A vertical flight (or one with nowhere to go) heads for the far bottom corner.
    return p.x > w * 0.5f ? reef::Point(0, 5) : reef::Point(w, 5);
}

void Bullet::flyTo(const reef::Point& end, float delay) {
    const reef::Point from = getPosition();
    setRotation(Cannon::rotationTowards(from, end));
    std::vector<reef::FiniteTimeAction*> steps;
    if (delay > 0)
        steps.push_back(reef::DelayTime::create(delay));
    steps.push_back(reef::MoveTo::create(getBulletMoveTime(from, end), end));
    steps.push_back(reef::CallFunc::create(this, reef::callSelector(&Bullet::reflect)));
    runAction(reef::Sequence::create(steps));
}

void Bullet::shootTo(const reef::Point& target, float delay) {
    const reef::Point start = getPosition();
    segmentStart = start;
    flyTo(exitPoint(start, target, windowSize()), delay);
    // Turned towards the aim itself: the same direction, and defined even for an aim on an edge.
    setRotation(Cannon::rotationTowards(start, target));
}

void Bullet::reflect() {
    const reef::Point at = getPosition();
    const reef::Point end = bouncePoint(segmentStart, at, windowSize());
    flyTo(end, 0);
    segmentStart = at;
}

void Bullet::updateCollisionDate() {
    reef::Size size;
    if (netState == kFlying) {
        const reef::Size picture = size_sprite ? size_sprite->getContentSize() : reef::Size();
        size = reef::Size(picture.width - 7, picture.height - 7);
    } else {
        size = bulletKind == kSmallNet ? reef::Size(130, 90) : reef::Size(130, 130);
    }
    const reef::Point centre = getPosition();
    // The box's own space: the bullet's space moved so that the box's corner is its origin,
    // whatever the content size of the bullet's root.
    reef::AffineTransform toBox = worldToNodeTransform();
    const reef::Point anchor = getAnchorPointInPoints();
    toBox.tx += size.width / 2 - anchor.x;
    toBox.ty += size.height / 2 - anchor.y;
    collision.setTransAndRect(
        toBox,
        reef::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height));
}

void Bullet::showNet() {
    reef::log("showNet");
    netState = kNetOpen;
    reef::TimelinePlayer* timeline = getTimelinePlayer();
    if (timeline && timeline->getSequenceId("show_net") >= 0) {
        timeline->setCompletedCallback(this, reef::callSelector(&Bullet::removeSelf));
        timeline->runSequence("show_net");
        return;
    }
    // Without its net animation the bullet would fly for ever: end it once the net has caught.
    reef::log("Bullet: no \"show_net\" sequence; the net closes after 0.5 s");
    runAction(reef::Sequence::create(
        reef::DelayTime::create(0.5f),
        reef::CallFunc::create(this, reef::callSelector(&Bullet::removeSelf))));
}

void Bullet::removeSelf() {
    clearSelf();
}

void Bullet::clearSelf() {
    reef::RefPtr<Bullet> keep;
    keep.reset(this);
    if (reef::TimelinePlayer* timeline = getTimelinePlayer())
        timeline->clearCompletedCallback();
    if (layer)
        layer->dropBullet(this);
    removeFromParentAndCleanup(true);
}
