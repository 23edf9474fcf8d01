// The fixture of the battle entity tests: the built assets and the shipped tables, a
// fresh profile in a private data folder, a 1024 x 768 running scene holding a stand-in
// battle, and the kinds a test makes.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Data/GameData.h"
#include "Data/Table.h"
#include "DataFolder.h"
#include "StandInBattle.h"
#include "TestSupport.h"
#include "reef/audio/AudioEngine.h"
#include "reef/audio/NullAudioBackend.h"
#include "reef/core/Director.h"
#include "reef/io/FileUtils.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/render/TextureCache.h"
#include "reef/scene/Scene.h"

class CoreTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = std::make_unique<testing_support::DataFolder>("core");
        useShippedBattleData();
        reef::AudioEngine::getInstance()->reset();
        scene = reef::Scene::create();
        director->runWithScene(scene);
        battle = StandInBattle::create();
        scene->addChild(battle);
        testing_support::stepFrames(1);
    }

    void TearDown() override {
        director->reset();
        reef::AudioEngine::getInstance()->reset();
        reef::SpriteFrameCache::getInstance()->removeSpriteFrames();
        reef::TextureCache::getInstance()->removeAllTextures();
        GameData::resetSharedGameData();
        Table::resetSharedTable();
        reef::FileUtils::getInstance()->reset();
        folder.reset();
        EngineTest::TearDown();
    }

    /// A kind drawn by a shipped look (64 x 36), catching at `rate` thousandths.
    FishInfo* makeKind(int armor = 0, int rate = 1000, int goldMin = 2, int goldMax = 2) {
        FishInfo& kind = kinds.emplace_back();
        kind.id = "kind" + std::to_string(kinds.size());
        kind.model = "yu_xiaohuangyu.ccbi";
        kind.armor = armor;
        kind.rate = rate;
        kind.gold_min = goldMin;
        kind.gold_max = goldMax;
        kind.speed = 4;
        kind.spawn_num = 1;
        kind.instantkill = 99999;
        return &kind;
    }

    /// Sets the profile's coins.
    void setCoins(int coins) { profile()->changeScore(coins - profile()->getScore()); }
    /// Unlocks cannons up to `index`.
    void unlockUpTo(int index) {
        while (profile()->getCannonInfoIndex() < index)
            profile()->upCannonInfoIndex();
    }
    GameData* profile() { return GameData::getSharedGameData(); }

    /// A bullet stand-in carrying only its power, kept for the test.
    FatherBullet* bulletOf(int power) {
        auto& bullet =
            standInBullets.emplace_back(reef::RefPtr<FatherBullet>::adopt(new FatherBullet()));
        bullet->setBulletPower(power);
        return bullet.get();
    }

    size_t effectsPlayed(const std::string& file) const {
        auto* audio =
            dynamic_cast<reef::NullAudioBackend*>(reef::AudioEngine::getInstance()->getBackend());
        return audio ? audio->count("playEffect", file) : 0;
    }

    /// How many analytics events `id` were sent.
    size_t eventCount(const std::string& id) const {
        size_t count = 0;
        for (const auto& line : folder->analyticsLines()) {
            auto record = nlohmann::json::parse(line, nullptr, false);
            if (record.is_object() && record["kind"] == "event" && record["id"] == id)
                ++count;
        }
        return count;
    }

    reef::Director* director = reef::Director::getInstance();
    std::unique_ptr<testing_support::DataFolder> folder;
    reef::Scene* scene = nullptr;
    StandInBattle* battle = nullptr;
    std::deque<FishInfo> kinds;
    std::vector<reef::RefPtr<FatherBullet>> standInBullets;
};
