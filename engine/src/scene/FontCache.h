// The fonts labels draw with, opened once per (file, size) through the
// installed font rasterizer and kept until another rasterizer is installed.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "reef/render/FontFace.h"

namespace reef {

class FontRasterizer;

class FontCache {
public:
    static FontCache& getInstance();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The font a label asks for: the named file when FileUtils finds it and it opens,
    /// else the default font (each unusable name is reported once). Null only when the
    /// default font cannot be opened either, or no rasterizer is installed.
    const FontFace* fontFor(const std::string& fontName, int pointSize);

private:
    FontCache() = default;

    /// The file behind a font name, or "" when the default font should be used.
    std::string fileFor(const std::string& fontName);
    /// The cached font, opened on first use; null when it does not open (`error` says why
    /// on the first try, the only one that is reported).
    const FontFace* open(const std::string& file, int pointSize, std::string& error);
    void reportOnce(const std::string& key, const std::string& message);

    FontRasterizer* rasterizer_ = nullptr;  ///< the one the cached fonts came from
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> fonts_;  // null: failed
    std::set<std::string> reported_;
};

}  // namespace reef
