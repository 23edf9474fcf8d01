// The font rasterizer of the Java host: the JVM measures and draws the labels' text
// (HostCodecs), so the native library links no font library.
#pragma once

#include "reef/render/FontRasterizer.h"

class JavaFontRasterizer : public reef::FontRasterizer {
public:
    std::unique_ptr<reef::FontFace> open(const std::string& file, int pointSize,
                                         std::string& error) override;
    /// How many lines of text were drawn, for the host's status line.
    static int drawnLines();
};
