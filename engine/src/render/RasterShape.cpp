/*
 * Turns triangles, upright rectangles and parallelograms into runs of pixels blended into a frame.
 * The prepare functions do the work needed once per shape: they reject what would draw nothing,
 * sort out edges and row range, and express texture coordinates and colours as planes, linear
 * functions of position. drawRows then picks a loop compiled for the shape's shade, blend mode and
 * texturing, finds the covered run of each row and passes it with a texel source to the span
 * loops. Drawing leaves the shape unchanged, so separate row ranges can be drawn independently.
 * The shape keeps the texture's pixel pointer, so those pixels must outlive it.
 */
#include "render/RasterShape.h"

#include "render/PixelSpan.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace reef {
namespace {

using Shade = RasterShape::Shade;

constexpr double kFixedOne = 65536.0;  // texel coordinates are 16.16 fixed point
constexpr int32_t kTexelStep = 65536;  // one texel per pixel

/// A corner's colour channel as a number, for the gradient planes.
using Channel = uint8_t Color4B::*;

inline uint8_t toByte(double value) {
    // Adding a half before truncating rounds to nearest: 127.5 gives 128, and the clamped top
    // value 255.5 still gives 255.
    return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0) + 0.5);
}

/// Clamps before converting, so a wild coordinate cannot overflow the integer.
inline int toPixel(double value) {
    // Gives the first pixel whose centre is at or past the value: 2.5 gives 2, 2.6 gives 3. Used
    // for both ends of a range, it takes centres from the start up to but not including the end,
    // so shapes sharing an edge neither overlap nor leave a gap.
    return static_cast<int>(std::ceil(std::clamp(value - 0.5, -1.0e8, 1.0e8)));
}

// The limit of 1e9 fits 32 bits, so the cast cannot overflow. Floor, unlike plain truncation, also
// rounds negative coordinates downwards, which keeps texel boundaries evenly spaced across zero.
inline int32_t toFixed(double value) {
    return static_cast<int32_t>(std::floor(std::clamp(value, -1.0e9, 1.0e9)));
}

}  // namespace

