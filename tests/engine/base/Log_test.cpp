#include "reef/base/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"

namespace {

// The raw bytes go in and the logged text must come out; name becomes the suffix of the test's
// name.
struct Escape {
    const char* name;
    std::string raw;
    std::string logged;
};

class LogEscapes : public ::testing::TestWithParam<Escape> {};

// A log line quoting a damaged file must stay valid UTF-8: bad bytes become \xHH.
TEST_P(LogEscapes, BytesThatAreNotUtf8) {
    testing_support::LogCapture log;
    reef::log("key \"%s\"", GetParam().raw.c_str());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "key \"" + GetParam().logged + "\"");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LogEscapes,
    ::testing::Values(
        Escape{"Ascii", "isGetCheckReward", "isGetCheckReward"}, Escape{"Chinese", "金币", "金币"},
        Escape{"StrayByte", "isG\xf7tCheckReward", "isG\\xf7tCheckReward"},
        Escape{"LoneContinuation", "a\x80z", "a\\x80z"},
        Escape{"Overlong", "\xc0\xaf", "\\xc0\\xaf"},
        Escape{"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        Escape{"CutShort", "\xe9\xb1", "\\xe9\\xb1"},
        Escape{"BeyondUnicode", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        // Longer than the lines the log formats without measuring first.
        Escape{"LongLine", std::string(600, 'a') + "\x80", std::string(600, 'a') + "\\x80"},
        Escape{"LongChinese", std::string(300, 'b') + "金币", std::string(300, 'b') + "金币"}),
    [](const auto& test) { return std::string(test.param.name); });

// Lines whose only conversions are %d and %% skip the general formatter: the same text.
TEST(Log, SimpleFormatsReadAsPrintfWritesThem) {
    const int numbers[] = {
        0, 7, -5, 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (int number : numbers) {
        testing_support::LogCapture log;
        reef::log("protectNum:%d", number);
        reef::log("%d%% of %d, 100%%", number, -(number / 2));
        reef::log("Fish");
        char expected[2][64];
        std::snprintf(expected[0], sizeof expected[0], "protectNum:%d", number);
        std::snprintf(expected[1], sizeof expected[1], "%d%% of %d, 100%%", number, -(number / 2));
        EXPECT_EQ(log.lines(), (std::vector<std::string>{expected[0], expected[1], "Fish"}));
    }
}

// The tests read exact lines through a plain sink: it receives every level, text unchanged.
TEST(Log, APlainSinkReceivesEveryLevelAsWritten) {
    testing_support::LogCapture log;
    reef::log("Fish");
    reef::logNotice("fishing: seed %d", 5);
    reef::logWarning("no audio device; playing silently");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Fish", "fishing: seed 5",
                                                     "no audio device; playing silently"}));
}

TEST(Log, ALevelledSinkIsToldEachLinesLevel) {
    std::vector<std::pair<reef::LogLevel, std::string>> seen;
    reef::LevelledLogSink previous =
        reef::setLevelledLogSink([&](reef::LogLevel level, const std::string& message) {
            seen.emplace_back(level, message);
        });
    reef::log("readString not find table:%s", "stage.csv");
    reef::logNotice("fishing: state digest %s", "0123");
    reef::logWarning("profile \"%s\"", "a\x80");
    reef::setLevelledLogSink(std::move(previous));
    using L = reef::LogLevel;
    EXPECT_EQ(seen, (std::vector<std::pair<L, std::string>>{
                        {L::Debug, "readString not find table:stage.csv"},
                        {L::Notice, "fishing: state digest 0123"},
                        {L::Warning, "profile \"a\\x80\""}}));
}

// A test that captures lines inside a host's levelled sink, and gives it back, loses nothing.
TEST(Log, EachKindOfSinkComesBackFromTheOther) {
    std::vector<std::string> levelled;
    reef::LevelledLogSink outer =
        reef::setLevelledLogSink([&](reef::LogLevel level, const std::string& message) {
            levelled.push_back((level == reef::LogLevel::Warning ? "W " : "D ") + message);
        });
    {
        testing_support::LogCapture inner;
        reef::logWarning("inner");
        EXPECT_EQ(inner.lines(), std::vector<std::string>{"inner"});
    }
    reef::log("outer");
    // The levelled sink came back as a plain one through setLogSink: it now hears debug lines.
    EXPECT_EQ(levelled, std::vector<std::string>{"D outer"});

    std::vector<std::string> plain;
    reef::setLogSink([&](const std::string& message) { plain.push_back(message); });
    reef::LevelledLogSink asLevelled = reef::setLevelledLogSink({});
    ASSERT_TRUE(asLevelled);
    asLevelled(reef::LogLevel::Warning, "through");
    EXPECT_EQ(plain, std::vector<std::string>{"through"});
    reef::setLevelledLogSink(std::move(outer));
    reef::setLogSink({});
}

}  // namespace
