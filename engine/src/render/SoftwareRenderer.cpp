/*
 * Gathers the triangles and quads of a frame and draws them on the processor, split over several
 * threads, once the picture is asked for. beginFrame empties the lists; drawTriangles then turns
 * corners into pixels, joins fitting triangle pairs into one shape and stores each shape with the
 * clip in force at that moment. pixels() goes through finishFrame, which prepares the stored
 * shapes for drawing by rows and hands out horizontal bands of the frame. Each band clears its own
 * rows and draws the prepared shapes in the order they were gathered, so later shapes cover
 * earlier ones as on one thread.
 */
#include "reef/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "reef/base/Log.h"
#include "reef/render/Texture2D.h"
#include "render/BandWorkers.h"
#include "render/RasterShape.h"

namespace reef {
namespace {

constexpr uint32_t kBlack = 0xff000000u;
constexpr int kMaxThreads = 8;
/// Bands per thread: enough that a thread slowed by the machine's other work
/// leaves its share to the others.
constexpr int kBandsPerThread = 4;

// Zero or less asks for as many threads as the processor runs at once. hardware_concurrency may
// answer 0 when it does not know, which the clamp raises to 1.
int threadsFor(int requested) {
    if (requested > 0)
        return std::min(requested, kMaxThreads);
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMaxThreads);
}

using pixel_span::Path;

// A name's place is the number of its Path, narrowest first: choosePixelPath casts the place to a
// Path, and pixelPath() looks the name up by it.
constexpr const char* kPathNames[] = {"scalar", "sse2", "avx2"};

/// The widest blending loop this processor runs, or the narrower one REEF_PIXEL_PATH names.
Path choosePixelPath() {
#if defined(REEF_PIXEL_SPAN_AVX2)
    const Path widest = pixel_span::hasAvx2() ? Path::Avx2 : Path::Sse2;
#elif defined(__SSE2__)
    const Path widest = Path::Sse2;
#else
    const Path widest = Path::Scalar;
#endif
    const char* asked = std::getenv("REEF_PIXEL_PATH");
    if (!asked || !*asked)
        return widest;
    // Stopping at the widest path keeps a setting from choosing instructions the processor lacks:
    // with sse2 as the widest, "avx2" matches nothing and ends in the log line below.
    for (int path = 0; path <= static_cast<int>(widest); ++path) {
        if (std::strcmp(asked, kPathNames[path]) == 0)
            return static_cast<Path>(path);
    }
    log("Software renderer: REEF_PIXEL_PATH='%s' is not one of this processor's paths (scalar "
        "to %s); %s is used",
        asked, kPathNames[static_cast<int>(widest)], kPathNames[static_cast<int>(widest)]);
    return widest;
}

PixelImage imageOf(const Texture2D* texture) {
    if (!texture)
        return {};
    const int width = texture->getPixelsWide();
    const int height = texture->getPixelsHigh();
    const std::vector<uint32_t>& pixels = texture->getPixels();
    // The width is widened before multiplying so that the product cannot overflow an int. A
    // texture with fewer pixels than its size promises gives an empty image, and its shapes are
    // drawn in flat colour instead of reading past the end.
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height)
        return {};
    return {pixels.data(), width, height};
}

}  // namespace

/// A triangle, or with four corners a quad drawn as one shape.
struct SoftwareRenderer::Gathered {
    enum class Form : uint8_t { Triangle, Rectangle, Parallelogram };
    PixelVertex corners[4];
    Form form = Form::Triangle;
    Texture2D* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
    PixelRect clip;
};

// The frame is sized from the members, already raised to at least 1, and not from the parameters,
// which may be zero or negative.
SoftwareRenderer::SoftwareRenderer(int width, int height, int threads)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      frame_(static_cast<size_t>(width_) * height_, kBlack),
      workers_(std::make_unique<BandWorkers>(threadsFor(threads))),
      pixelPath_(static_cast<uint8_t>(choosePixelPath())) {}