// Builds a triangle, or returns nothing when it has no area, lies outside the clip or is wholly
// transparent. The two quad functions also start here and then replace the parts that differ.
std::optional<RasterShape> RasterShape::prepare(const PixelVertex corners[3],
                                                const PixelImage& texture, BlendMode blend,
                                                const PixelRect& clip) {
    // Every later step assumes finite numbers: a NaN would break the ordering the sort needs and
    // pass through the clamps into the integer casts.
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(corners[i].x) || !std::isfinite(corners[i].y) ||
            !std::isfinite(corners[i].u) || !std::isfinite(corners[i].v))
            return std::nullopt;
    }
    PixelVertex sorted[3] = {corners[0], corners[1], corners[2]};
    std::sort(sorted, sorted + 3, [](const PixelVertex& a, const PixelVertex& b) {
        // Ties in height go to the left corner, so the same side is taken from the same end
        // whatever order the corners came in, and two triangles sharing it compute identical
        // crossings.
        return a.y < b.y || (a.y == b.y && a.x < b.x);
    });
    RasterShape triangle;
    const PixelVertex& a = triangle.top_ = sorted[0];
    const PixelVertex& b = triangle.middle_ = sorted[1];
    const PixelVertex& c = triangle.bottom_ = sorted[2];
    const double twiceArea =
        (double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y);
    // Corners on one line cover nothing, and this area is the divisor in the planes below. Its
    // sign depends on the winding but cancels out there.
    if (std::abs(twiceArea) < 1e-9)
        return std::nullopt;

    triangle.clip_ = clip;
    // Rows are half-open, like pixels along a row: a triangle from y 1.2 to 3.5 covers rows 1 and
    // 2, whose centres are 1.5 and 2.5.
    triangle.rowBegin_ = std::max(toPixel(a.y), clip.y0);
    triangle.rowEnd_ = std::min(toPixel(c.y), clip.y1);
    const float left = std::min({a.x, b.x, c.x});
    const float right = std::max({a.x, b.x, c.x});
    if (triangle.rowBegin_ >= triangle.rowEnd_ || toPixel(left) >= clip.x1 ||
        toPixel(right) <= clip.x0)
        return std::nullopt;

    auto edge = [](const PixelVertex& upper, const PixelVertex& lower) {
        const double height = double(lower.y) - upper.y;
        // A level edge has no slope to compute. Zero stands in, and the row test while drawing
        // selects the other short edge.
        return Edge{upper.x, upper.y, height > 0 ? (double(lower.x) - upper.x) / height : 0.0};
    };
    triangle.long_ = edge(a, c);
    triangle.upper_ = edge(a, b);
    triangle.lower_ = edge(b, c);

    // Solves for the linear function through three corner values: its value at the top corner,
    // then its change per pixel across and down. With corners (0,0), (4,0), (0,2) and values 0, 4,
    // 0, the doubled area is 8, giving 4 * 2 / 8 = 1 across and 0 down.
    auto plane = [&](double fa, double fb, double fc) {
        return Plane{
            fa, ((fb - fa) * (double(c.y) - a.y) - (fc - fa) * (double(b.y) - a.y)) / twiceArea,
            ((fc - fa) * (double(b.x) - a.x) - (fb - fa) * (double(c.x) - a.x)) / twiceArea};
    };
    triangle.texture_ = texture;
    if (texture.pixels && texture.width > 0 && texture.height > 0) {
        // Scaling before the planes are made puts their values directly in 16.16 texels: u = 0.5
        // on a 64-texel width becomes 32 * 65536.
        const double uScale = texture.width * kFixedOne;
        const double vScale = texture.height * kFixedOne;
        triangle.u_ = plane(a.u * uScale, b.u * uScale, c.u * uScale);
        triangle.v_ = plane(a.v * vScale, b.v * vScale, c.v * vScale);
    } else {
        // A texture with a pointer but no size must be cleared too, because drawing decides
        // whether to sample by the pointer alone.
        triangle.texture_ = {};
    }

    triangle.blend_ = blend;
    triangle.colour_ = a.color;
    if (a.color == b.color && a.color == c.color) {
        const Color4B& colour = a.color;
        // This early exit needs one shared colour. With differing corners, one transparent corner
        // says nothing about the rest.
        if (colour.a == 0)
            return std::nullopt;
        const bool white = colour.r == 255 && colour.g == 255 && colour.b == 255;
        triangle.shade_ = white && colour.a == 255 ? Shade::Plain : Shade::Tinted;
    } else {
        triangle.shade_ = Shade::Gradient;
        auto channelPlane = [&](Channel channel) {
            return plane(a.color.*channel, b.color.*channel, c.color.*channel);
        };
        triangle.red_ = channelPlane(&Color4B::r);
        triangle.green_ = channelPlane(&Color4B::g);
        triangle.blue_ = channelPlane(&Color4B::b);
        triangle.alpha_ = channelPlane(&Color4B::a);
    }
    return triangle;
}

// Expects the corners in row pairs, 0 and 1 on one level, 2 and 3 on the other, with 0 above or
// below 2. Mirrored and flipped quads pass as well. The comparisons are exact, because
// prepareRectangle never reads the fourth corner.
bool RasterShape::isUprightRectangle(const PixelVertex c[4]) {
    return c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[2].x && c[1].x == c[3].x &&
           c[0].u == c[2].u && c[1].u == c[3].u && c[0].v == c[1].v && c[2].v == c[3].v &&
           c[0].color == c[1].color && c[0].color == c[2].color && c[0].color == c[3].color;
}

std::optional<RasterShape> RasterShape::prepareRectangle(const PixelVertex corners[4],
                                                         const PixelImage& texture, BlendMode blend,
                                                         const PixelRect& clip) {
    // Three corners give the planes and the rows of the whole rectangle.
    std::optional<RasterShape> shape = prepare(corners, texture, blend, clip);
    // Fixed left and right bounds replace the slanted edges of the half triangle, so each row runs
    // the full width. Corners 0 and 1 may come in either order when the quad is mirrored.
    if (shape) {
        shape->rectangle_ = true;
        shape->left_ = std::min(corners[0].x, corners[1].x);
        shape->right_ = std::max(corners[0].x, corners[1].x);
    }
    return shape;
}

