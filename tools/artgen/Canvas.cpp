/*
 * Wraps a cairo image surface and its drawing context: pictures are painted through the context,
 * measured by their alpha, copied between canvases and saved as PNG or JPEG. Code that reads the
 * pixels directly needs cairo's pending drawing flushed first, which visibleBounds and save do
 * themselves. The file extension alone picks the format.
 */
#include "Canvas.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <jpeglib.h>

#include "ArtError.h"

namespace artgen {
namespace {

std::string lowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cairo_(cairo_create(surface_)) {}

// Takes over both handles and clears them in `other`, whose destructor would otherwise release
// them a second time.
Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cairo_(other.cairo_) {
    other.surface_ = nullptr;
    other.cairo_ = nullptr;
}

Canvas::~Canvas() {
    if (cairo_)
        cairo_destroy(cairo_);
    if (surface_)
        cairo_surface_destroy(surface_);
}

// Scans every pixel for the smallest box around those that are not fully transparent. An empty
// picture yields the whole canvas, so the result never has a zero side unless the canvas does.
PixelRect Canvas::visibleBounds() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    int left = width_, top = height_, right = -1, bottom = -1;
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width_; ++x) {
            // ARGB32 pixels are 32-bit words in native byte order with alpha in the top 8 bits, so
            // the shift works on any machine. Even an alpha of 1 counts as visible.
            if ((row[x] >> 24) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        return {0, 0, width_, height_};
    return {left, top, right - left + 1, bottom - top + 1};
}

void Canvas::copy(const Canvas& source, const PixelRect& area, int x, int y) {
    cairo_surface_flush(source.surface_);
    cairo_save(cairo_);
    // Replaces the target pixels, alpha included, instead of blending over them.
    cairo_set_operator(cairo_, CAIRO_OPERATOR_SOURCE);
    // The offset places the source's origin so that the corner of `area` falls on (x, y): for an
    // area at (10, 20) copied to (2, 2) the origin goes to (-8, -18).
    cairo_set_source_surface(cairo_, source.surface_, x - area.x, y - area.y);
    cairo_rectangle(cairo_, x, y, area.width, area.height);
    cairo_fill(cairo_);
    cairo_restore(cairo_);
}

void Canvas::save(const std::string& path) const {
    cairo_surface_flush(surface_);
    const std::string extension = lowerExtension(path);
    if (extension == ".jpg" || extension == ".jpeg") {
        saveJpeg(path);
    } else if (extension == ".png") {
        if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS)
            throw ArtError("cannot write \"" + path + "\"");
    } else {
        throw ArtError("cannot write \"" + path + "\": a picture file ends in .png, .jpg or .jpeg");
    }
}

// Reads the surface's memory without flushing it, relying on save having done so.
void Canvas::saveJpeg(const std::string& path) const {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        throw ArtError("cannot write \"" + path + "\"");
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // libjpeg needs the error handler in place before the compressor is created.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width_);
    info.image_height = static_cast<JDIMENSION>(height_);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set above; the quality comes
    // after, or the defaults would replace it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 92, TRUE);
    jpeg_start_compress(&info, TRUE);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    std::vector<JSAMPLE> row(static_cast<size_t>(width_) * 3);
    // jpeg_write_scanlines advances next_scanline, which is what ends the loop.
    while (info.next_scanline < info.image_height) {
        // Premultiplied colour is the picture laid over black.
        const auto* pixels = reinterpret_cast<const uint32_t*>(
            data + static_cast<size_t>(info.next_scanline) * stride);
        for (int x = 0; x < width_; ++x) {
            // Half-transparent red is stored as 0x80800000 and is written as 128, 0, 0; the alpha
            // byte is dropped.
            row[x * 3 + 0] = static_cast<JSAMPLE>((pixels[x] >> 16) & 0xff);
            row[x * 3 + 1] = static_cast<JSAMPLE>((pixels[x] >> 8) & 0xff);
            row[x * 3 + 2] = static_cast<JSAMPLE>(pixels[x] & 0xff);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Must be read before fclose, after which the handle is no longer valid. fclose can fail as
    // well, when it writes out the last buffered bytes.
    const bool failed = std::ferror(file) != 0;
    if (std::fclose(file) != 0 || failed)
        throw ArtError("cannot write \"" + path + "\"");
}

}  // namespace artgen