// Defined here because the unique_ptr in workers_ needs the complete BandWorkers type to delete
// it.
SoftwareRenderer::~SoftwareRenderer() = default;

int SoftwareRenderer::threads() const {
    return workers_->threads();
}

const char* SoftwareRenderer::pixelPath() const {
    return kPathNames[pixelPath_];
}

// Clearing the clips too keeps a push without its pop from reaching into the next frame. The old
// pixels stay in frame_ until finishFrame draws over them.
void SoftwareRenderer::beginFrame(const PixelViewport& viewport) {
    viewport_ = viewport;
    gathered_.clear();
    textures_.clear();
    clips_.clear();
    finished_ = false;
}

// The last clip is enough on its own, since pushClip has already cut it to the ones below it.
PixelRect SoftwareRenderer::currentClip() const {
    return clips_.empty() ? PixelRect{0, 0, width_, height_} : clips_.back();
}

void SoftwareRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                                     const uint16_t* indices, size_t indexCount, BlendMode blend) {
    const PixelRect clip = currentClip();
    if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1)
        return;
    // Gathered shapes hold bare pointers, and their textures are read only in finishFrame, so a
    // reference is kept here until the next beginFrame. Comparing with the last entry alone spares
    // a run of draws from one texture the repeats; a texture that returns later is simply held
    // again.
    if (texture && (textures_.empty() || textures_.back().get() != texture))
        textures_.push_back(RefPtr<Texture2D>::retain(texture));
    // A draw after a finish makes the next finishFrame draw again, with this shape included.
    finished_ = false;
    corners_.clear();
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& vertex = vertices[i];
        const Point pixel = viewport_.toPixels(vertex.position, static_cast<float>(height_));
        corners_.push_back({pixel.x, pixel.y, vertex.u, vertex.v, vertex.color});
    }
    // Must pass before corners_ is read through these indices.
    auto inRange = [&](size_t first, size_t count) {
        return std::all_of(indices + first, indices + first + count,
                           [&](uint16_t index) { return index < vertexCount; });
    };
    size_t i = 0;
    while (i + 2 < indexCount) {
        // A quad's two triangles (a, b, c and c, b, d: a sprite's) unturned or turned whole
        // are drawn as one shape: one span a row instead of two.
        if (i + 6 <= indexCount && indices[i + 3] == indices[i + 2] &&
            indices[i + 4] == indices[i + 1] && inRange(i, 6)) {
            // For the indices 0, 1, 2, 2, 1, 3 the shared corners are 1 and 2, and the fourth
            // corner is the sixth index, 3. This gives the order RasterShape expects: bottom left,
            // bottom right, top left, top right.
            const PixelVertex quad[4] = {corners_[indices[i]], corners_[indices[i + 1]],
                                         corners_[indices[i + 2]], corners_[indices[i + 5]]};
            // A pair that is neither shape falls through: its first triangle is gathered below and
            // its second on the next round, as i then moves by three.
            const auto form = RasterShape::isUprightRectangle(quad) ? Gathered::Form::Rectangle
                              : RasterShape::isParallelogram(quad)  ? Gathered::Form::Parallelogram
                                                                    : Gathered::Form::Triangle;
            if (form != Gathered::Form::Triangle) {
                gathered_.push_back(
                    {{quad[0], quad[1], quad[2], quad[3]}, form, texture, blend, clip});
                i += 6;
                continue;
            }
        }
        // An index out of range costs only its own triangle; the rest of the list is still drawn.
        if (inRange(i, 3)) {
            gathered_.push_back(
                {{corners_[indices[i]], corners_[indices[i + 1]], corners_[indices[i + 2]]},
                 Gathered::Form::Triangle,
                 texture,
                 blend,
                 clip});
        }
        i += 3;
    }
}

