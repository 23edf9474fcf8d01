/*
 * Opens fonts as cairo font faces and keeps each one under its path, so a repeated request returns
 * the same face without opening it again. The map holds one reference per face, which the
 * destructor gives back; a failed opening throws before anything is stored.
 */
#include "FontLibrary.h"

#include "ArtError.h"

#if ARTGEN_HAVE_FREETYPE
#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace artgen {
namespace {

#if ARTGEN_HAVE_FREETYPE
// Cairo may keep faces in its caches after we let go of them, so the FreeType library they
// come from lives as long as the process.
FT_Library freeType() {
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0)
            throw ArtError("FreeType cannot start");
        return made;
    }();
    return library;
}

const cairo_user_data_key_t kFaceKey{};

void closeFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

cairo_font_face_t* openFace(const std::string& path) {
    FT_Face ftFace = nullptr;
    if (FT_New_Face(freeType(), path.c_str(), 0, &ftFace) != 0)
        throw ArtError("cannot open the font \"" + path + "\"");
    cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ftFace, 0);
    // Cairo does not close the FreeType face itself, so closeFace() is tied to the cairo face and
    // runs once that is destroyed. When the tie fails, the cairo face goes first and the FreeType
    // face it uses is closed by hand.
    if (cairo_font_face_set_user_data(face, &kFaceKey, ftFace, closeFace) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(face);
        FT_Done_Face(ftFace);
        throw ArtError("cannot use the font \"" + path + "\"");
    }
    return face;
}
#else
cairo_font_face_t* openFace(const std::string&) {
    return cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL,
                                      CAIRO_FONT_WEIGHT_NORMAL);
}
#endif

}  // namespace

FontLibrary::~FontLibrary() {
    for (auto& [path, face] : faces_)
        cairo_font_face_destroy(face);
}

cairo_font_face_t* FontLibrary::face(const std::string& path) {
    auto found = faces_.find(path);
    if (found != faces_.end())
        return found->second;
    cairo_font_face_t* face = openFace(path);
    faces_.emplace(path, face);
    return face;
}

}  // namespace artgen
