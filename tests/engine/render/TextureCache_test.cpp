/*
 * Exercises the path from a picture file through the installed decoder to a shared texture with
 * 32-bit pixels, and the release of textures that nobody holds. Tests write pictures with known
 * colours into the fixture's folder, load them by name and compare pixels, texture counts and log
 * lines. A plain PNG may still be decoding when its texture is handed out, so some tests read,
 * replace or drop a texture right after loading it. The decoder is shared by the whole program, so
 * a test that swaps it must put the desktop one back.
 */
#include "reef/render/TextureCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SpriteFixture.h"
#include "reef/base/AutoreleasePool.h"
#include "reef/platform/DesktopCodecs.h"
#include "reef/render/ImageDecoder.h"

namespace {

using reef::Texture2D;
using reef::TextureCache;
using testing_support::LogCapture;
using testing_support::PictureKind;
using testing_support::Pixel;
using testing_support::writePicture;

class TextureCacheTest : public testing_support::SpriteTest {
protected:
    static TextureCache* cache() { return TextureCache::getInstance(); }
};

uint8_t channel(uint32_t pixel, int index) {
    // Red is in the lowest byte and alpha in the highest: for 0x80ff0000, index 2 (blue) gives
    // 0xff and index 3 gives 0x80.
    return static_cast<uint8_t>(pixel >> (8 * index));
}

TEST_F(TextureCacheTest, LoadsPngPixelsAsRgbaFromTheTopLeft) {
    // Only the top left pixel differs, so a picture loaded upside down or mirrored would fail.
    ASSERT_TRUE(writePicture(file("corner.png"), 3, 2, PictureKind::Png, [](int x, int y) {
        return x == 0 && y == 0 ? Pixel{255, 0, 0, 128} : Pixel{0, 0, 255, 255};
    }));
    Texture2D* texture = cache()->addImage("corner.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 3);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    uint32_t topLeft = texture->getPixels()[0];
    // Red stays 255 beside an alpha of 128: colours are not multiplied by alpha on loading.
    EXPECT_EQ(channel(topLeft, 0), 255);
    EXPECT_EQ(channel(topLeft, 1), 0);
    EXPECT_EQ(channel(topLeft, 2), 0);
    EXPECT_EQ(channel(topLeft, 3), 128);
    // Index 5 is the last pixel of the 3 x 2 picture, row 1 and column 2 (1 * 3 + 2): opaque blue,
    // with alpha and blue in the two high bytes.
    EXPECT_EQ(texture->getPixels()[5], 0xff'ff'00'00u);
}

TEST_F(TextureCacheTest, LoadsJpegOpaque) {
    ASSERT_TRUE(writePicture(file("photo.jpg"), 40, 24, PictureKind::Jpeg, Pixel{0, 200, 0, 255}));
    Texture2D* texture = cache()->addImage("photo.jpg");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), (reef::Size{40, 24}));
    // Row 12, column 20 of the 40 wide picture. JPEG is lossy, hence the tolerances on colour; it
    // stores no alpha, so that must be exactly 255.
    uint32_t middle = texture->getPixels()[12 * 40 + 20];
    EXPECT_NEAR(channel(middle, 1), 200, 8);
    EXPECT_LT(channel(middle, 0), 10);
    EXPECT_EQ(channel(middle, 3), 255);
}

TEST_F(TextureCacheTest, MissingOrUndecodableFileGivesNullAndSaysWhich) {
    testing_support::writeText(file("broken.png"), "not a picture");
    LogCapture log;
    EXPECT_EQ(cache()->addImage("nowhere.png"), nullptr);
    EXPECT_TRUE(log.contains("nowhere.png"));
    // Text without a PNG header is refused at once, unlike the cut file in the next test, whose
    // header is intact.
    EXPECT_EQ(cache()->addImage("broken.png"), nullptr);
    EXPECT_TRUE(log.contains("broken.png"));
    // A failed load leaves no entry behind.
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, APngWhoseDataIsCutShortIsKeptTransparentAndSaysWhich) {
    // A plain PNG decodes on another thread: the texture exists at the header's size before
    // the data is known to be bad. Bad data then leaves it transparent, with a log line.
    ASSERT_TRUE(writePicture(file("whole.png"), 64, 32, PictureKind::Png, [](int x, int y) {
        // With x up to 63 and y up to 31 the products reach 252 and 248, so nothing wraps and each
        // pixel has its own colour.
        return Pixel{uint8_t(x * 4), uint8_t(y * 8), uint8_t(x ^ y), 255};
    }));
    std::ifstream in(file("whole.png"), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Half the bytes keep the header, which comes first and gives the size, but lose the end of
    // the pixel data.
    testing_support::writeText(file("cut.png"), bytes.substr(0, bytes.size() / 2));
    LogCapture log;
    Texture2D* texture = cache()->addImage("cut.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(texture->getPixelsHigh(), 32);
    // The pixels are read before the log is checked: the bad data is known only once the decode
    // has ended, and what is read here must be its final result.
    const std::vector<uint32_t>& pixels = texture->getPixels();
    ASSERT_EQ(pixels.size(), 64u * 32u);
    // No part of the picture is kept, not even rows that came before the cut.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0u), 64 * 32);
    EXPECT_TRUE(log.contains("cut.png"));
    // The whole file decodes to its pixels.
    const std::vector<uint32_t>& whole = cache()->addImage("whole.png")->getPixels();
    ASSERT_EQ(whole.size(), 64u * 32u);
    // Row 5, column 7: red is 7 * 4 = 28, green 5 * 8 = 40, and blue 7 ^ 5 = 2.
    EXPECT_EQ(channel(whole[5 * 64 + 7], 0), 28);
    EXPECT_EQ(channel(whole[5 * 64 + 7], 1), 40);
    EXPECT_EQ(channel(whole[5 * 64 + 7], 2), 7 ^ 5);
}

TEST_F(TextureCacheTest, PixelsReplacedWhileDecodingAreNotOverwrittenByTheDecode) {
    // The large size makes it likely that the decode is still running when the pixels are
    // replaced.
    ASSERT_TRUE(writePicture(file("big.png"), 512, 512, PictureKind::Png, [](int x, int y) {
        return Pixel{uint8_t(x), uint8_t(y), 9, 255};
    }));
    Texture2D* texture = cache()->addImage("big.png");
    ASSERT_NE(texture, nullptr);
    const uint32_t version = texture->getVersion();
    texture->updatePixels(2, 1, {0xff0000ffu, 0xff00ff00u});
    EXPECT_EQ(texture->getPixels(), (std::vector<uint32_t>{0xff0000ffu, 0xff00ff00u}));
    EXPECT_EQ(texture->getPixelsWide(), 2);
    // One step only: the replacement counts as a change, and the decode it overtakes must not add
    // another.
    EXPECT_EQ(texture->getVersion(), version + 1);
    // A texture let go while it decodes waits for its decode (asan sees one that does not).
    cache()->removeAllTextures();
    ASSERT_NE(cache()->addImage("big.png"), nullptr);
    cache()->removeAllTextures();
    // Drops references still pending in the pool, so that the textures are let go of inside this
    // test.
    reef::AutoreleasePool::current()->clear();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, NamesOfTheSameFileShareOneTexture) {
    ASSERT_TRUE(writePicture(file("shared.png"), 4, 4));
    Texture2D* byName = cache()->addImage("shared.png");
    // The full path and the short name lead to the same file, so the second call returns the first
    // texture and the count stays at one.
    EXPECT_EQ(cache()->addImage(file("shared.png")), byName);
    EXPECT_EQ(cache()->textureForKey("shared.png"), byName);
    EXPECT_EQ(cache()->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, UnusedTexturesGoHeldOnesStay) {
    ASSERT_TRUE(writePicture(file("held.png"), 2, 2));
    ASSERT_TRUE(writePicture(file("loose.png"), 2, 2));
    auto held = reef::RefPtr<Texture2D>::retain(cache()->addImage("held.png"));
    cache()->addImage("loose.png");
    // Without this, a reference pending in the pool could make "loose.png" look used. "held.png"
    // survives through the RefPtr taken above.
    reef::AutoreleasePool::current()->clear();
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->textureForKey("held.png"), held.get());
    EXPECT_EQ(cache()->textureForKey("loose.png"), nullptr);
}

TEST_F(TextureCacheTest, MadeTexturesAreFoundByTheirKey) {
    auto* made = Texture2D::createWithPixels(1, 1, {0xffffffffu});
    cache()->addTexture(made, "white");
    // No file called "white" is written; addImage() finds the key in the cache before it would
    // need one.
    EXPECT_EQ(cache()->addImage("white"), made);
    // Removal goes by the texture itself, yet its key must stop working as well.
    cache()->removeTexture(made);
    EXPECT_EQ(cache()->textureForKey("white"), nullptr);
}

/// Hands out one 2 x 1 picture for whatever it is given, and keeps what that was.
class FakeDecoder : public reef::ImageDecoder {
public:
    bool decode(const std::vector<uint8_t>& bytes, reef::DecodedImage& image,
                std::string& error) override {
        seen = std::string(bytes.begin(), bytes.end());
        if (seen == "refuse") {
            // The text set here is expected in the log when the cache gives up on the picture.
            error = "refused on purpose";
            return false;
        }
        image = {2, 1, {0xff0000ffu, 0x80ff0000u}};
        return true;
    }
    std::string seen;
};

/// Puts the desktop codecs back when a test that swapped them ends.
struct DesktopCodecsAfter {
    // A destructor also runs when a failed ASSERT leaves the test early, so later tests still get
    // a working decoder.
    ~DesktopCodecsAfter() { reef::installDesktopCodecs(); }
};

TEST_F(TextureCacheTest, PicturesAreDecodedByTheInstalledDecoderFromTheFileBytes) {
    DesktopCodecsAfter restore;
    FakeDecoder decoder;
    reef::ImageDecoder::install(&decoder);
    testing_support::writeText(file("any.png"), "bytes of the file");
    testing_support::writeText(file("refused.png"), "refuse");
    LogCapture log;

    Texture2D* texture = cache()->addImage("any.png");
    ASSERT_NE(texture, nullptr);
    // The bytes are no PNG despite the file's name, so they must reach the decoder unchanged and
    // without a format check on the way.
    EXPECT_EQ(decoder.seen, "bytes of the file");
    EXPECT_EQ(texture->getPixels(), (std::vector<uint32_t>{0xff0000ffu, 0x80ff0000u}));
    EXPECT_EQ(cache()->addImage("refused.png"), nullptr);
    EXPECT_TRUE(log.contains("refused on purpose"));
}

TEST_F(TextureCacheTest, WithoutADecoderPicturesAreRefusedWithALogLine) {
    DesktopCodecsAfter restore;
    // The picture is valid and written before the decoder is taken away, so the refusal can come
    // only from the lack of one.
    ASSERT_TRUE(writePicture(file("fine.png"), 2, 2));
    reef::ImageDecoder::install(nullptr);
    LogCapture log;
    EXPECT_EQ(cache()->addImage("fine.png"), nullptr);
    EXPECT_TRUE(log.contains("no picture decoder"));
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

}  // namespace
