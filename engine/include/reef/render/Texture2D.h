// A picture in memory: straight-alpha RGBA pixels and their size. Textures
// are known headless; a renderer uploads them on first use and re-uploads
// when the version changes (a label redrawn with new text, say).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reef/base/Geometry.h"
#include "reef/base/Ref.h"

namespace reef {

class Texture2D : public Ref {
public:
    Texture2D() = default;
    ~Texture2D() override;
    /// A texture of `width` × `height` pixels, rows from the top, 0xAABBGGRR per pixel
    /// (bytes R, G, B, A in memory). Autoreleased; null when the sizes do not match.
    static Texture2D* createWithPixels(int width, int height, std::vector<uint32_t> pixels);
    bool initWithPixels(int width, int height, std::vector<uint32_t> pixels);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    /// The size in points (one pixel is one point).
    Size getContentSize() const {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    const std::vector<uint32_t>& getPixels() const { return pixels_; }
    /// Replaces the pixels and bumps the version.
    void updatePixels(int width, int height, std::vector<uint32_t> pixels);
    uint32_t getVersion() const { return version_; }
    /// Where the texture came from (a file path, or a description for made ones).
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    /// Renderer-owned upload of this texture; the renderer that set it frees it.
    void* getRendererHandle() const { return rendererHandle_; }
    void setRendererHandle(void* handle, uint32_t version) {
        rendererHandle_ = handle;
        handleVersion_ = version;
    }
    uint32_t getRendererHandleVersion() const { return handleVersion_; }

    /// Told of every texture destroyed while it has a renderer handle, so the
    /// renderer can free its upload.
    using HandleObserver = void (*)(void* context, Texture2D* texture);
    static void addHandleObserver(HandleObserver observer, void* context);
    static void removeHandleObserver(HandleObserver observer, void* context);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
    uint32_t version_ = 1;
    std::string name_;
    void* rendererHandle_ = nullptr;
    uint32_t handleVersion_ = 0;
};

}  // namespace reef
