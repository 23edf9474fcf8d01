// A battle for the battle entities to live in, without the battle's scene file: it keeps
// the live lists, the hit-test pass, the paths of the kinds it is given, and a record of
// every call the entities make to it. Used by the entity tests and the frame benchmark,
// which include it with the game's sources on their include path.
#pragma once

#include <unordered_map>
#include <vector>

#include "App/Startup/GameApp.h"
#include "Core/BattleHost.h"
#include "Core/Bullet.h"
#include "Core/BulletCheck.h"
#include "Core/Cannon.h"
#include "Core/Fish.h"
#include "Core/FishPaths.h"
#include "Core/HitSparkPool.h"
#include "Data/FishInfo.h"
#include "Data/GameData.h"
#include "Data/StageInfo.h"
#include "Data/Table.h"
#include "reef/action/Actions.h"
#include "reef/core/Director.h"
#include "reef/io/FileUtils.h"
#include "reef/scene/Layer.h"
#include "reef/scene/SpriteBatchNode.h"

/// The game's built assets and shipped tables, a fresh profile and a 1024 x 768 design
/// screen: what the battle finds when the game has started.
inline void useShippedBattleData() {
    auto* files = reef::FileUtils::getInstance();
    files->setDefaultResourceRoot(FISHING_BINARY_DIR "/assets");
    files->setSearchPaths({""});
    for (int i = 0; i < GameApp::kSearchPathCount; ++i)
        files->addSearchPath(GameApp::kSearchPaths[i]);
    Table::resetSharedTable();
    GameData::resetSharedGameData();
    Table::getSharedTable()->loadGameTables();
    auto* director = reef::Director::getInstance();
    director->setFrameSize({1024, 768});
    director->setDesignResolutionSize(1024, 768, reef::ResolutionPolicy::ShowAll);
}

class StandInBattle : public reef::Layer, public BattleHost {
public:
    static StandInBattle* create() { return reef::createAutoreleased<StandInBattle>(); }

    struct ScoreCall {
        int amount;
        bool withStack;
        int power;
    };
    struct GoldCall {
        int count;
        FishInfo* kind;
        int power;
    };
    struct CoinCall {
        reef::Point from;
        int count;
        int power;
    };

    bool init() override {
        if (!Layer::init())
            return false;
        batch.reset(reef::SpriteBatchNode::create("BathSprite.png", 4000));
        if (!batch)  // no atlas built: bullets still fly, in a batch without a picture
            batch = reef::RefPtr<reef::SpriteBatchNode>::adopt(new reef::SpriteBatchNode());
        addChild(batch.get(), 1);
        return true;
    }

    /// Gives the battle a cannon (which reads the profile's coins and cannons).
    Cannon* addCannon() {
        cannon.reset(Cannon::createWithCannonType(this, batch.get()));
        addChild(cannon.get(), 2);
        return cannon.get();
    }

    /// Builds the paths of `kind` for the window.
    void addPaths(FishInfo* kind) {
        paths[kind] = FishPaths::build(*kind, reef::Director::getInstance()->getWinSize());
    }

    /// A live fish of `kind` at `position`, swimming nowhere for a long while.
    Fish* addFishAt(FishInfo* kind, const reef::Point& position) {
        Fish* fish = Fish::createFish(this, kind, false);
        fish->copyPath({}, 1000);
        fish->setPosition(position);
        addChild(fish);
        fish->goFish();
        fishes.pushBack(fish);
        return fish;
    }

    /// A bullet with an open net at `position`, tagged for the current phase.
    Bullet* addNetAt(const reef::Point& position, int power) {
        Bullet* bullet = Bullet::createWithBulletType(this, batch.get(), power, position);
        if (!bullet)
            return nullptr;
        bullet->setTag(check.getCheckPhase());
        bullet->showNet();
        return bullet;
    }

    /// One turn of the hit-test pass.
    void checkBullet() { check.checkBullet(*this); }
    /// Runs the pass until the current phase comes round again (five turns).
    void checkFullRound() {
        for (int i = 0; i < BulletCheck::checkPhaseCount; ++i)
            checkBullet();
    }

    reef::RefArray<Fish>& getFishes() override { return fishes; }
    reef::RefArray<Bullet>& getBullets() override { return bullets; }
    void removeFish(Fish* fish) override { fishes.erase(fish); }
    void addBullet(Bullet* bullet) override { check.addBullet(*this, bullet); }
    int catchFish(Fish* fish, FatherBullet* bullet) override {
        ++catchCalls;
        return check.catchAndCount(fish, bullet);
    }
    const StageInfo& getStageInfo() const override { return stage; }
    bool isBoss(FishInfo* kind) override {
        for (FishInfo* boss : stage.bosses)
            if (boss == kind)
                return true;
        return false;
    }
    const FishPaths* getFishPaths(const FishInfo* kind) const override {
        auto it = paths.find(kind);
        return it == paths.end() ? nullptr : &it->second;
    }
    Cannon* getCannon() const override { return cannon.get(); }
    bool isDoubleActive() const override { return doubleActive; }
    bool isRapidActive() const override { return rapidActive; }
    bool isViolentActive() const override { return violentActive; }
    void updateScoreUI(int amount, bool withStack, int power) override {
        scores.push_back({amount, withStack, power});
        GameData::getSharedGameData()->changeScore(amount);
    }
    void updateCoinRecover() override { ++coinRecovers; }
    void updateMission(FishInfo* kind) override { missions.push_back(kind); }
    void startDoubleItem(Fish* fish) override { doubleItems.push_back(fish); }
    void addFishEffect(Fish*) override { ++fishEffects; }
    void addGoldEffect(int count, FishInfo* kind, int power) override {
        golds.push_back({count, kind, power});
    }
    void generateCoin(const reef::Point& from, int count, int power) override {
        coins.push_back({from, count, power});
    }
    void generateNum(const reef::Point&, int value) override { nums.push_back(value); }
    HitSparkPool& getHitSparkPool() override { return hitSparks; }
    bool isHitSoundCooling() const override { return hitSoundCooling; }
    void startHitSoundCooling() override {
        hitSoundCooling = true;
        schedule([this](float) { hitSoundCooling = false; }, "hitSoundCooling", 0, 0, 0.2f);
    }

    reef::RefArray<Fish> fishes;
    reef::RefArray<Bullet> bullets;
    BulletCheck check;
    HitSparkPool hitSparks;
    StageInfo stage;
    std::unordered_map<const FishInfo*, FishPaths> paths;
    reef::RefPtr<Cannon> cannon;
    reef::RefPtr<reef::SpriteBatchNode> batch;
    bool doubleActive = false;
    bool rapidActive = false;
    bool violentActive = false;
    bool hitSoundCooling = false;

    std::vector<ScoreCall> scores;
    std::vector<FishInfo*> missions;
    std::vector<Fish*> doubleItems;  // compared only, never followed
    std::vector<GoldCall> golds;
    std::vector<CoinCall> coins;
    std::vector<int> nums;
    int fishEffects = 0;
    int coinRecovers = 0;
    int catchCalls = 0;
};
