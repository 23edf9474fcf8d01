// A PNG read back for picture tests: pixels as RGBA bytes, rows from the top.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace reef {
class Platform;
}

namespace testing_support {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class PngImage {
public:
    /// Loads `path`; an unreadable file gives an empty image.
    static PngImage load(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return pixels_.empty(); }
    /// The pixel at (x, y) counted from the top left.
    Rgba at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    /// The pixel at design point (x, y) counted from the bottom left, for a frame of this size.
    Rgba atPoint(float x, float y) const {
        return at(static_cast<int>(x), height_ - 1 - static_cast<int>(y));
    }
    /// How many pixels in the rectangle (top-left based) satisfy `predicate`.
    template <typename Predicate>
    int count(int x0, int y0, int w, int h, Predicate predicate) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                if (predicate(at(x, y)))
                    ++n;
            }
        }
        return n;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Rgba> pixels_;
};

/// Draws the director's running scene with `platform`, saves the frame as
/// <scratch folder `name`>/<name>.png and reads it back.
PngImage renderOffscreen(reef::Platform& platform, const std::string& name = "frame");

/// Whether two colours differ by at most `tolerance` in every channel.
bool near(const Rgba& a, const Rgba& b, int tolerance = 8);

}  // namespace testing_support
