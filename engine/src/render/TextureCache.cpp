#include "reef/render/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "reef/base/Log.h"
#include "reef/io/FileUtils.h"

namespace reef {

namespace {

/// Decodes a picture into straight-alpha RGBA bytes; null when SDL_image cannot read it.
Texture2D* loadPicture(const std::string& path) {
    static const bool initialised = (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG), true);
    (void)initialised;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        log("TextureCache: cannot decode picture '%s': %s", path.c_str(), IMG_GetError());
        return nullptr;
    }
    // RGBA32 is the byte order R, G, B, A whatever the machine's endianness: Texture2D's layout.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        log("TextureCache: cannot convert picture '%s': %s", path.c_str(), SDL_GetError());
        return nullptr;
    }
    std::vector<uint32_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::memcpy(pixels.data() + static_cast<size_t>(y) * rgba->w, row,
                    static_cast<size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    Texture2D* texture = Texture2D::createWithPixels(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    if (texture)
        texture->setName(path);
    return texture;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

std::string TextureCache::keyFor(const std::string& fileName) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(fileName);
    return path.empty() ? fileName : path;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(fileName);
    if (path.empty()) {
        auto made = textures_.find(fileName);
        if (made != textures_.end())
            return made->second.get();
        log("TextureCache: picture '%s' not found; no texture", fileName.c_str());
        return nullptr;
    }
    auto it = textures_.find(path);
    if (it != textures_.end())
        return it->second.get();
    Texture2D* texture = loadPicture(path);
    if (texture)
        textures_[path] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& fileName) const {
    auto it = textures_.find(keyFor(fileName));
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture) {
        log("TextureCache: no texture given for '%s'; nothing kept", key.c_str());
        return;
    }
    textures_[key] = texture;
}

void TextureCache::removeTexture(Texture2D* texture) {
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second == texture; });
}

void TextureCache::removeTextureForKey(const std::string& fileName) {
    textures_.erase(keyFor(fileName));
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_,
                  [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

}  // namespace reef
