/*
 * Runs the generator on fixture sources and reads its output back from disk, so that the pictures
 * and the index are checked against each other. Two tests use the same sample source, one for
 * frames that fill their picture and one for a frame with transparent borders; the third covers
 * pictures written on their own. Each test uses its own scratch folder.
 */
#include "ArtGenerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArtSource.h"
#include "AtlasIndexFile.h"
#include "PngImage.h"
#include "TestSupport.h"

using artgen::ArtGenerator;
using artgen::ArtSource;
using testing_support::PngImage;
using testing_support::Rgba;

namespace {

const std::string kFixtures = ARTGEN_FIXTURES_DIR;

// What a frame of one solid colour must look like in the atlas. Sizes are in pixels.
struct ExpectedFrame {
    std::string name;
    int width, height;
    Rgba color;
};

}  // namespace

TEST(ArtGenerator, PacksAnAtlasAndIndexesEveryFrame) {
    const std::string out = testing_support::scratchDirectory("atlas");
    ArtGenerator generator(out);
    const auto written = generator.generate(ArtSource::load(kFixtures + "/sample.json"));
    const std::vector<std::string> expectedFiles = {out + "/pack/sample.png",
                                                    out + "/pack/sample.atlas"};
    // Compares the order as well: the texture comes before its index.
    EXPECT_EQ(written, expectedFiles);

    const AtlasIndexFile index = AtlasIndexFile::read(out + "/pack/sample.atlas");
    const PngImage atlas = PngImage::load(out + "/pack/sample.png");
    ASSERT_FALSE(atlas.empty());
    EXPECT_EQ(index.header, "reef-atlas 1");
    EXPECT_EQ(index.texture, "sample.png");
    // The four solid frames listed below and dot.png, which the trimming test reads from the same
    // source.
    EXPECT_EQ(index.frameLines, 5);

    const ExpectedFrame solid[] = {{"square_red.png", 16, 16, {255, 0, 0, 255}},
                                   {"square_green.png", 24, 24, {0, 255, 0, 255}},
                                   {"square_blue.png", 10, 10, {0, 0, 255, 255}},
                                   {"bar.png", 6, 50, {255, 255, 0, 255}}};
    for (const auto& expected : solid) {
        SCOPED_TRACE(expected.name);
        // Stops here if the frame is missing, before the lookup below needs it.
        ASSERT_EQ(index.frames.count(expected.name), 1u);
        const IndexedFrame& f = index.frames.at(expected.name);
        EXPECT_EQ(f.width, expected.width);
        EXPECT_EQ(f.height, expected.height);
        // Equal kept and original sizes, together with zero offsets, mean that nothing was
        // trimmed.
        EXPECT_EQ(f.originalWidth, expected.width);
        EXPECT_EQ(f.originalHeight, expected.height);
        EXPECT_EQ(f.offsetX, 0);
        EXPECT_EQ(f.offsetY, 0);
        EXPECT_EQ(f.rotated, 0);
        // The rectangle holds exactly the picture: its colour inside, padding around it.
        const int filled = atlas.count(f.x, f.y, f.width, f.height, [&](Rgba p) {
            // The tolerance is 0 because PNG stores pixels without loss.
            return testing_support::near(p, expected.color, 0);
        });
        EXPECT_EQ(filled, f.width * f.height);
        // Samples one pixel just outside each side: left, top, right and bottom. A neighbour
        // packed without a gap, or a rectangle placed one pixel off, would show up as a visible
        // pixel here.
        EXPECT_EQ(atlas.at(f.x - 1, f.y + 1).a, 0);
        EXPECT_EQ(atlas.at(f.x + 1, f.y - 1).a, 0);
        EXPECT_EQ(atlas.at(f.x + f.width, f.y).a, 0);
        EXPECT_EQ(atlas.at(f.x, f.y + f.height).a, 0);
    }
}

TEST(ArtGenerator, TrimsTransparentBordersAndRecordsTheOffset) {
    const std::string out = testing_support::scratchDirectory("trim");
    ArtGenerator(out).generate(ArtSource::load(kFixtures + "/sample.json"));
    const IndexedFrame dot = AtlasIndexFile::read(out + "/pack/sample.atlas").frames.at("dot.png");
    EXPECT_EQ(dot.width, 6);
    EXPECT_EQ(dot.height, 4);
    EXPECT_EQ(dot.originalWidth, 40);
    EXPECT_EQ(dot.originalHeight, 20);
    // The kept part's centre (33, 4) lies 13 right of and 6 above the picture's centre (20, 10).
    EXPECT_EQ(dot.offsetX, 13);
    // Positive is up, although picture rows count downwards: 10 - 4 = 6.
    EXPECT_EQ(dot.offsetY, 6);
    const PngImage atlas = PngImage::load(out + "/pack/sample.png");
    // All 6 x 4 = 24 pixels must be opaque, so a rectangle that took in some of the transparent
    // border would fall short.
    EXPECT_EQ(atlas.count(dot.x, dot.y, dot.width, dot.height, [](Rgba p) { return p.a == 255; }),
              24);
}

TEST(ArtGenerator, WritesSinglePicturesAsPngOrJpeg) {
    const std::string out = testing_support::scratchDirectory("single");
    ArtGenerator(out).generate(ArtSource::load(kFixtures + "/pictures.json"));
    const PngImage sky = PngImage::load(out + "/single/pictures/sky.jpg");
    // The sizes are asserted first, so that the pixels sampled below are known to lie inside the
    // picture.
    ASSERT_EQ(sky.width(), 32);
    ASSERT_EQ(sky.height(), 16);
    // JPEG is lossy, so the colour in the middle may differ a little; the PNG below has to match
    // exactly.
    EXPECT_TRUE(testing_support::near(sky.at(16, 8), {0x20, 0x80, 0xc0, 255}, 6));
    const PngImage sun = PngImage::load(out + "/single/pictures/sun.png");
    ASSERT_EQ(sun.width(), 12);
    // The transparent corner must come through, which JPEG could not store.
    EXPECT_EQ(sun.at(0, 0).a, 0);
    EXPECT_TRUE(testing_support::near(sun.at(6, 6), {0xff, 0xd0, 0x00, 255}, 0));
}
