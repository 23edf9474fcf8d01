// One JSON object written on one line, built field by field.
#pragma once

#include <string>

namespace reef {

class JsonLine {
public:
    JsonLine& add(const char* key, const std::string& value);
    JsonLine& add(const char* key, const char* value) { return add(key, std::string(value)); }
    JsonLine& add(const char* key, int value);
    /// NaN and the infinities, which JSON cannot hold, are written as null.
    JsonLine& add(const char* key, double value);
    /// The object's text, without a line end.
    std::string str() const { return body_ + "}"; }

    /// `text` as a JSON string literal: quotes, backslashes and control characters escaped,
    /// and each byte that is not part of valid UTF-8 replaced by U+FFFD.
    static std::string quote(const std::string& text);

private:
    void beginField(const char* key);
    std::string body_ = "{";
};

}  // namespace reef
