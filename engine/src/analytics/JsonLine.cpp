/*
 * Builds a JSON object as text in body_, which starts as an open brace; str adds the closing one
 * to a copy, so fields can still be added afterwards. Each add writes the key through beginField,
 * then its value, and returns the object for chaining.
 */
#include "analytics/JsonLine.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "reef/base/Utf8.h"

namespace reef {
namespace {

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
        size_t length = utf8::sequenceLength(text, i);
        // Only one byte is skipped, so a valid character right after a broken one is kept.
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
    // A length above 1 means that a field already follows the brace, so a comma is due.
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
    // Writes the shortest digits that read back as the same double, with a point whatever the
    // locale. No null is added, so result.ptr marks the end.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    body_.append(buffer, result.ptr);
    return *this;
}

}  // namespace reef