bool RasterShape::isParallelogram(const PixelVertex c[4]) {
    // The place limit is a hundredth of a pixel; the texture limit is a hundredth of a texel on a
    // texture 4096 wide. The fourth corner must be second + third - first: (0,0), (10,2), (1,8)
    // call for (11,10).
    constexpr float kPlace = 0.01f, kTexel = 0.01f / 4096;
    auto apart = [](float fourth, float first, float second, float third, float limit) {
        // Also true for a corner that is not finite.
        return !(std::abs(fourth - (second + third - first)) <= limit);
    };
    return !apart(c[3].x, c[0].x, c[1].x, c[2].x, kPlace) &&
           !apart(c[3].y, c[0].y, c[1].y, c[2].y, kPlace) &&
           !apart(c[3].u, c[0].u, c[1].u, c[2].u, kTexel) &&
           !apart(c[3].v, c[0].v, c[1].v, c[2].v, kTexel) && c[0].color == c[1].color &&
           c[0].color == c[2].color && c[0].color == c[3].color;
}

std::optional<RasterShape> RasterShape::prepareParallelogram(const PixelVertex corners[4],
                                                             const PixelImage& texture,
                                                             BlendMode blend,
                                                             const PixelRect& clip) {
    // The first three corners give the planes; the clip is applied to all four below.
    constexpr int kFar = 1 << 30;
    std::optional<RasterShape> shape =
        std::isfinite(corners[3].x) && std::isfinite(corners[3].y)
            ? prepare(corners, texture, blend, {-kFar, -kFar, kFar, kFar})
            : std::nullopt;
    if (!shape)
        return std::nullopt;
    float top = corners[0].y, bottom = top, left = corners[0].x, right = left;
    for (int i = 1; i < 4; ++i) {
        top = std::min(top, corners[i].y);
        bottom = std::max(bottom, corners[i].y);
        left = std::min(left, corners[i].x);
        right = std::max(right, corners[i].x);
    }
    shape->clip_ = clip;
    shape->rowBegin_ = std::max(toPixel(top), clip.y0);
    shape->rowEnd_ = std::min(toPixel(bottom), clip.y1);
    if (shape->rowBegin_ >= shape->rowEnd_ || toPixel(left) >= clip.x1 || toPixel(right) <= clip.x0)
        return std::nullopt;
    // The sides in order round the quad, each taken from its upper corner (the upper-left
    // one when level), as a triangle takes the same side: the rows they bound are the rows
    // the two triangles cover.
    static constexpr int kSides[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
    for (int side = 0; side < 4; ++side) {
        const PixelVertex* upper = &corners[kSides[side][0]];
        const PixelVertex* lower = &corners[kSides[side][1]];
        if (lower->y < upper->y || (lower->y == upper->y && lower->x < upper->x))
            std::swap(upper, lower);
        const double height = double(lower->y) - upper->y;
        shape->sides_[side] = {upper->x, upper->y,
                               height > 0 ? (double(lower->x) - upper->x) / height : 0.0};
        // Each side keeps its own lower end, since any of the four may start or stop partway down
        // the shape.
        shape->sideEnd_[side] = lower->y;
    }
    shape->parallelogram_ = true;
    return shape;
}

// `frame` points to row 0 of the whole frame even when only some rows are asked for, and
// `frameWidth` is its stride in pixels. Nothing checks the frame's size, so the clip given at
// preparation must lie within it. Avx2 may be passed only where the processor has it.
void RasterShape::drawRows(uint32_t* frame, int frameWidth, int rowBegin, int rowEnd,
                           pixel_span::Path path) const {
    switch (path) {
        case pixel_span::Path::Scalar:
            drawRowsOn<pixel_span::Path::Scalar>(frame, frameWidth, rowBegin, rowEnd);
            break;
#if defined(REEF_PIXEL_SPAN_AVX2)
        case pixel_span::Path::Avx2:
            drawRowsOn<pixel_span::Path::Avx2>(frame, frameWidth, rowBegin, rowEnd);
            break;
#endif
        // Also takes Avx2 in a build without those loops. Without SSE2 the span loop handles the
        // whole row one pixel at a time.
        default:
            drawRowsOn<pixel_span::Path::Sse2>(frame, frameWidth, rowBegin, rowEnd);
            break;
    }
}

template <pixel_span::Path kPath>
void RasterShape::drawRowsOn(uint32_t* frame, int frameWidth, int rowBegin, int rowEnd) const {
    const bool textured = texture_.pixels != nullptr;
    const bool additive = blend_ == BlendMode::Additive;
    // Each combination gets its own loop, so the per-pixel work has no branches on them.
#define REEF_RASTER_CASE(shade)                                                                    \
    case Shade::shade:                                                                             \
        if (additive)                                                                              \
            textured ? drawRowsAs<Shade::shade, BlendMode::Additive, true, kPath>(                 \
                           frame, frameWidth, rowBegin, rowEnd)                                    \
                     : drawRowsAs<Shade::shade, BlendMode::Additive, false, kPath>(                \
                           frame, frameWidth, rowBegin, rowEnd);                                   \
        else                                                                                       \
            textured ? drawRowsAs<Shade::shade, BlendMode::Alpha, true, kPath>(frame, frameWidth,  \
                                                                               rowBegin, rowEnd)   \
                     : drawRowsAs<Shade::shade, BlendMode::Alpha, false, kPath>(frame, frameWidth, \
                                                                                rowBegin, rowEnd); \
        break;
    // Three shades, two blend modes and textured or not make twelve loops for each path.
    switch (shade_) {
        REEF_RASTER_CASE(Plain)
        REEF_RASTER_CASE(Tinted)
        REEF_RASTER_CASE(Gradient)
    }
#undef REEF_RASTER_CASE
}

template <Shade kShade, BlendMode kBlend, bool kTextured, pixel_span::Path kPath>
void RasterShape::drawRowsAs(uint32_t* frame, int frameWidth, int rowBegin, int rowEnd) const {
    const int begin = std::max(rowBegin, rowBegin_);
    const int end = std::min(rowEnd, rowEnd_);
    const int64_t texWidth = texture_.width;
    const int64_t uLimit = int64_t(texture_.width) << 16;
    const int64_t vLimit = int64_t(texture_.height) << 16;
    // Steps are rounded to nearest, not down, so a scale of one that computes as 65535.9999 still
    // becomes 65536 and qualifies for the contiguous row below.
    const int32_t du = kTextured ? toFixed(u_.dx + 0.5) : 0;
    const int32_t dv = kTextured ? toFixed(v_.dx + 0.5) : 0;
    const bool fitsInt32 = texture_.width < (1 << 15) && texture_.height < (1 << 15);
    for (int y = begin; y < end; ++y) {
        const double rowCentre = y + 0.5;
        double from = left_, to = right_;
        if (parallelogram_) {
            // The two sides that cross this row (a side ending on it does not).
            from = 1e300;
            to = -1e300;
            for (int side = 0; side < 4; ++side) {
                if (rowCentre >= sides_[side].y && rowCentre < sideEnd_[side]) {
                    const double x = sides_[side].xAt(rowCentre);
                    from = std::min(from, x);
                    to = std::max(to, x);
                }
            }
        } else if (!rectangle_) {
            // The long edge bounds every row; the other bound changes from the upper to the lower
            // edge at the middle corner. That corner may be on either side, hence the swap.
            const Edge& shortEdge = rowCentre < middle_.y ? upper_ : lower_;
            from = long_.xAt(rowCentre);
            to = shortEdge.xAt(rowCentre);
            if (from > to)
                std::swap(from, to);
        }
        const int first = std::max(toPixel(from), clip_.x0);
        const int last = std::min(toPixel(to), clip_.x1);
        if (first >= last)
            continue;
        // The offset is widened before multiplying, so a large frame cannot overflow int.
        uint32_t* out = frame + ptrdiff_t(y) * frameWidth + first;
        const int count = last - first;
        const double x = first + 0.5;
        if constexpr (kTextured) {
            // Evaluated afresh from the top corner for each row, so rounding errors do not build
            // up downwards and a row comes out the same whichever range it was drawn in.
            int64_t u = toFixed(u_.at(x, rowCentre, top_.x, top_.y));
            int64_t v = toFixed(v_.at(x, rowCentre, top_.x, top_.y));
            // Computed with the same integer steps as the loop takes, so this is exactly the last
            // coordinate fetched.
            const int64_t uEnd = u + int64_t(du) * (count - 1);
            const int64_t vEnd = v + int64_t(dv) * (count - 1);
            const uint32_t* texels = texture_.pixels;
            // Texture coordinates change linearly along the row, so when both ends
            // are inside the texture every pixel between is too.
            const bool inside = u >= 0 && uEnd >= 0 && u < uLimit && uEnd < uLimit && v >= 0 &&
                                vEnd >= 0 && v < vLimit && vEnd < vLimit;
            // One texel across per pixel and none down means the row's texels are adjacent in
            // memory and can be loaded directly.
            if (inside && du == kTexelStep && dv == 0) {
                pixel_span::ContiguousTexels row{texels + (v >> 16) * texWidth + (u >> 16)};
                drawSpan<kShade, kBlend, kPath>(out, count, x, rowCentre, row);
            } else if (inside) {
                pixel_span::SteppingTexels row{texels, texWidth, u, v, du, dv, fitsInt32};
                if constexpr (kPath == pixel_span::Path::Avx2) {
                    drawSpan<kShade, kBlend, kPath>(out, count, x, rowCentre, row);
                } else {
                    // Through a lambda the narrower loops keep the coordinates in registers.
                    drawSpan<kShade, kBlend, kPath>(out, count, x, rowCentre,
                                                    [&] { return row(); });
                }
            } else {
                const int64_t maxU = texture_.width - 1;
                const int64_t maxV = texture_.height - 1;
                // Outside the texture the nearest edge texel repeats. The shift rounds down, so -1
                // becomes column -1 and clamps to 0. Each call moves the coordinates on, so the
                // span loop must fetch once per pixel, in order.
                drawSpan<kShade, kBlend, kPath>(out, count, x, rowCentre, [&] {
                    const int64_t column = std::clamp<int64_t>(u >> 16, 0, maxU);
                    const int64_t row = std::clamp<int64_t>(v >> 16, 0, maxV);
                    u += du;
                    v += dv;
                    return texels[row * texWidth + column];
                });
            }
        } else {
            // Opaque white lets the shape's own colour through, within one level: a tint of 255
            // gives 255, and 100 gives 255 * 100 >> 8 = 99.
            drawSpan<kShade, kBlend, kPath>(out, count, x, rowCentre, [] { return 0xffffffffu; });
        }
    }
}

template <Shade kShade, BlendMode kBlend, pixel_span::Path kPath, typename Fetch>
void RasterShape::drawSpan(uint32_t* out, int count, double x, double rowCentre,
                           Fetch&& fetch) const {
    if constexpr (kShade == Shade::Plain || kShade == Shade::Tinted) {
        constexpr pixel_span::Shade shade =
            kShade == Shade::Plain ? pixel_span::Shade::Plain : pixel_span::Shade::Tinted;
#if defined(REEF_PIXEL_SPAN_AVX2)
        if constexpr (kPath == pixel_span::Path::Avx2) {
            // `fetch` goes in as an lvalue because it carries the position in the row: the
            // narrower loop that finishes the row continues from where this one stopped.
            pixel_span::blendSpanAvx2<shade, kBlend>(out, count, fetch, colour_);
            return;
        }
#endif
        pixel_span::blendSpan<shade, kBlend, kPath == pixel_span::Path::Scalar>(out, count, fetch,
                                                                                colour_);
    } else {
        // The corners' colours differ: the colour changes along the row, one pixel at a time.
        double red = red_.at(x, rowCentre, top_.x, top_.y);
        double green = green_.at(x, rowCentre, top_.x, top_.y);
        double blue = blue_.at(x, rowCentre, top_.x, top_.y);
        double alpha = alpha_.at(x, rowCentre, top_.x, top_.y);
        for (int i = 0; i < count; ++i) {
            // Rounding can carry a plane slightly past the corner values, so toByte clamps each
            // channel.
            const Color4B colour{toByte(red), toByte(green), toByte(blue), toByte(alpha)};
            const uint32_t texel = fetch();
            if (texel >> 24)
                out[i] =
                    pixel_span::blendOne<pixel_span::Shade::Tinted, kBlend>(texel, out[i], colour);
            // Stepped for transparent texels too, or the gradient would lag behind the pixels
            // after a gap.
            red += red_.dx;
            green += green_.dx;
            blue += blue_.dx;
            alpha += alpha_.dx;
        }
    }
}

}  // namespace reef
