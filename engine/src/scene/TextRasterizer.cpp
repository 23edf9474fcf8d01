#include "scene/TextRasterizer.h"

#include <algorithm>
#include <cmath>

#include "reef/base/Log.h"

namespace reef {
namespace {

// Larger pictures mean a runaway text or dimension, not a label anyone can read.
constexpr long kMaxPixels = 4096L * 4096L;

/// The byte offset just after the first `characters` code points of `text`.
size_t byteOffsetOfCharacter(const std::string& text, int characters) {
    size_t offset = 0;
    for (int i = 0; i < characters && offset < text.size(); ++i) {
        ++offset;
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80)
            ++offset;
    }
    return offset;
}

int lineWidth(TTF_Font* font, const std::string& line) {
    int width = 0;
    if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &width, nullptr) != 0)
        return 0;
    return width;
}

/// Splits one paragraph into lines no wider than `wrapWidth` (0: no wrapping).
void wrapParagraph(TTF_Font* font, std::string paragraph, int wrapWidth,
                   std::vector<std::string>& lines) {
    while (wrapWidth > 0 && !paragraph.empty()) {
        int extent = 0;
        int fitting = 0;
        if (TTF_MeasureUTF8(font, paragraph.c_str(), wrapWidth, &extent, &fitting) != 0)
            break;
        size_t cut = byteOffsetOfCharacter(paragraph, fitting);
        if (cut >= paragraph.size())
            break;
        size_t space = paragraph.rfind(' ', cut);
        size_t resume = cut;
        if (space != std::string::npos && space > 0) {
            cut = space;
            resume = space + 1;
        } else if (cut == 0) {
            cut = resume = byteOffsetOfCharacter(paragraph, 1);  // always make progress
        }
        lines.push_back(paragraph.substr(0, cut));
        paragraph.erase(0, resume);
    }
    lines.push_back(paragraph);
}

std::vector<std::string> layOutLines(TTF_Font* font, const std::string& text, int wrapWidth) {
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

/// Copies the coverage of one rendered line into the picture at (left, top), clipped.
void stampLine(SDL_Surface* rendered, int left, int top, RasterizedText& picture) {
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!surface)
        return;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y) {
        int row = top + y;
        if (row < 0 || row >= picture.height)
            continue;
        const auto* source = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            int column = left + x;
            if (column < 0 || column >= picture.width)
                continue;
            uint32_t alpha = source[x] >> 24;
            uint32_t& target = picture.pixels[static_cast<size_t>(row) * picture.width + column];
            target = std::max(target, (alpha << 24) | 0x00FFFFFFu);
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
}

// A box side in whole pixels; anything past the largest label we draw is cut to
// just past it, so the size check below refuses it instead of overflowing an int.
int boxSide(float points) {
    constexpr float kLargest = 4097;
    return static_cast<int>(std::ceil(std::clamp(points, 0.0f, kLargest)));
}

int alignedOffset(int room, int used, int alignment) {
    // alignment: 0 at the start, 1 centred, 2 at the end
    return alignment == 0 ? 0 : alignment == 1 ? (room - used) / 2 : room - used;
}

}  // namespace

RasterizedText rasterizeText(TTF_Font* font, const std::string& text, const Size& dimensions,
                             TextAlignment horizontal, VerticalTextAlignment vertical) {
    RasterizedText picture;
    int boxWidth = boxSide(dimensions.width);
    int boxHeight = boxSide(dimensions.height);
    std::vector<std::string> lines;
    int textWidth = 0;
    int textHeight = 0;
    int lineSkip = 0;
    if (font && !text.empty()) {
        lines = layOutLines(font, text, boxWidth);
        for (const std::string& line : lines)
            textWidth = std::max(textWidth, lineWidth(font, line));
        lineSkip = TTF_FontLineSkip(font);
        textHeight = static_cast<int>(lines.size() - 1) * lineSkip + TTF_FontHeight(font);
    }
    picture.width = boxWidth > 0 ? boxWidth : textWidth;
    picture.height = boxHeight > 0 ? boxHeight : textHeight;
    if (static_cast<long>(picture.width) * picture.height > kMaxPixels) {
        log("LabelTTF: a %d x %d label is too large to draw; leaving it empty", picture.width,
            picture.height);
        return {};
    }
    picture.pixels.assign(static_cast<size_t>(picture.width) * picture.height, 0x00FFFFFFu);
    int top = alignedOffset(picture.height, textHeight, static_cast<int>(vertical));
    for (size_t i = 0; i < lines.size(); ++i, top += lineSkip) {
        if (lines[i].empty())
            continue;
        SDL_Surface* rendered =
            TTF_RenderUTF8_Blended(font, lines[i].c_str(), {255, 255, 255, 255});
        if (!rendered) {
            log("LabelTTF: cannot draw the text \"%s\" (%s)", lines[i].c_str(), TTF_GetError());
            continue;
        }
        int left = alignedOffset(picture.width, rendered->w, static_cast<int>(horizontal));
        stampLine(rendered, left, top, picture);
        SDL_FreeSurface(rendered);
    }
    return picture;
}

}  // namespace reef
