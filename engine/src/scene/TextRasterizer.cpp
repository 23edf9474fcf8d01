/*
 * Turns a string into a pixel picture in three stages: layOutLines splits and wraps the text,
 * rasterizeText settles the picture's size from the box and the measured lines, and stampLine
 * copies each rendered line into place. A box side of 0 means that side follows the text. Offsets
 * may be negative when text exceeds its box, and stampLine's clipping is what keeps such writes
 * inside the picture.
 */
#include "scene/TextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "reef/base/Log.h"
#include "reef/base/Utf8.h"

namespace reef {
namespace {

// Larger pictures mean a runaway text or dimension, not a label anyone can read.
constexpr long kMaxPixels = 4096L * 4096L;

/// Splits one paragraph into lines no wider than `wrapWidth` (0: no wrapping).
void wrapParagraph(const FontFace& font, std::string paragraph, int wrapWidth,
                   std::vector<std::string>& lines) {
    while (wrapWidth > 0 && !paragraph.empty()) {
        int fitting = font.charactersFitting(paragraph, wrapWidth);
        // On a negative count wrapping stops, and the remaining text goes out as one unwrapped
        // line below.
        if (fitting < 0)
            break;
        size_t cut = utf8::offsetOfCharacter(paragraph, fitting);
        if (cut >= paragraph.size())
            break;
        // The search includes the byte at `cut`, so a space right after the last fitting character
        // still ends a full line: "hello world" with 5 fitting gives "hello" and "world", the
        // space itself dropped. A space at index 0 is not used, as it would give an empty line.
        size_t space = paragraph.rfind(' ', cut);
        size_t resume = cut;
        if (space != std::string::npos && space > 0) {
            cut = space;
            resume = space + 1;
        } else if (cut == 0) {
            cut = resume = utf8::offsetOfCharacter(paragraph, 1);  // always make progress
        }
        lines.push_back(paragraph.substr(0, cut));
        paragraph.erase(0, resume);
    }
    // An empty paragraph also adds its line, so blank lines keep their height.
    lines.push_back(paragraph);
}

// Returns at least one line, even for empty text, which rasterizeText relies on when it subtracts
// 1 from the count.
std::vector<std::string> layOutLines(const FontFace& font, const std::string& text, int wrapWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string paragraph = text.substr(start, end == std::string::npos ? end : end - start);
        std::erase(paragraph, '\r');
        wrapParagraph(font, std::move(paragraph), wrapWidth, lines);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

/// Copies the coverage of one drawn line into the picture at (left, top), clipped.
void stampLine(const GlyphCoverage& line, int left, int top, RasterizedText& picture) {
    // The loops index `alpha` by width and height, so a buffer shorter than their product is
    // skipped whole.
    if (line.width < 0 || line.height < 0 ||
        line.alpha.size() < static_cast<size_t>(line.width) * static_cast<size_t>(line.height))
        return;
    for (int y = 0; y < line.height; ++y) {
        int row = top + y;
        if (row < 0 || row >= picture.height)
            continue;
        const uint8_t* source = line.alpha.data() + static_cast<size_t>(y) * line.width;
        for (int x = 0; x < line.width; ++x) {
            int column = left + x;
            if (column < 0 || column >= picture.width)
                continue;
            uint32_t alpha = source[x];
            uint32_t& target = picture.pixels[static_cast<size_t>(row) * picture.width + column];
            // Each pixel has the same white colour bits, so comparing whole words compares alpha
            // alone. Where lines overlap the stronger coverage stays: 0x40 under 0x80 becomes
            // 0x80FFFFFF.
            target = std::max(target, (alpha << 24) | 0x00FFFFFFu);
        }
    }
}

// A box side in whole pixels; anything past the largest label we draw is cut to
// just past it, so the size check below refuses it instead of overflowing an int.
int boxSide(float points) {
    constexpr float kLargest = 4097;
    return static_cast<int>(std::ceil(std::clamp(points, 0.0f, kLargest)));
}

// For a room of 100 and 60 used, the offsets are 0, 20 and 40; for a room of 60 and 100 used, they
// are 0, -20 and -40.
int alignedOffset(int room, int used, int alignment) {
    // alignment: 0 at the start, 1 centred, 2 at the end
    return alignment == 0 ? 0 : alignment == 1 ? (room - used) / 2 : room - used;
}

}  // namespace

RasterizedText rasterizeText(const FontFace* font, const std::string& text, const Size& dimensions,
                             TextAlignment horizontal, VerticalTextAlignment vertical) {
    RasterizedText picture;
    int boxWidth = boxSide(dimensions.width);
    int boxHeight = boxSide(dimensions.height);
    std::vector<std::string> lines;
    int textWidth = 0;
    int textHeight = 0;
    int lineSkip = 0;
    if (font && !text.empty()) {
        lines = layOutLines(*font, text, boxWidth);
        for (const std::string& line : lines)
            textWidth = std::max(textWidth, line.empty() ? 0 : font->width(line));
        lineSkip = font->lineSkip();
        // The skip counts between lines and the last one adds the font's height: 3 lines with skip
        // 20 and height 18 take 58.
        textHeight = static_cast<int>(lines.size() - 1) * lineSkip + font->height();
    }
    picture.width = boxWidth > 0 ? boxWidth : textWidth;
    picture.height = boxHeight > 0 ? boxHeight : textHeight;
    // Tested before the pixels are allocated; the refused picture has zero width and height, not
    // the requested size.
    if (static_cast<long>(picture.width) * picture.height > kMaxPixels) {
        log("LabelTTF: a %d x %d label is too large to draw; leaving it empty", picture.width,
            picture.height);
        return {};
    }
    // Starts as transparent white, not 0, to match the colour bits stampLine's comparison depends
    // on.
    picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0x00FFFFFFu);
    int top = alignedOffset(picture.height, textHeight, static_cast<int>(vertical));
    // `top` advances in the loop header, so empty lines and lines that fail to render still take
    // up their row.
    for (size_t i = 0; i < lines.size(); ++i, top += lineSkip) {
        if (lines[i].empty())
            continue;
        GlyphCoverage drawn;
        std::string error;
        if (!font->render(lines[i], drawn, error)) {
            log("LabelTTF: cannot draw the text \"%s\" (%s)", lines[i].c_str(), error.c_str());
            continue;
        }
        int left = alignedOffset(picture.width, drawn.width, static_cast<int>(horizontal));
        stampLine(drawn, left, top, picture);
    }
    return picture;
}

}  // namespace reef
