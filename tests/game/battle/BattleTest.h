// The fixture of the battle tests: the built assets and the shipped balance
// tables, a private profile, and a battle of a stage running as the scene.
#pragma once

#include <memory>
#include <string>

#include "../ui/ScreenTest.h"
#include "Core/Cannon.h"
#include "Core/Fish.h"
#include "Data/GameData.h"
#include "Data/Table.h"
#include "DataFolder.h"
#include "Ui/Battle/GameLayer.h"
#include "reef/core/Director.h"
#include "reef/core/NotificationCenter.h"

/// Books every change of the player's coins from now on as spent or won.
class CoinBook : public reef::Ref {
public:
    static reef::RefPtr<CoinBook> open() {
        auto book = reef::RefPtr<CoinBook>::adopt(new CoinBook());
        book->last = GameData::getSharedGameData()->getScore();
        reef::NotificationCenter::getInstance()->addObserver(
            book.get(), reef::notificationSelector(&CoinBook::changed), "Game_Global_Score_Change",
            nullptr);
        return book;
    }
    void close() { reef::NotificationCenter::getInstance()->removeAllObservers(this); }
    void changed(reef::Ref*) {
        int now = GameData::getSharedGameData()->getScore();
        if (now < last) {
            spent += last - now;
            ++payments;
        } else if (now > last) {
            won += now - last;
            ++catches;
        }
        last = now;
    }
    int last = 0;
    int spent = 0;
    int won = 0;
    int payments = 0;
    int catches = 0;
};

class BattleTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        folder = std::make_unique<testing_support::DataFolder>();
        ScreenTest::SetUp();
        Table::resetSharedTable();
        GameData::resetSharedGameData();
        Table::getSharedTable()->loadGameTables();
    }

    void TearDown() override {
        leaveBattle();
        GameData::resetSharedGameData();
        Table::resetSharedTable();
        ScreenTest::TearDown();
        folder.reset();
    }

    /// Starts the battle of `stage` as the running scene.
    GameLayer* enterBattle(const char* stage = "1") {
        reef::Scene* battleScene = GameLayer::scene(stage);
        director->replaceScene(battleScene);
        testing_support::stepFrames(1);
        battle = dynamic_cast<GameLayer*>(battleScene->getChildByTag(GameLayer::kSceneTag));
        return battle;
    }

    /// A group of the stage's first ordinary kind, swimming: its leader.
    Fish* spawnFish() {
        size_t before = battle->getFishes().size();
        battle->createFish(battle->getStageInfo().normalFishes.at(0));
        return battle->getFishes().size() > before ? battle->getFishes().at(before) : nullptr;
    }

    /// Replaces the battle by an empty scene and lets the frame drop it.
    void leaveBattle() {
        if (!battle)
            return;
        director->replaceScene(reef::Scene::create());
        testing_support::stepFrames(2);
        battle = nullptr;
    }

    /// Sets the player's coins to `coins`.
    static void setCoins(int coins) {
        GameData* data = GameData::getSharedGameData();
        data->changeScore(coins - data->getScore());
    }

    static GameData* profile() { return GameData::getSharedGameData(); }

    /// Steps `seconds` of simulated time.
    static void run(float seconds) {
        testing_support::stepFrames(static_cast<int>(seconds * 60 + 0.5f));
    }

    std::unique_ptr<testing_support::DataFolder> folder;
    GameLayer* battle = nullptr;
};
