// The TrueType fonts labels draw with, opened once per (file, size) and kept
// for the life of the process. SDL_ttf needs no display, so labels measure and
// render headless too.
#pragma once

#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace reef {

class FontCache {
public:
    static FontCache& getInstance();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The font a label asks for: the named file when FileUtils finds it and it opens,
    /// else the default font (each unusable name is reported once). Null only when the
    /// default font cannot be opened either.
    TTF_Font* fontFor(const std::string& fontName, int pointSize);

private:
    FontCache() = default;

    /// The file behind a font name, or "" when the default font should be used.
    std::string fileFor(const std::string& fontName);
    TTF_Font* open(const std::string& file, int pointSize);
    void reportOnce(const std::string& key, const std::string& message);

    bool initialised_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // null for files that failed
    std::set<std::string> reported_;
};

}  // namespace reef