void SoftwareRenderer::pushClip(const Rect& worldRect) {
    const float frameHeight = static_cast<float>(height_);
    const Point lowCorner = viewport_.toPixels(worldRect.origin, frameHeight);
    const Point highCorner =
        viewport_.toPixels({worldRect.getMaxX(), worldRect.getMaxY()}, frameHeight);
    const float left = lowCorner.x, right = highCorner.x;
    const float bottom = lowCorner.y, top = highCorner.y;
    auto pixel = [](float value, int limit) {
        return std::isfinite(value)
                   ? static_cast<int>(std::clamp(std::lround(value), 0L, static_cast<long>(limit)))
                   : 0;
    };
    // Nested clips only shrink: columns 10 to 50 inside an outer 20 to 80 leave 20 to 50. Without
    // overlap the start is not below the end, which drawTriangles takes as nothing to draw.
    const PixelRect outer = currentClip();
    PixelRect clip{std::max(pixel(std::min(left, right), width_), outer.x0),
                   std::max(pixel(std::min(top, bottom), height_), outer.y0),
                   std::min(pixel(std::max(left, right), width_), outer.x1),
                   std::min(pixel(std::max(top, bottom), height_), outer.y1)};
    // Pushed even when empty, so that each pushClip has an entry for its popClip to take.
    clips_.push_back(clip);
}

void SoftwareRenderer::popClip() {
    if (!clips_.empty())
        clips_.pop_back();
}

void SoftwareRenderer::finishFrame() {
    // What was gathered stays until the next frame: drawing more after a finish
    // (a screenshot taken mid-frame) draws the whole frame again.
    if (finished_)
        return;
    finished_ = true;
    prepared_.clear();
    for (const Gathered& shape : gathered_) {
        const PixelImage texture = imageOf(shape.texture);
        std::optional<RasterShape> ready;
        switch (shape.form) {
            case Gathered::Form::Triangle:
                ready = RasterShape::prepare(shape.corners, texture, shape.blend, shape.clip);
                break;
            case Gathered::Form::Rectangle:
                ready =
                    RasterShape::prepareRectangle(shape.corners, texture, shape.blend, shape.clip);
                break;
            case Gathered::Form::Parallelogram:
                ready = RasterShape::prepareParallelogram(shape.corners, texture, shape.blend,
                                                          shape.clip);
                break;
        }
        // Shapes without area or wholly outside their clip come back null, so shapesLastFrame_
        // counts just the ones that can draw something.
        if (ready)
            prepared_.push_back(*ready);
    }
    shapesLastFrame_ = prepared_.size();
    const int bands = workers_->threads() == 1 ? 1 : workers_->threads() * kBandsPerThread;
    // Rounded up so that the bands reach the last row: 1080 rows in 16 bands give 68 each, and the
    // last band has the remaining 60.
    const int bandRows = (height_ + bands - 1) / bands;
    // The caller reads the frame straight afterwards and the lambda refers to a local, so run must
    // not return before the last band is done.
    workers_->run(bands, [&](int band) { drawBand(band, bandRows); });
}

// Bands run at the same time without a lock: each writes only its own rows and merely reads
// prepared_, which must not change meanwhile.
void SoftwareRenderer::drawBand(int band, int bandRows) {
    const int first = band * bandRows;
    const int end = std::min(first + bandRows, height_);
    // Rounding up can leave bands with no rows: 10 rows in 16 bands give one row each, and bands
    // 10 to 15 start past the end.
    if (first >= end)
        return;
    std::fill(frame_.begin() + static_cast<ptrdiff_t>(first) * width_,
              frame_.begin() + static_cast<ptrdiff_t>(end) * width_, kBlack);
    for (const RasterShape& shape : prepared_) {
        // A shape that crosses several bands is drawn by each of them, limited to that band's
        // rows.
        if (shape.firstRow() < end && shape.endRow() > first)
            shape.drawRows(frame_.data(), width_, first, end, static_cast<Path>(pixelPath_));
    }
}

// The reference is to the renderer's own frame, which the next drawing overwrites; copy it to keep
// a picture.
const std::vector<uint32_t>& SoftwareRenderer::pixels() {
    finishFrame();
    return frame_;
}

}  // namespace reef
