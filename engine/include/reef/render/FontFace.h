// One opened font at one size, as a font rasterizer hands it out: it measures
// lines of UTF-8 text and draws them as glyph coverage. Laying text out in
// lines (wrapping, alignment) is the label's business, not the font's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace reef {

/// One drawn line: how much each pixel is covered by the glyphs, 0 to 255, rows from the top.
struct GlyphCoverage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

class FontFace {
public:
    virtual ~FontFace() = default;

    /// The height of one line of text, in pixels.
    virtual int height() const = 0;
    /// From the top of one line to the top of the next, in pixels.
    virtual int lineSkip() const = 0;
    /// The width of one line of text in pixels (0 when it cannot be measured).
    virtual int width(const std::string& text) const = 0;
    /// How many leading characters (code points) of `text` fit in `maxWidth` pixels;
    /// -1 when it cannot be measured.
    virtual int charactersFitting(const std::string& text, int maxWidth) const = 0;
    /// Draws one line of text; false, with `error` saying why, when it cannot.
    virtual bool render(const std::string& text, GlyphCoverage& coverage,
                        std::string& error) const = 0;
};

}  // namespace reef
