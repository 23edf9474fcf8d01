// A picture in memory: straight-alpha RGBA pixels and their size. Textures
// are known headless; a renderer uploads them on first use and re-uploads
// when the version changes (a label redrawn with new text, say).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reef/base/Geometry.h"
#include "reef/base/Ref.h"

namespace reef {

class Texture2D : public Ref {
public:
    Texture2D();
    ~Texture2D() override;
    /// A texture of `width` × `height` pixels, rows from the top, 0xAABBGGRR per pixel
    /// (bytes R, G, B, A in memory). Autoreleased; null when the sizes do not match.
    static Texture2D* createWithPixels(int width, int height, std::vector<uint32_t> pixels);
    /// How a texture's pixels are made on another thread: the width x height pixels, or
    /// nothing with `error` saying why.
    using Decode = std::function<std::vector<uint32_t>(std::string& error)>;
    /// A texture of `width` x `height` whose pixels `decode` makes on a thread of its own,
    /// started at once; they are waited for when first asked for (a launch decodes its
    /// atlases side by side, and those the first screen does not show are not waited for).
    /// Pixels that cannot be made are logged and left fully transparent. Autoreleased.
    static Texture2D* createDecoding(int width, int height, Decode decode);
    bool initWithPixels(int width, int height, std::vector<uint32_t> pixels);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    /// The size in points (one pixel is one point).
    Size getContentSize() const {
        return {static_cast<float>(width_), static_cast<float>(height_)};
    }
    /// The pixels (waiting for them if they are still being decoded).
    const std::vector<uint32_t>& getPixels() const;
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
    struct Decoding;
    /// Takes the decoded pixels in, once (waiting for them).
    void settle() const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint32_t> pixels_;
    uint32_t version_ = 1;
    std::string name_;
    void* rendererHandle_ = nullptr;
    uint32_t handleVersion_ = 0;
    std::unique_ptr<Decoding> decoding_;  // while the pixels come from another thread
};

}  // namespace reef
