/*
 * Keeps engine state and files from leaking between tests. LogCapture swaps the global log sink
 * and puts the old one back, so nested captures must end in reverse order.
 */
#include "TestSupport.h"

#include <filesystem>

#include "reef/base/AutoreleasePool.h"
#include "reef/core/Director.h"
#include "reef/platform/DesktopCodecs.h"

namespace testing_support {

LogCapture::LogCapture() {
    // The sink holds this, so the capture must stay at one address while it is installed.
    previous_ = reef::setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    reef::setLogSink(previous_);
}

bool LogCapture::contains(const std::string& text) const {
    return count(text) > 0;
}

size_t LogCapture::count(const std::string& text) const {
    size_t n = 0;
    for (const auto& line : lines_) {
        if (line.find(text) != std::string::npos)
            ++n;
    }
    return n;
}

void stepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        reef::Director::getInstance()->mainLoop(dt);
}

void EngineTest::SetUp() {
    reef::installDesktopCodecs();
    reef::Director::getInstance()->reset();
}

void EngineTest::TearDown() {
    reef::Director::getInstance()->reset();
    // Comes after the reset, so objects the reset may autorelease are let go too.
    reef::AutoreleasePool::current()->clear();
}

std::string scratchDirectory(const std::string& name) {
    namespace fs = std::filesystem;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = name;
    if (info)
        leaf = std::string(info->test_suite_name()) + "." + info->name() + "." + name;
    fs::path dir = fs::path(FISHING_BINARY_DIR) / "test-scratch" / leaf;
    // Empties leftovers of an earlier run; a second call with the same name in one test also
    // deletes what the first wrote.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

}  // namespace testing_support
