// Opens font files for labels. The engine links no font library of its own: a
// platform installs a rasterizer when it opens (see reef/platform/DesktopCodecs.h),
// and labels measure and draw their text through it.
#pragma once

#include <memory>
#include <string>

#include "reef/render/FontFace.h"

namespace reef {

class FontRasterizer {
public:
    virtual ~FontRasterizer() = default;

    /// The font in `file` at `pointSize` pixels; null, with `error` saying why, when it
    /// cannot be opened.
    virtual std::unique_ptr<FontFace> open(const std::string& file, int pointSize,
                                           std::string& error) = 0;

    /// Makes `rasterizer` the one labels open their fonts with (null: none), dropping the
    /// fonts opened with the one before. Not owned: it must outlive its use.
    static void install(FontRasterizer* rasterizer);
    /// The installed rasterizer, or null when no platform installed one.
    static FontRasterizer* installed();
};

}  // namespace reef
