// A picture being drawn: a cairo image surface (premultiplied ARGB) and its context.
#pragma once

#include <string>

#include <cairo.h>

namespace artgen {

/// A rectangle of pixels, origin top left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

class Canvas {
public:
    /// A transparent canvas of `width` × `height` pixels.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&&) = delete;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* context() const { return cairo_; }

    /// The smallest rectangle holding every pixel that is not fully transparent; the whole
    /// canvas when all of it is transparent, so that a blank picture keeps its size.
    PixelRect visibleBounds() const;
    /// Copies the pixels of `area` of `source` to (x, y) of this canvas, replacing what was there.
    void copy(const Canvas& source, const PixelRect& area, int x, int y);
    /// Writes the canvas as PNG, or as JPEG (quality 92, on black) for a name ending in .jpg or
    /// .jpeg. Throws ArtError when the file cannot be written.
    void save(const std::string& path) const;

private:
    void saveJpeg(const std::string& path) const;

    int width_;
    int height_;
    cairo_surface_t* surface_;
    cairo_t* cairo_;
};

}  // namespace artgen
