// The fonts that text in recipes is drawn with, opened once per file. With FreeType the font
// file itself is used (the CJK font by default); without it, cairo's own sans-serif face.
#pragma once

#include <map>
#include <string>

#include <cairo.h>

namespace artgen {

class FontLibrary {
public:
    /// The font text uses when its recipe names none.
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    /// The face of the font file at `path` (owned by the library). Throws ArtError when the
    /// file cannot be opened.
    cairo_font_face_t* face(const std::string& path);

private:
    std::map<std::string, cairo_font_face_t*> faces_;
};

}  // namespace artgen
