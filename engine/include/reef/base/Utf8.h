// UTF-8 text, byte by byte: the one place that knows how its sequences are built, for the
// log, the analytics lines, the text rasteriser and the game's titles.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace reef::utf8 {

/// The length (1 to 4) of the well-formed sequence at `text[at]`, or 0 when there is none
/// (a stray continuation byte, an overlong form, a surrogate, a code point past U+10FFFF or
/// a sequence cut short by the end of the text).
size_t sequenceLength(std::string_view text, size_t at);
/// Whether `byte` continues a sequence (10xxxxxx) rather than starting one.
inline bool isContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}
/// The byte offset just after the first `characters` characters of `text` (each a lead byte
/// and its continuation bytes), or its size when it has fewer.
size_t offsetOfCharacter(std::string_view text, int characters);
/// `text` cut to at most `limit` bytes, never inside a character.
std::string cutToBytes(std::string text, size_t limit);

}  // namespace reef::utf8
