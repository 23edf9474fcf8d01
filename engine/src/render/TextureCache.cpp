/*
 * Loads pictures from files and shares one texture per full path, or per given name when no file
 * answers to it. addImage resolves the name, looks for an entry and only then calls loadPicture,
 * which reads the bytes and decodes them on another thread or on the caller's, as the decoder
 * allows. Textures made elsewhere enter through addTexture. Entries last until one of the remove
 * methods drops them.
 */
#include "reef/render/TextureCache.h"

#include <chrono>
#include <utility>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <vector>

#include "reef/base/Log.h"
#include "reef/io/FileUtils.h"
#include "reef/render/ImageDecoder.h"

namespace reef {

namespace {

/// Decodes a picture through the installed decoder; null, with a log line, when it cannot.
Texture2D* loadPicture(const std::string& path, bool logTime) {
    ImageDecoder* decoder = ImageDecoder::installed();
    if (!decoder) {
        log("TextureCache: no picture decoder is installed; cannot load '%s'", path.c_str());
        return nullptr;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<uint8_t> bytes = FileUtils::getInstance()->getFileData(path);
    int width = 0, height = 0;
    // This call also fills in width and height from the bytes, so the texture has its size before
    // its pixels exist.
    if (decoder->decodesOnAnyThread(bytes, width, height)) {
        // Decoded on a thread of its own while the caller goes on.
        Texture2D* texture = Texture2D::createDecoding(
            width, height, [decoder, bytes = std::move(bytes), width, height](std::string& error) {
                DecodedImage image;
                // The empty list marks the failure for Texture2D::settle, which logs `error` and
                // fills the texture with zeros.
                if (!decoder->decode(bytes, image, error))
                    return std::vector<uint32_t>();
                // settle compares only pixel counts, so 2 x 4 in place of 4 x 2 would pass with 8
                // pixels. Clearing the list makes the mismatch show.
                if (image.width != width || image.height != height)
                    image.pixels.clear();
                // A member of a local is not moved implicitly on return; without std::move the
                // whole pixel list would be copied.
                return std::move(image.pixels);
            });
        if (texture) {
            texture->setName(path);
            if (logTime)
                log("TextureCache: '%s' (%d x %d) read in %.1f ms, decoding on another thread",
                    path.c_str(), width, height,
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                              start)
                        .count());
        }
        // A decode that fails later still leaves a texture here, which addImage keeps. The path
        // below returns null on failure instead.
        return texture;
    }
    DecodedImage image;
    std::string error;
    if (!decoder->decode(bytes, image, error)) {
        log("TextureCache: cannot decode picture '%s': %s", path.c_str(), error.c_str());
        return nullptr;
    }
    if (logTime) {
        log("TextureCache: '%s' (%d x %d) read and decoded in %.1f ms", path.c_str(), image.width,
            image.height,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    Texture2D* texture =
        Texture2D::createWithPixels(image.width, image.height, std::move(image.pixels));
    if (texture)
        texture->setName(path);
    return texture;
}

/// Hands the pages of the pictures just freed back to the system. glibc keeps freed pictures
/// in its heap once its mmap threshold has grown past their size (it grows with every large
/// block freed), so without this a long-lived process stays at its largest set of pictures.
void returnFreedMemory() {
#if defined(__GLIBC__)
    // The argument is the slack to leave at the top of the heap: none.
    malloc_trim(0);
#endif
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache instance;
    return &instance;
}

// Falling back to the name itself lets textures added under a made-up key be found again.
std::string TextureCache::keyFor(const std::string& fileName) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(fileName);
    return path.empty() ? fileName : path;
}

Texture2D* TextureCache::addImage(const std::string& fileName) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(fileName);
    if (path.empty()) {
        // No file has this name, but addTexture may have stored a texture under it.
        auto made = textures_.find(fileName);
        if (made != textures_.end())
            return made->second.get();
        log("TextureCache: picture '%s' not found; no texture", fileName.c_str());
        return nullptr;
    }
    auto it = textures_.find(path);
    if (it != textures_.end())
        return it->second.get();
    Texture2D* texture = loadPicture(path, logsDecodeTimes_);
    // Failures are not stored, so the next request for the same path reads and decodes again.
    if (texture)
        textures_[path].reset(texture);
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
    // The key is stored as given, without keyFor. A texture already under it is replaced.
    textures_[key].reset(texture);
}

void TextureCache::removeTexture(Texture2D* texture) {
    // The search is by texture, so it drops every key that holds it. Null matches nothing, since
    // no entry is ever stored with a null texture.
    std::erase_if(textures_, [texture](const auto& entry) { return entry.second == texture; });
}

void TextureCache::removeTextureForKey(const std::string& fileName) {
    textures_.erase(keyFor(fileName));
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 means the cache holds the last reference; textures retained elsewhere stay.
    size_t dropped = std::erase_if(
        textures_, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
    // Trimming walks the heap, so it is skipped when nothing was dropped.
    if (dropped > 0)
        returnFreedMemory();
}

}  // namespace reef
