// The desktop's picture decoder: a plain PNG (8-bit RGB or RGBA, no colour-space chunk) is
// decoded by libpng straight into the texture's pixels, any other through SDL_image. Both
// must give the same pixels as SDL_image alone did.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "reef/platform/DesktopCodecs.h"
#include "reef/render/ImageDecoder.h"

namespace {

std::vector<uint8_t> fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The pixels as SDL_image gives them, in the texture's byte order.
std::vector<uint32_t> throughSdlImage(const std::vector<uint8_t>& bytes, int& width, int& height) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = IMG_Load_RW(stream, 1);
    SDL_Surface* rgba =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    std::vector<uint32_t> pixels;
    if (!rgba)
        return pixels;
    width = rgba->w;
    height = rgba->h;
    pixels.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + size_t(y) * width,
                    static_cast<const uint8_t*>(rgba->pixels) + ptrdiff_t(y) * rgba->pitch,
                    size_t(width) * 4);
    SDL_FreeSurface(rgba);
    return pixels;
}

TEST(DesktopImageDecoder, EveryBuiltPictureDecodesAsSdlImageDecodesIt) {
    reef::installDesktopCodecs();
    reef::ImageDecoder* decoder = reef::ImageDecoder::installed();
    ASSERT_NE(decoder, nullptr);
    int pictures = 0;
    const std::filesystem::path assets = std::filesystem::path(FISHING_BINARY_DIR) / "assets";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        const std::string extension = entry.path().extension().string();
        if (extension != ".png" && extension != ".jpg")
            continue;
        const std::vector<uint8_t> bytes = fileBytes(entry.path());
        reef::DecodedImage image;
        std::string error;
        ASSERT_TRUE(decoder->decode(bytes, image, error)) << entry.path() << ": " << error;
        int width = 0, height = 0;
        const std::vector<uint32_t> expected = throughSdlImage(bytes, width, height);
        EXPECT_EQ(image.width, width) << entry.path();
        EXPECT_EQ(image.height, height) << entry.path();
        EXPECT_TRUE(image.pixels == expected) << entry.path();
        ++pictures;
    }
    EXPECT_GE(pictures, 10);
}

TEST(DesktopImageDecoder, ABrokenPngIsRefusedWithAReason) {
    reef::installDesktopCodecs();
    reef::ImageDecoder* decoder = reef::ImageDecoder::installed();
    const std::filesystem::path assets = std::filesystem::path(FISHING_BINARY_DIR) / "assets";
    std::vector<uint8_t> bytes = fileBytes(assets / "ios/ccbResources/numbers.png");
    ASSERT_GT(bytes.size(), 200u);
    // The header says a plain RGBA picture; the compressed data is cut short.
    bytes.resize(bytes.size() / 2);
    reef::DecodedImage image;
    std::string error;
    EXPECT_FALSE(decoder->decode(bytes, image, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(image.pixels.empty());
}

}  // namespace
