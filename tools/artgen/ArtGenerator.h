// Draws the pictures of art sources and writes them under an output root: an atlas picture
// with its index for a source that names an atlas, else one file per picture.
#pragma once

#include <string>
#include <vector>

#include "ArtSource.h"
#include "Canvas.h"
#include "FontLibrary.h"

namespace artgen {

class ArtGenerator {
public:
    explicit ArtGenerator(std::string outputRoot);

    /// Draws every picture of `source` and writes its files; returns their paths.
    /// Throws ArtError naming the source file, the picture and the problem.
    std::vector<std::string> generate(const ArtSource& source);
    /// Draws one picture of `source`.
    Canvas draw(const ArtSource& source, const PictureJob& picture);

private:
    std::vector<std::string> writeAtlas(const ArtSource& source, const std::string& folder);
    std::vector<std::string> writePictures(const ArtSource& source, const std::string& folder);

    std::string outputRoot_;
    FontLibrary fonts_;
};

}  // namespace artgen
