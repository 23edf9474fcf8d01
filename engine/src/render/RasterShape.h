// A triangle of the software renderer, or an upright rectangle (the two triangles
// of an unturned quad as one), set up for drawing row by row.
//
// Coverage follows the usual pixel-centre rule: a pixel is drawn when its centre
// lies inside the triangle, or on a left or top edge. Two triangles that share an
// edge compute it from the same two corners in the same order (corners are sorted
// top to bottom), so a quad's diagonal is neither drawn twice nor missed. Every row
// is computed from the triangle's planes alone, never from the row before, so a
// band of rows draws the same pixels whichever thread draws it.
//
// Textures are sampled at the nearest texel, clamped at the edges. The frame is
// opaque: blending keeps its alpha at 255.
#pragma once

#include <cstdint>
#include <optional>

#include "reef/base/Color.h"
#include "render/PixelSpan.h"

namespace reef {

/// Pixels of one frame or texture: RGBA bytes in memory order, rows top to bottom.
struct PixelImage {
    const uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
};

/// A half-open rectangle of pixels.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

/// A corner in pixels (y grows downwards), texture coordinates in 0..1.
struct PixelVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    Color4B color;
};

class RasterShape {
public:
    /// Null for a triangle with no area, a corner that is not finite, or nothing
    /// inside `clip`. `texture` may have no pixels: the triangle is then flat colour.
    static std::optional<RasterShape> prepare(const PixelVertex corners[3],
                                              const PixelImage& texture, BlendMode blend,
                                              const PixelRect& clip);

    /// An upright rectangle: corners bottom left, bottom right, top left, top right
    /// (as a quad is drawn), on pixel rows and columns, with texture coordinates that
    /// follow its sides and one colour. It covers the pixels its two triangles would.
    static std::optional<RasterShape> prepareRectangle(const PixelVertex corners[4],
                                                       const PixelImage& texture, BlendMode blend,
                                                       const PixelRect& clip);
    /// Whether the four corners make such a rectangle.
    static bool isUprightRectangle(const PixelVertex corners[4]);

    /// A turned or sheared quad drawn as one shape, one span a row: corners bottom left,
    /// bottom right, top left, top right, a parallelogram in place and in texture
    /// coordinates, with one colour (see isParallelogram). It covers the pixels its two
    /// triangles would; its texels follow the plane of the first three corners, which for
    /// a parallelogram is the plane of the other three as well.
    static std::optional<RasterShape> prepareParallelogram(const PixelVertex corners[4],
                                                           const PixelImage& texture,
                                                           BlendMode blend, const PixelRect& clip);
    /// Whether the four corners make such a quad: the fourth where the other three put it (to
    /// a hundredth of a pixel, and of a texel in a texture of up to 4,096), one colour.
    static bool isParallelogram(const PixelVertex corners[4]);

    /// Draws the rows in [rowBegin, rowEnd) into `frame` (whose pixels it writes), blending
    /// through the loops of `path` (the same pixels on every path; Avx2 only where the
    /// processor has it).
    void drawRows(uint32_t* frame, int frameWidth, int rowBegin, int rowEnd,
                  pixel_span::Path path = pixel_span::Path::Sse2) const;

    int firstRow() const { return rowBegin_; }
    int endRow() const { return rowEnd_; }

    /// How the vertex colour changes a texel.
    enum class Shade : uint8_t {
        Plain,     ///< white and opaque: the texel as it is
        Tinted,    ///< one colour for the whole triangle
        Gradient,  ///< the corners' colours differ
    };

private:
    /// An attribute's value at the first corner and its change per pixel across and down.
    struct Plane {
        double at0 = 0, dx = 0, dy = 0;
        double at(double x, double y, double x0, double y0) const {
            return at0 + dx * (x - x0) + dy * (y - y0);
        }
    };
    /// An edge from its upper to its lower corner.
    struct Edge {
        double x = 0, y = 0, slope = 0;
        double xAt(double rowCentre) const { return x + (rowCentre - y) * slope; }
    };

    template <pixel_span::Path kPath>
    void drawRowsOn(uint32_t* frame, int frameWidth, int rowBegin, int rowEnd) const;
    template <Shade kShade, BlendMode kBlend, bool kTextured, pixel_span::Path kPath>
    void drawRowsAs(uint32_t* frame, int frameWidth, int rowBegin, int rowEnd) const;
    /// One row's pixels from (x, rowCentre) on; `fetch()` gives their texels in order.
    template <Shade kShade, BlendMode kBlend, pixel_span::Path kPath, typename Fetch>
    void drawSpan(uint32_t* out, int count, double x, double rowCentre, Fetch&& fetch) const;

    PixelVertex top_, middle_, bottom_;
    Edge long_, upper_, lower_;
    Plane u_, v_;                       // texel units, times 65536
    Plane red_, green_, blue_, alpha_;  // 0..255, for gradients
    Color4B colour_;                    // the colour when it is one for the triangle
    PixelImage texture_;
    BlendMode blend_ = BlendMode::Alpha;
    Shade shade_ = Shade::Plain;
    PixelRect clip_;
    int rowBegin_ = 0, rowEnd_ = 0;
    bool rectangle_ = false;
    bool parallelogram_ = false;
    double left_ = 0, right_ = 0;  // a rectangle's sides
    /// A parallelogram's four sides, each from its upper corner, and the row where each ends.
    Edge sides_[4];
    double sideEnd_[4] = {};
};

}  // namespace reef
