// Stand-ins shared by the tests: a fresh director per test, frame stepping,
// and a capture of the engine's debug log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reef/base/Check.h"
#include "reef/base/Log.h"

namespace testing_support {

/// Collects every log message while alive; restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;
    size_t count(const std::string& text) const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    reef::LogSink previous_;
};

/// While alive, a failed engine check logs and refuses without aborting, whatever the build,
/// so a test can watch the refusal.
class NonFatalChecks {
public:
    NonFatalChecks() : previous_(reef::setChecksFatal(false)) {}
    ~NonFatalChecks() { reef::setChecksFatal(previous_); }
    NonFatalChecks(const NonFatalChecks&) = delete;
    NonFatalChecks& operator=(const NonFatalChecks&) = delete;

private:
    bool previous_;
};

/// Runs `frames` frames of `dt` seconds through the director.
void stepFrames(int frames, float dt = 1.0f / 60);

/// A test with a reset director and an empty autorelease pool before and after, and the
/// desktop picture decoder and font rasterizer installed as a platform would.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

/// A fresh folder under the build tree for files a test writes.
std::string scratchDirectory(const std::string& name);

}  // namespace testing_support
