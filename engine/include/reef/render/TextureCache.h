// Pictures loaded from files, kept once per resolved path.
//
// Names go through FileUtils; the cache holds one reference on every texture
// until it is removed, so sprites made from the same file share one texture.
#pragma once

#include <string>
#include <unordered_map>

#include "reef/base/RefPtr.h"
#include "reef/render/Texture2D.h"

namespace reef {

class TextureCache {
public:
    static TextureCache* getInstance();

    /// The texture of a PNG or JPEG file found by name, loaded on first use. Null, with a
    /// log line, when the file is missing or cannot be decoded.
    Texture2D* addImage(const std::string& fileName);
    /// The cached texture of a file found by name, or null when it is not loaded.
    Texture2D* textureForKey(const std::string& fileName) const;
    /// Keeps a made texture under `key` (replacing what was there), so later lookups find it.
    void addTexture(Texture2D* texture, const std::string& key);

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& fileName);
    void removeAllTextures();
    /// Drops the textures nothing but the cache holds.
    void removeUnusedTextures();
    size_t getTextureCount() const { return textures_.size(); }
    /// With `on`, every picture read logs how long reading and decoding it took (a debug
    /// line; off by default, so that the same run writes the same log).
    void setLogsDecodeTimes(bool on) { logsDecodeTimes_ = on; }

private:
    TextureCache() = default;
    /// The key of a name: its resolved path, or the name itself when nothing is found.
    static std::string keyFor(const std::string& fileName);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    bool logsDecodeTimes_ = false;
};

}  // namespace reef
