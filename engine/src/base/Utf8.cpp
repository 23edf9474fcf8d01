/*
 * Finds character boundaries in UTF-8 bytes: one function validates a single sequence strictly,
 * the other two only look for continuation bytes, so they accept malformed text.
 */
#include "reef/base/Utf8.h"

namespace reef::utf8 {

// Reads the lead byte before any bounds check, so `at` must be below the text's size.
size_t sequenceLength(std::string_view text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80)
        return 1;
    // Leads 0x80 to 0xc1 and above 0xf4 begin no valid sequence and give 0.
    size_t length = lead >= 0xc2 && lead <= 0xdf   ? 2
                    : lead >= 0xe0 && lead <= 0xef ? 3
                    : lead >= 0xf0 && lead <= 0xf4 ? 4
                                                   : 0;
    if (length == 0 || at + length > text.size())
        return 0;
    // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
    unsigned char second = byte(at + 1);
    unsigned char low = lead == 0xe0 ? 0xa0 : lead == 0xf0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xed ? 0x9f : lead == 0xf4 ? 0x8f : 0xbf;
    if (second < low || second > high)
        return 0;
    for (size_t i = 2; i < length; ++i) {
        if (!isContinuation(text[at + i]))
            return 0;
    }
    return length;
}

size_t offsetOfCharacter(std::string_view text, int characters) {
    size_t offset = 0;
    for (int i = 0; i < characters && offset < text.size(); ++i) {
        ++offset;
        while (offset < text.size() && isContinuation(text[offset]))
            ++offset;
    }
    return offset;
}

// With "aé" (61 c3 a9) and limit 2, byte 2 is a continuation, so the cut moves back to 1 and
// leaves "a".
std::string cutToBytes(std::string text, size_t limit) {
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    while (end > 0 && isContinuation(text[end]))
        --end;
    text.resize(end);
    return text;
}

}  // namespace reef::utf8
