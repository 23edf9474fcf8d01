// Draws the node tree into memory, with no device: the offscreen platform's
// renderer (headless runs, screenshots, picture tests).
//
// The triangles of a frame are gathered as they come and drawn when the frame
// is finished, in bands of rows shared out over a few threads. Each pixel sees
// the triangles in the order they were drawn whichever thread draws it, so the
// picture does not depend on the number of threads.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "reef/base/RefPtr.h"
#include "reef/render/Renderer.h"

namespace reef {

class BandWorkers;
class RasterShape;
struct PixelVertex;
struct PixelRect;

/// How world points map to the frame's pixels: x right from `originX`, y up
/// from `originY` above the frame's bottom row.
struct PixelViewport {
    float originX = 0, originY = 0;
    float scaleX = 1, scaleY = 1;

    /// Where `world` lands in a frame `frameHeight` pixels high, y counted down from its top.
    Point toPixels(const Point& world, float frameHeight) const {
        return {originX + world.x * scaleX, frameHeight - (originY + world.y * scaleY)};
    }
};

class SoftwareRenderer : public Renderer {
public:
    /// A frame of `width` x `height` pixels drawn on `threads` threads (the caller's
    /// included); 0 takes one per core, at most 8.
    SoftwareRenderer(int width, int height, int threads = 0);
    ~SoftwareRenderer() override;
    SoftwareRenderer(const SoftwareRenderer&) = delete;
    SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, BlendMode blend) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;

    /// Starts a black frame with nothing drawn.
    void beginFrame(const PixelViewport& viewport);
    /// Draws what the frame gathered so far; further calls do nothing until more is drawn.
    void finishFrame();
    /// The finished frame: RGBA bytes in memory order, rows top to bottom, opaque.
    const std::vector<uint32_t>& pixels();

    int width() const { return width_; }
    int height() const { return height_; }
    int threads() const;
    /// Shapes (triangles, and quads drawn as one) drawn in the last finished frame,
    /// those wholly outside it excluded.
    size_t shapesLastFrame() const { return shapesLastFrame_; }
    /// The loop that blends rows: "avx2" (eight pixels at a time) where the processor has
    /// it, else "sse2" (four), or "scalar". REEF_PIXEL_PATH=sse2 or scalar, set before the
    /// renderer is made, asks for a narrower one; every path draws the same picture.
    const char* pixelPath() const;

private:
    struct Gathered;

    void drawBand(int band, int bandRows);
    PixelRect currentClip() const;

    int width_;
    int height_;
    PixelViewport viewport_;
    std::vector<uint32_t> frame_;
    std::vector<Gathered> gathered_;
    /// The corners of the triangles being drawn, in pixels (kept to spare an allocation).
    std::vector<PixelVertex> corners_;
    std::vector<RasterShape> prepared_;
    /// Every texture a gathered triangle samples, kept until the frame is drawn.
    std::vector<RefPtr<Texture2D>> textures_;
    std::vector<PixelRect> clips_;
    std::unique_ptr<BandWorkers> workers_;
    bool finished_ = true;
    size_t shapesLastFrame_ = 0;
    uint8_t pixelPath_ = 0;  // a pixel_span::Path
};

}  // namespace reef
