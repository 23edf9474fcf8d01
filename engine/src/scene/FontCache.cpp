/*
 * Finds the font face for a name and size, and falls back to the default font when the named one
 * is missing or will not open. Both outcomes of an open are cached, so a bad file is tried once
 * per size, and a problem is logged only the first time its key comes up.
 */
#include "scene/FontCache.h"

#include "reef/base/Log.h"
#include "reef/io/FileUtils.h"
#include "reef/render/FontRasterizer.h"

namespace reef {

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

const FontFace* FontCache::fontFor(const std::string& fontName, int pointSize) {
    // Faces from another rasterizer must not be handed out, so a change empties the cache.
    // Pointers returned earlier dangle after that; callers should ask again rather than keep one.
    if (FontRasterizer::installed() != rasterizer_) {
        fonts_.clear();
        rasterizer_ = FontRasterizer::installed();
    }
    if (!rasterizer_) {
        reportOnce("", "LabelTTF: no font rasterizer is installed; labels stay empty");
        return nullptr;
    }
    std::string error;
    std::string file = fileFor(fontName);
    if (!file.empty()) {
        if (const FontFace* font = open(file, pointSize, error))
            return font;
        reportOnce(file, "LabelTTF: cannot open the font " + file + " (" + error +
                             "); using the default font");
    }
    const FontFace* font = open(REEF_DEFAULT_FONT, pointSize, error);
    if (!font) {
        reportOnce(REEF_DEFAULT_FONT, std::string("LabelTTF: cannot open the default font ") +
                                          REEF_DEFAULT_FONT + " (" + error +
                                          "); labels stay empty");
    }
    return font;
}

std::string FontCache::fileFor(const std::string& fontName) {
    if (fontName.empty())
        return "";
    std::string path = FileUtils::getInstance()->fullPathForFilename(fontName);
    if (path.empty()) {
        reportOnce(fontName, "LabelTTF: no font file \"" + fontName + "\"; using the default font");
    }
    return path;
}

const FontFace* FontCache::open(const std::string& file, int pointSize, std::string& error) {
    auto key = std::make_pair(file, pointSize);
    auto it = fonts_.find(key);
    // Sizes 12 and 24 of one file are separate entries. rasterizer_ must be set here, which
    // fontFor() checks first.
    if (it == fonts_.end())
        it = fonts_.emplace(key, rasterizer_->open(file, pointSize, error)).first;
    return it->second.get();
}

void FontCache::reportOnce(const std::string& key, const std::string& message) {
    if (reported_.insert(key).second)
        log("%s", message.c_str());
}

}  // namespace reef
