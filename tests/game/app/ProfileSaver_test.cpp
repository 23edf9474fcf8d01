// A disk that fills up while the player plays: the player is told once, play goes
// on in memory, and everything is stored again once there is room, so the next
// start holds the last total shown.
#include "App/Startup/ProfileSaver.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>

#include "Data/GameData.h"
#include "Data/Table.h"
#include "DataFolder.h"
#include "InChildProcess.h"
#include "TestSupport.h"
#include "reef/storage/SettingsStore.h"

namespace {

/// Runs `scenario` in a child whose file size limit (a small disk: a write beyond it fails
/// with EFBIG, as one on a full disk fails with ENOSPC) binds that child alone.
void onASmallDisk(const std::function<void()>& scenario) {
    inChildProcess([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        scenario();
    });
}

void limitFileSize(rlim_t bytes) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

class ProfileSaverTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = std::make_unique<testing_support::DataFolder>();
        Table::resetSharedTable();
        GameData::resetSharedGameData();
    }
    void TearDown() override {
        GameData::resetSharedGameData();
        folder.reset();
        EngineTest::TearDown();
    }
    std::unique_ptr<testing_support::DataFolder> folder;
};

enum class Recovery { ANextCoinChange, AScreenChange };

class ProfileSaverFullDiskTest : public ProfileSaverTest,
                                 public ::testing::WithParamInterface<Recovery> {};

TEST_P(ProfileSaverFullDiskTest, TellsThePlayerOnceAndStoresEverythingOnceThereIsRoom) {
    onASmallDisk([&] {
        int toasts = 0;
        auto saver = std::make_unique<ProfileSaver>([&](const std::string&) { ++toasts; });
        reef::SettingsStore* store = reef::SettingsStore::getInstance();
        store->setWriteFailureListener([&saver](bool failing) { saver->onWriteFailure(failing); });
        GameData* data = GameData::getSharedGameData();
        ASSERT_TRUE(data->changeScore(100));

        testing_support::LogCapture log;
        limitFileSize(4096);
        for (int i = 0; i < 50; ++i) {
            ASSERT_TRUE(data->changeScore(1)) << "play goes on in memory";
            saver->showPendingToast();  // a frame
        }
        saver->onScreenChange();  // the retry at a screen change fails too, quietly
        saver->showPendingToast();
        EXPECT_EQ(data->getScore(), 550);
        EXPECT_EQ(log.count("progress cannot be saved"), 1u);
        EXPECT_EQ(toasts, 1);

        limitFileSize(RLIM_INFINITY);
        int shown = data->getScore();
        if (GetParam() == Recovery::ANextCoinChange) {
            ASSERT_TRUE(data->changeScore(1));
            shown = data->getScore();
        } else {
            saver->onScreenChange();
        }
        EXPECT_FALSE(store->isWriteFailing());
        EXPECT_EQ(log.count("progress is saved again"), 1u);
        EXPECT_EQ(toasts, 1);

        store->setWriteFailureListener(nullptr);
        saver.reset();
        GameData::resetSharedGameData();
        folder->closeStores();
        EXPECT_EQ(GameData::getSharedGameData()->getScore(), shown) << "the restart";
    });
}

INSTANTIATE_TEST_SUITE_P(Recoveries, ProfileSaverFullDiskTest,
                         ::testing::Values(Recovery::ANextCoinChange, Recovery::AScreenChange));

}  // namespace
