// Runs a scenario in a forked child, for what lasts for the whole process (a launch, a file
// size limit, a user given up). A failure in the child fails the test.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "reef/storage/SettingsStore.h"

/// Runs `scenario` in a forked child once `prepare` (in the child) succeeds; a failed
/// `prepare` fails the test too. The store is closed first, so that the child opens its own.
inline void inChildProcess(const std::function<bool()>& prepare,
                           const std::function<void()>& scenario) {
    reef::SettingsStore::resetInstance();
    std::fflush(nullptr);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!prepare())
            _exit(3);
        scenario();
        reef::SettingsStore::resetInstance();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the scenario's process was killed";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the scenario failed in its own process (above)";
}

/// Runs `scenario` in a forked child.
inline void inChildProcess(const std::function<void()>& scenario) {
    inChildProcess([] { return true; }, scenario);
}
