#include "analytics/JsonLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace reef {
namespace {

// Length of the valid UTF-8 sequence starting at `i`, or 0 when the bytes there are not one.
size_t validSequenceLength(const std::string& text, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    size_t length = 0;
    unsigned minimum = 0;
    unsigned codePoint = 0;
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, minimum = 0x80, codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, minimum = 0x800, codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, minimum = 0x10000, codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (byte(i + k) & 0x3F);
    }
    bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

void appendEscapedControl(std::string& out, unsigned char c) {
    switch (c) {
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        default: {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out += buffer;
        }
    }
}

}  // namespace

std::string JsonLine::quote(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t length = validSequenceLength(text, i);
        if (length == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            appendEscapedControl(out, c);
        } else {
            out.append(text, i, length);
        }
        i += length;
    }
    return out + "\"";
}

void JsonLine::beginField(const char* key) {
    if (body_.size() > 1)
        body_ += ',';
    body_ += quote(key);
    body_ += ':';
}

JsonLine& JsonLine::add(const char* key, const std::string& value) {
    beginField(key);
    body_ += quote(value);
    return *this;
}

JsonLine& JsonLine::add(const char* key, int value) {
    beginField(key);
    body_ += std::to_string(value);
    return *this;
}

JsonLine& JsonLine::add(const char* key, double value) {
    beginField(key);
    if (!std::isfinite(value)) {
        body_ += "null";
        return *this;
    }
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    body_.append(buffer, result.ptr);
    return *this;
}

}  // namespace reef
