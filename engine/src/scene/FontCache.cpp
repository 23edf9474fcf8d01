#include "scene/FontCache.h"

#include "reef/base/Log.h"
#include "reef/io/FileUtils.h"

namespace reef {

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    for (auto& [key, font] : fonts_) {
        if (font)
            TTF_CloseFont(font);
    }
}

TTF_Font* FontCache::fontFor(const std::string& fontName, int pointSize) {
    if (!initialised_) {
        if (TTF_Init() != 0) {
            reportOnce("", std::string("LabelTTF: the font library does not start (") +
                               TTF_GetError() + "); labels stay empty");
            return nullptr;
        }
        initialised_ = true;
    }
    std::string file = fileFor(fontName);
    if (!file.empty()) {
        if (TTF_Font* font = open(file, pointSize))
            return font;
        reportOnce(file, "LabelTTF: cannot open the font " + file + " (" + TTF_GetError() +
                             "); using the default font");
    }
    TTF_Font* font = open(REEF_DEFAULT_FONT, pointSize);
    if (!font) {
        reportOnce(REEF_DEFAULT_FONT, std::string("LabelTTF: cannot open the default font ") +
                                          REEF_DEFAULT_FONT + " (" + TTF_GetError() +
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

TTF_Font* FontCache::open(const std::string& file, int pointSize) {
    auto key = std::make_pair(file, pointSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pointSize);
    fonts_.emplace(key, font);
    return font;
}

void FontCache::reportOnce(const std::string& key, const std::string& message) {
    if (reported_.insert(key).second)
        log("%s", message.c_str());
}

}  // namespace reef
