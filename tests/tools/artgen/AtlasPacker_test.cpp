/*
 * Checks that packAtlas places pictures inside a power-of-two atlas without crowding them, and
 * gives no layout when they cannot fit. The parameterised cases pass their sizes and padding to
 * the packer and then to expectSeparated, which tests the rules on the result instead of exact
 * positions, so another packing order may still pass. Two plain tests then pin down how small an
 * atlas must be and where the limit lies.
 */
#include "AtlasPacker.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using artgen::AtlasLayout;
using artgen::packAtlas;
using artgen::PictureSize;

namespace {

bool isPowerOfTwo(int n) {
    // A power of two has a single bit set, so clearing the lowest bit leaves zero: 64 & 63 is 0,
    // but 96 & 95 is 64. Zero would pass that test too, hence the first condition.
    return n > 0 && (n & (n - 1)) == 0;
}

// Every picture inside the atlas with `padding` to spare, and `padding` pixels between any two.
void expectSeparated(const std::vector<PictureSize>& sizes, const AtlasLayout& layout,
                     int padding) {
    // Positions are matched to sizes by index, so the loops below rely on equal lengths.
    ASSERT_EQ(layout.positions.size(), sizes.size());
    EXPECT_TRUE(isPowerOfTwo(layout.width)) << layout.width;
    EXPECT_TRUE(isPowerOfTwo(layout.height)) << layout.height;
    for (size_t i = 0; i < sizes.size(); ++i) {
        const auto& p = layout.positions[i];
        EXPECT_GE(p.x, padding) << "picture " << i;
        EXPECT_GE(p.y, padding) << "picture " << i;
        EXPECT_LE(p.x + sizes[i].width + padding, layout.width) << "picture " << i;
        EXPECT_LE(p.y + sizes[i].height + padding, layout.height) << "picture " << i;
        for (size_t k = i + 1; k < sizes.size(); ++k) {
            const auto& q = layout.positions[k];
            // A gap along one axis is enough. With padding 2, a picture at x = 2 that is 26 wide
            // needs its right neighbour at x = 30 or later, unless the two are far enough apart
            // vertically.
            const bool apart =
                p.x + sizes[i].width + padding <= q.x || q.x + sizes[k].width + padding <= p.x ||
                p.y + sizes[i].height + padding <= q.y || q.y + sizes[k].height + padding <= p.y;
            EXPECT_TRUE(apart) << "pictures " << i << " and " << k << " are closer than " << padding
                               << " pixels";
        }
    }
}

// The sizes are scattered but the same on each run: widths lie within 3 to 92 and heights within 2
// to 71, and i = 1 gives 40 by 55. The last three add a long flat strip, a tall thin one and a
// single pixel.
std::vector<PictureSize> mixedSizes() {
    std::vector<PictureSize> sizes;
    for (int i = 0; i < 60; ++i)
        sizes.push_back({3 + (i * 37) % 90, 2 + (i * 53) % 70});
    sizes.push_back({200, 10});
    sizes.push_back({10, 200});
    sizes.push_back({1, 1});
    return sizes;
}

}  // namespace

struct PackCase {
    std::string what;
    std::vector<PictureSize> sizes;
    int padding;
    // Makes a failing case print its short name instead of its raw bytes.
    friend void PrintTo(const PackCase& c, std::ostream* out) { *out << c.what; }
};

class AtlasPackerCases : public ::testing::TestWithParam<PackCase> {};

TEST_P(AtlasPackerCases, PlacesEveryPictureApartAndInside) {
    const PackCase& c = GetParam();
    auto layout = packAtlas(c.sizes, c.padding, 2048);
    ASSERT_TRUE(layout.has_value());
    expectSeparated(c.sizes, *layout, c.padding);
}

// The text in "what" becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AtlasPacker, AtlasPackerCases,
    ::testing::Values(PackCase{"one", {{26, 34}}, 2},
                      PackCase{"digits", std::vector<PictureSize>(30, {26, 34}), 2},
                      PackCase{"mixed", mixedSizes(), 2},
                      PackCase{"mixed_unpadded", mixedSizes(), 0},
                      PackCase{"mixed_wide_padding", mixedSizes(), 7}),
    [](const ::testing::TestParamInfo<PackCase>& test) { return test.param.what; });

TEST(AtlasPacker, KeepsTheAtlasSmall) {
    // Eight rows of eight 29-pixel squares with 2 pixels around each take 250 × 250.
    auto layout = packAtlas(std::vector<PictureSize>(64, {29, 29}), 2, 2048);
    ASSERT_TRUE(layout.has_value());
    // Eight squares of 29 and nine gaps of 2 add up to 250, and 256 is the next power of two. That
    // leaves 6 spare pixels in a row, so a less tight packing would need a larger atlas.
    EXPECT_EQ(layout->width, 256);
    EXPECT_EQ(layout->height, 256);
}

TEST(AtlasPacker, RefusesPicturesThatCannotFit) {
    EXPECT_FALSE(packAtlas({{300, 20}}, 2, 256).has_value());
    // With padding, a picture takes 62 pixels, so four fit in a row and sixteen in the atlas, far
    // fewer than the hundred asked for.
    EXPECT_FALSE(packAtlas(std::vector<PictureSize>(100, {60, 60}), 2, 256).has_value());
    // 252 plus 2 pixels on both sides is exactly 256, so the limit itself still fits.
    EXPECT_TRUE(packAtlas({{252, 252}}, 2, 256).has_value());
}
