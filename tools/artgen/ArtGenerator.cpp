/*
 * Turns a checked source into files on disk. After making the output folder, generate takes one of
 * two paths: pictures drawn and saved one at a time, or all of them drawn first, measured, packed,
 * copied into one canvas and written with a text index. Both paths get their pixels from draw,
 * which gives each picture a new canvas. Errors from either path come back through generate, which
 * puts the source path before those that carry no place yet.
 */
#include "ArtGenerator.h"

#include <filesystem>
#include <fstream>

#include "ArtError.h"
#include "AtlasIndex.h"
#include "AtlasPacker.h"
#include "Painter.h"

namespace artgen {
namespace {

// Holds a pointer into the source's picture list, so the source must outlive it.
struct DrawnPicture {
    const PictureJob* job;
    Canvas canvas;
    PixelRect kept;  // the part that goes into the atlas
};

AtlasFrame frameOf(const DrawnPicture& picture, PixelPoint at) {
    const PixelRect& kept = picture.kept;
    const int width = picture.canvas.width(), height = picture.canvas.height();
    AtlasFrame frame{picture.job->name, at.x, at.y, kept.width, kept.height, 0, 0, width, height};
    // With a 100 × 80 canvas and a kept part 40 × 30 at (10, 20), offsetX is 10 + 20 - 50 = -20
    // and offsetY is 40 - (20 + 15) = 5: the part's centre lies left of and above the middle.
    frame.offsetX = kept.x + kept.width / 2.0 - width / 2.0;
    frame.offsetY = height / 2.0 - (kept.y + kept.height / 2.0);
    return frame;
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out)
        throw ArtError("cannot write \"" + path + "\"");
}

}  // namespace

ArtGenerator::ArtGenerator(std::string outputRoot) : outputRoot_(std::move(outputRoot)) {}

std::vector<std::string> ArtGenerator::generate(const ArtSource& source) {
    try {
        const std::string folder =
            (std::filesystem::path(outputRoot_) / source.outputFolder()).string();
        // With an error code the call reports failure here instead of throwing a filesystem_error,
        // which the handlers below would not catch.
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error)
            throw ArtError("cannot make the folder \"" + folder + "\": " + error.message());
        return source.atlasName().empty() ? writePictures(source, folder)
                                          : writeAtlas(source, folder);
    } catch (const PlacedArtError&) {
        // This handler must stay first: a PlacedArtError is also an ArtError, and the next handler
        // would prefix it a second time.
        throw;
    } catch (const ArtError& error) {
        throw PlacedArtError(source.path() + ": " + error.what());
    }
}

Canvas ArtGenerator::draw(const ArtSource& source, const PictureJob& picture) {
    Canvas canvas(picture.width, picture.height);
    Painter painter(canvas.context(), source.recipes(), fonts_);
    painter.draw(*picture.draw, *picture.scope, picture.where);
    return canvas;
}

std::vector<std::string> ArtGenerator::writePictures(const ArtSource& source,
                                                     const std::string& folder) {
    std::vector<std::string> written;
    for (const auto& picture : source.pictures()) {
        const std::string path = folder + "/" + picture.name;
        draw(source, picture).save(path);
        written.push_back(path);
    }
    return written;
}

std::vector<std::string> ArtGenerator::writeAtlas(const ArtSource& source,
                                                  const std::string& folder) {
    std::vector<DrawnPicture> drawn;
    std::vector<PictureSize> sizes;
    for (const auto& picture : source.pictures()) {
        Canvas canvas = draw(source, picture);
        PixelRect kept = picture.trim ? canvas.visibleBounds()
                                      : PixelRect{0, 0, canvas.width(), canvas.height()};
        // Sizes and drawn pictures grow in step, so index i means the same picture in both and in
        // the layout's positions.
        sizes.push_back({kept.width, kept.height});
        drawn.push_back({&picture, std::move(canvas), kept});
    }
    auto layout = packAtlas(sizes, source.padding(), source.maxSize());
    if (!layout)
        throw ArtError("the pictures do not fit in an atlas of " +
                       std::to_string(source.maxSize()) + " × " + std::to_string(source.maxSize()) +
                       " pixels: raise \"maxSize\" or split the atlas");
    Canvas atlas(layout->width, layout->height);
    std::vector<AtlasFrame> frames;
    for (size_t i = 0; i < drawn.size(); ++i) {
        const PixelPoint at = layout->positions[i];
        atlas.copy(drawn[i].canvas, drawn[i].kept, at.x, at.y);
        frames.push_back(frameOf(drawn[i], at));
    }
    const std::string texture = source.atlasName() + ".png";
    const std::string picturePath = folder + "/" + texture;
    const std::string indexPath = folder + "/" + source.atlasName() + ".atlas";
    atlas.save(picturePath);
    writeText(indexPath, formatAtlasIndex(texture, frames));
    return {picturePath, indexPath};
}

}  // namespace artgen
