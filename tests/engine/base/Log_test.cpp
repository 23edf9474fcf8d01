/*
 * Checks that the logger escapes bytes which do not form valid UTF-8 and leaves valid text alone.
 * Each case is formatted through a quoted %s, captured, and compared with the one expected line.
 */
#include "reef/base/Log.h"

#include <gtest/gtest.h>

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

// An invalid sequence is escaped byte by byte. C0 AF is a two-byte form of "/", ED A0 80 would be
// the surrogate U+D800, E9 B1 lacks its third byte, and F4 90 80 80 would be U+110000, one past
// the last code point.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogEscapes,
    ::testing::Values(Escape{"Ascii", "isGetCheckReward", "isGetCheckReward"},
                      Escape{"Chinese", "金币", "金币"},
                      Escape{"StrayByte", "isG\xf7tCheckReward", "isG\\xf7tCheckReward"},
                      Escape{"LoneContinuation", "a\x80z", "a\\x80z"},
                      Escape{"Overlong", "\xc0\xaf", "\\xc0\\xaf"},
                      Escape{"Surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
                      Escape{"CutShort", "\xe9\xb1", "\\xe9\\xb1"},
                      Escape{"BeyondUnicode", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
