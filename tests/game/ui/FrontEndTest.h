// The fixture of the front-end screen tests: the screen fixture with a private
// player profile on the shipped balance tables, a Java host whose user id and
// network time the test sets, and helpers to put the profile where a case
// needs it and to look at what the screens show.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Data/GameData.h"
#include "Data/Table.h"
#include "DataFolder.h"
#include "ScreenTest.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Toolkit/NumSprite.h"
#include "Ui/Toolkit/TipsLayer.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/jni/JavaBridge.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Sprite.h"

namespace front_end_test {

/// A network time in seconds since 1970 for the UTC+8 clock time on a day far from 1970.
inline int64_t beijingTime(int hour, int minute = 0, int second = 0, int64_t day = 20000) {
    return day * 86400 + (hour - 8) * 3600 + minute * 60 + second;
}

/// The look a timeline shows: the running sequence, or the one that ended last.
inline std::string lookOf(const reef::TimelinePlayer* player) {
    if (!player)
        return "";
    std::string running = player->getRunningSequenceName();
    return running.empty() ? player->getLastCompletedSequenceName() : running;
}

/// The texts of the toasts under `root`, in tree order.
inline std::vector<std::string> toastsUnder(reef::Node* root) {
    std::vector<std::string> texts;
    for (TipsLayer* toast : screen_test::nodesOf<TipsLayer>(root))
        texts.push_back(toast->getInfo() ? toast->getInfo()->getString() : "");
    return texts;
}

/// The number a NumSprite under `root` (the first one, in tree order) shows in plain digits;
/// "" when there is none.
inline std::string shownNumber(reef::Node* root) {
    if (!root)
        return "(nothing)";
    std::vector<NumSprite*> numbers = screen_test::nodesOf<NumSprite>(root);
    if (numbers.empty())
        return "";
    std::string text;
    for (reef::Node* child : numbers.front()->getChildren()) {
        auto* digit = dynamic_cast<reef::Sprite*>(child);
        for (int d = 0; digit && d <= 9; ++d) {
            std::string name = "no" + std::to_string(d) + "_f_fish_ui.PNG";
            if (digit->isFrameDisplayed(
                    reef::SpriteFrameCache::getInstance()->spriteFrameByName(name)))
                text += static_cast<char>('0' + d);
        }
    }
    return text;
}

class FrontEndTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        // The data folder starts the file search paths from scratch, so it comes first.
        folder = std::make_unique<testing_support::DataFolder>();
        ScreenTest::SetUp();
        Table::resetSharedTable();
        GameData::resetSharedGameData();
        reef::JavaBridge::setStaticStringMethodHandler(
            [this](const std::string&, const std::string& method) -> std::optional<std::string> {
                if (method == "getNetTime")
                    return netTimeAnswer;
                if (method == "getYJUserId")
                    return userIdAnswer;
                return std::nullopt;
            });
        Table::getSharedTable()->loadGameTables();
    }

    void TearDown() override {
        director->reset();
        reef::JavaBridge::setStaticStringMethodHandler(nullptr);
        GameData::resetSharedGameData();
        Table::resetSharedTable();
        folder.reset();
        ScreenTest::TearDown();
    }

    GameData* profile() { return GameData::getSharedGameData(); }

    /// The profile read again with the network time at `netTime` (0: unknown), as at a start.
    GameData* restartAt(int64_t netTime) {
        netTimeAnswer = netTime == 0 ? "" : std::to_string(netTime);
        GameData::resetSharedGameData();
        folder->closeStores();
        return GameData::getSharedGameData();
    }

    /// Sets the coins to exactly `coins`.
    void setCoins(int coins) { profile()->changeScore(coins - profile()->getScore()); }

    /// Makes stage `stage` the highest reached one.
    void reachStage(int stage) {
        while (profile()->getCurretStageId() < stage)
            profile()->increaceCurretStageId();
    }

    /// Unlocks cannons up to position `index` of the cannon list.
    void unlockCannonsTo(int index) {
        while (profile()->getCannonInfoIndex() < index)
            profile()->upCannonInfoIndex();
    }

    /// Enters the battle of stage `stage` as the title screen does; the battle layer, or null.
    GameLayer* enterBattle(const char* stage = "1") {
        director->replaceScene(GameLayer::scene(stage));
        testing_support::stepFrames(2);
        std::vector<GameLayer*> battles =
            screen_test::nodesOf<GameLayer>(director->getRunningScene());
        return battles.empty() ? nullptr : battles.front();
    }

    /// Taps the centre of a node.
    static void tapOn(const reef::Node* node) {
        screen_test::Finger().tap(screen_test::worldCentre(node));
    }

    std::unique_ptr<testing_support::DataFolder> folder;
    std::string netTimeAnswer;
    std::string userIdAnswer = "u1001";
};

}  // namespace front_end_test
