// The recording reader on hostile files: each refusal is one line, and every number is read
// within the bounds the run itself keeps.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "InputRecording.h"
#include "TestSupport.h"

namespace {

const std::string kHeader = "fishing-input 1\nseed 1\nnet-time none\nuser-id 1\n";

// Returns the reason so that the caller can compare its wording. The checks here are EXPECTs, so a
// file accepted by mistake is reported and the remaining paths are still tried.
std::string refusal(const std::string& path) {
    std::string error;
    EXPECT_FALSE(InputRecording::read(path, error).has_value()) << path;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    return error;
}

std::string parseRefusal(const std::string& text) {
    std::string error;
    EXPECT_FALSE(InputRecording::parse(text, error).has_value()) << text;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    return error;
}

TEST(ReplayReader, RefusesWhatIsNotARegularFile) {
    std::string dir = testing_support::scratchDirectory("reader");
    std::string fifo = dir + "/pipe";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Reading /dev/zero never ends, and a plain open of a pipe waits for a writer, so the kind of
    // file has to be settled before its content is read.
    for (const std::string& path : {std::string("/dev/zero"), fifo, dir})
        EXPECT_EQ(refusal(path), path + " is not a regular file");
}

TEST(ReplayReader, RefusesAFileAboveItsSizeBound) {
    std::string path = testing_support::scratchDirectory("reader") + "/huge.rec";
    {
        // The inner block closes the stream, which puts the whole file on disk before the reader
        // sees it. The 47 bytes of the header come on top of kMaxBytes newlines, so the file is
        // just over the bound.
        std::ofstream file(path, std::ios::binary);
        file << kHeader;
        file << std::string(InputRecording::kMaxBytes, '\n');
    }
    EXPECT_NE(refusal(path).find("a recording holds at most 4194304"), std::string::npos);
}

TEST(ReplayReader, RefusesNumbersOutOfTheRunsBounds) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Numbers fail in two ways: 9223372036854775807 still fits a signed 64-bit integer and is
    // refused as a step out of range, while 99999999999999999999 fits no 64-bit integer and the
    // line counts as an unknown entry.
    const Case cases[] = {
        {kHeader + "9223372036854775807 back\n", "line 5: step 9223372036854775807 is beyond"},
        {kHeader + "1000000000 back\n", "line 5: step 1000000000 is beyond"},
        {kHeader + "99999999999999999999 back\n", "line 5: unknown entry"},
        {kHeader + "end 9223372036854775807\n", "line 5: 'end' wants a number of steps from 0"},
        {kHeader + "end 1000000001\n", "line 5: 'end' wants a number of steps from 0"},
        {"fishing-input 1\nseed 1\nnet-time 1e300\n", "line 3: 'net-time' wants seconds"},
        {"fishing-input 1\nseed 1\nnet-time nan\n", "line 3: 'net-time' wants seconds"},
        {"fishing-input 1\nseed 2147483648\n", "line 2: 'seed' wants a whole number from 0 to"},
        {"fishing-input 1\nseed -1\n", "line 2: 'seed' wants a whole number from 0 to"},
        {kHeader + "5 press 1e30 4\n", "line 5: 'press' wants"},
        {kHeader + "5 move 100001 4\n", "line 5: 'move' wants a design point within"},
        {"fishing-input 1\nseed 1\nuser-id a b\n", "line 3: 'user-id' wants one word"},
        {"fishing-input 1\nseed 1\nuser-id a\\q\n", "line 3: 'user-id' wants one word"},
    };
    for (const Case& c : cases) {
        std::string error = parseRefusal(c.text);
        // Searching backwards from position 0 can only match at the very start, so the message
        // must begin with the expected text and may go on after it.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << "gave: " << error;
    }
    std::string error;
    // The largest accepted values: steps count from 0, so a run of 1000000000 steps has 999999999
    // as its last one.
    auto longest = InputRecording::parse(kHeader + "999999999 back\nend 1000000000\n", error);
    ASSERT_TRUE(longest) << error;
    EXPECT_EQ(*longest->endStep, 1000000000);
}

TEST(ReplayReader, AnyUserIdRoundTripsAndInjectsNothing) {
    // The explicit length 8 keeps the bytes after the NUL; without it the string would stop at
    // "nul".
    const std::string ids[] = {
        "a b", "a\nseed 99\nstage 3",      "tab\there", "back\\slash\\x41", "渔夫",
        "",    std::string("nul\0byte", 8)};
    for (const std::string& id : ids) {
        RecordingStart start;
        start.seed = 7;
        start.userId = id;
        std::string text = InputRecording::headerText(start) + "end 5\n";
        std::string error;
        auto read = InputRecording::parse(text, error);
        ASSERT_TRUE(read) << error << "\n" << text;
        EXPECT_EQ(read->start.userId, id);
        EXPECT_EQ(read->start.seed, 7);
        // The start sets no stage, so a stage here could only have come out of the id with the
        // "stage 3" line.
        EXPECT_FALSE(read->start.stage);
    }
}

TEST(ReplayReader, ReadsOldRecordingsWithPlainIds) {
    std::string error;
    auto read = InputRecording::parse(
        "fishing-input 1\nseed 42\nnet-time 1767268800\nuser-id 10000042\nstage 3\n"
        "120 press 512 300\n131 release 530 310\nend 3600\n",
        error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->start.userId, "10000042");
    EXPECT_EQ(read->inputs.size(), 2u);
}

}  // namespace
