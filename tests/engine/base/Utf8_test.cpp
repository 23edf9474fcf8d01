/*
 * Pins how UTF-8 text is measured and cut: a well-formed sequence reports its byte length, a
 * damaged one reports 0, and cuts and offsets land between whole characters.
 */
#include "reef/base/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace reef::utf8;

TEST(Utf8, SequenceLengthTellsWellFormedFromDamaged) {
    struct Case {
        std::string text;
        size_t length;
    };
    const Case cases[] = {
        {"a", 1},
        {"\xc3\xa9", 2},          // é
        {"\xe6\xb5\x85", 3},      // 浅
        {"\xf0\x9f\x90\x9f", 4},  // a fish
        {"\x80", 0},              // a stray continuation
        {"\xc0\xaf", 0},          // overlong
        {"\xed\xa0\x80", 0},      // a surrogate
        {"\xf4\x90\x80\x80", 0},  // past U+10FFFF
        {"\xe6\xb5", 0},          // cut short
    };
    for (const Case& c : cases)
        EXPECT_EQ(sequenceLength(c.text, 0), c.length) << c.text.size() << " bytes";
}

TEST(Utf8, CutsAndCountsAtCharacterBoundaries) {
    const std::string title = "第1关  浅海湾";  // 3-byte characters around ASCII
    // 第 fills bytes 0 to 2 and the digit byte 3, so four bytes fit exactly; a fifth would split 关
    // and is dropped, and two cannot hold even 第.
    EXPECT_EQ(cutToBytes(title, 4), "第1");
    EXPECT_EQ(cutToBytes(title, 5), "第1");
    EXPECT_EQ(cutToBytes(title, 2), "");
    EXPECT_EQ(cutToBytes(title, 100), title);
    EXPECT_EQ(offsetOfCharacter(title, 2), 4u);
    EXPECT_EQ(offsetOfCharacter(title, 100), title.size());
}

}  // namespace
