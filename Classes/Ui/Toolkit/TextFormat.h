// printf-style formatting into a std::string, for the texts screens put on
// labels and toasts ("%d/%d", "获得%d金币"). The pattern is usually the
// translated text, so the numbers land where the language puts them.
#pragma once

#include <cstdio>
#include <string>

template <typename... Args>
std::string formatText(const std::string& pattern, Args... args) {
    int length = std::snprintf(nullptr, 0, pattern.c_str(), args...);
    if (length <= 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), pattern.c_str(), args...);
    text.resize(static_cast<size_t>(length));
    return text;
}
