/*
 * Opens fonts through SDL_ttf, measures text with them and renders it to a plain map of alpha
 * values. open() starts the library when needed and returns a face that owns its font, while the
 * face's methods turn library failures into return values or an error text.
 */
#include "platform/sdl/SdlFontRasterizer.h"

#include <SDL_ttf.h>

namespace reef {
namespace {

// Closes its font on destruction, so copying is disabled: two owners would close it twice.
class SdlFontFace : public FontFace {
public:
    explicit SdlFontFace(TTF_Font* font) : font_(font) {}
    ~SdlFontFace() override { TTF_CloseFont(font_); }
    SdlFontFace(const SdlFontFace&) = delete;
    SdlFontFace& operator=(const SdlFontFace&) = delete;

    int height() const override { return TTF_FontHeight(font_); }
    int lineSkip() const override { return TTF_FontLineSkip(font_); }

    int width(const std::string& text) const override {
        int width = 0;
        if (TTF_SizeUTF8(font_, text.c_str(), &width, nullptr) != 0)
            return 0;
        return width;
    }

    // Returns -1 on failure, which callers can tell apart from 0, when not even the first
    // character fits in maxWidth.
    int charactersFitting(const std::string& text, int maxWidth) const override {
        int extent = 0;
        int fitting = 0;
        if (TTF_MeasureUTF8(font_, text.c_str(), maxWidth, &extent, &fitting) != 0)
            return -1;
        return fitting;
    }

    bool render(const std::string& text, GlyphCoverage& coverage,
                std::string& error) const override {
        // White text keeps the shape in the alpha channel alone. Converting to ARGB8888 fixes
        // where that channel sits, so the shift by 24 below extracts it.
        SDL_Surface* rendered = TTF_RenderUTF8_Blended(font_, text.c_str(), {255, 255, 255, 255});
        SDL_Surface* surface =
            rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(rendered);
        // Covers a failed render and a failed conversion alike, since both leave surface null.
        if (!surface) {
            error = TTF_GetError();
            return false;
        }
        coverage.width = surface->w;
        coverage.height = surface->h;
        coverage.alpha.resize(static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h));
        SDL_LockSurface(surface);
        for (int y = 0; y < surface->h; ++y) {
            // Rows are found by pitch, since SDL may pad them beyond width * 4 bytes; the coverage
            // rows are packed with no gaps.
            const auto* source = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x)
                coverage.alpha[static_cast<size_t>(y) * surface->w + x] =
                    static_cast<uint8_t>(source[x] >> 24);
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
        return true;
    }

private:
    TTF_Font* font_;
};

}  // namespace

std::unique_ptr<FontFace> SdlFontRasterizer::open(const std::string& file, int pointSize,
                                                  std::string& error) {
    // The library starts on the first open and later calls skip this, so a failed start is tried
    // again next time.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("the font library does not start: ") + TTF_GetError();
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(file.c_str(), pointSize);
    if (!font) {
        error = TTF_GetError();
        return nullptr;
    }
    return std::make_unique<SdlFontFace>(font);
}

}  // namespace reef
