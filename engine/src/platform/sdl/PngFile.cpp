#include "platform/sdl/PngFile.h"

#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "reef/base/Log.h"

namespace reef {
namespace {

// A screenshot is written for a person or a test to look at, soon after it is taken: it is
// compressed quickly (zlib's fastest level, each row as the difference from the pixel to
// its left) rather than small. SDL_image's writer took over half of a headless first frame
// compressing at its default level with every row filter tried.
constexpr int kPngLevel = 1;
constexpr uint8_t kPngFilterSub = 1;
constexpr size_t kIdatChunkBytes = 1 << 16;

/// Writes PNG chunks to an SDL file, remembering whether any write failed.
class PngWriter {
public:
    explicit PngWriter(SDL_RWops* file) : file_(file) {}

    void bytes(const void* data, size_t size) {
        if (ok_ && size > 0 && SDL_RWwrite(file_, data, 1, size) != size)
            ok_ = false;
    }
    void chunk(const char type[4], const uint8_t* data, size_t size) {
        uint8_t header[8];
        putBigEndian(header, static_cast<uint32_t>(size));
        std::memcpy(header + 4, type, 4);
        bytes(header, sizeof header);
        bytes(data, size);
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
        if (size > 0)
            crc = crc32(crc, data, static_cast<uInt>(size));
        uint8_t tail[4];
        putBigEndian(tail, static_cast<uint32_t>(crc));
        bytes(tail, sizeof tail);
    }
    bool ok() const { return ok_; }

    static void putBigEndian(uint8_t* out, uint32_t value) {
        out[0] = static_cast<uint8_t>(value >> 24);
        out[1] = static_cast<uint8_t>(value >> 16);
        out[2] = static_cast<uint8_t>(value >> 8);
        out[3] = static_cast<uint8_t>(value);
    }

private:
    SDL_RWops* file_;
    bool ok_ = true;
};

/// Whether every pixel of an RGBA32 surface is opaque (then it is written without alpha).
bool opaque(const SDL_Surface* rgba) {
    for (int y = 0; y < rgba->h; ++y) {
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + ptrdiff_t(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            if (row[x * 4 + 3] != 255)
                return false;
        }
    }
    return true;
}

/// The image data of an RGBA32 surface, compressed row by row into IDAT chunks.
bool writeImage(PngWriter& png, const SDL_Surface* rgba, bool withAlpha) {
    z_stream stream{};
    if (deflateInit2(&stream, kPngLevel, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        SDL_SetError("cannot start compressing");
        return false;
    }
    const int channels = withAlpha ? 4 : 3;
    std::vector<uint8_t> row(1 + size_t(rgba->w) * channels);
    std::vector<uint8_t> out(kIdatChunkBytes);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    bool ok = true;
    auto drain = [&](bool all) {
        if (stream.avail_out == 0 || (all && stream.avail_out < out.size())) {
            png.chunk("IDAT", out.data(), out.size() - stream.avail_out);
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
        }
    };
    for (int y = 0; y <= rgba->h && ok && png.ok(); ++y) {
        const bool last = y == rgba->h;
        if (!last) {
            const uint8_t* pixels =
                static_cast<const uint8_t*>(rgba->pixels) + ptrdiff_t(y) * rgba->pitch;
            row[0] = kPngFilterSub;
            uint8_t* filtered = row.data() + 1;
            for (int x = 0; x < rgba->w; ++x) {
                for (int c = 0; c < channels; ++c) {
                    const uint8_t left = x > 0 ? pixels[(x - 1) * 4 + c] : 0;
                    filtered[x * channels + c] = static_cast<uint8_t>(pixels[x * 4 + c] - left);
                }
            }
            stream.next_in = row.data();
            stream.avail_in = static_cast<uInt>(row.size());
        }
        int result = Z_OK;
        do {
            result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            if (result == Z_STREAM_ERROR) {
                ok = false;
                break;
            }
            drain(result == Z_STREAM_END);
        } while (stream.avail_in > 0 || (last && result != Z_STREAM_END));
    }
    deflateEnd(&stream);
    if (!ok)
        SDL_SetError("compressing failed");
    return ok && png.ok();
}

/// The whole PNG of an RGBA32 surface.
bool writePng(SDL_RWops* file, const SDL_Surface* rgba) {
    PngWriter png(file);
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.bytes(kSignature, sizeof kSignature);
    const bool withAlpha = !opaque(rgba);
    uint8_t header[13];
    PngWriter::putBigEndian(header, static_cast<uint32_t>(rgba->w));
    PngWriter::putBigEndian(header + 4, static_cast<uint32_t>(rgba->h));
    header[8] = 8;                             // bits per channel
    header[9] = withAlpha ? 6 : 2;             // RGBA or RGB
    header[10] = header[11] = header[12] = 0;  // deflate, adaptive filters, not interlaced
    png.chunk("IHDR", header, sizeof header);
    if (!writeImage(png, rgba, withAlpha))
        return false;
    png.chunk("IEND", nullptr, 0);
    if (!png.ok())
        SDL_SetError("cannot write: %s", SDL_GetError());
    return png.ok();
}

}  // namespace

bool savePngFile(SDL_Surface* surface, const std::string& path) {
    SDL_Surface* rgba = !surface || surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_RWops* file = rgba ? SDL_RWFromFile(path.c_str(), "wb") : nullptr;
    if (rgba && SDL_MUSTLOCK(rgba))
        SDL_LockSurface(rgba);
    bool saved = file && writePng(file, rgba);
    if (rgba && SDL_MUSTLOCK(rgba))
        SDL_UnlockSurface(rgba);
    // The close is where a full disk shows.
    if (file && SDL_RWclose(file) != 0)
        saved = false;
    if (!saved) {
        logWarning("Renderer: cannot save screenshot '%s': %s", path.c_str(), SDL_GetError());
        struct stat info {};
        if (file && ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            ::unlink(path.c_str());
    }
    if (rgba != surface)
        SDL_FreeSurface(rgba);
    return saved;
}

}  // namespace reef
