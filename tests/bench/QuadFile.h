// The draws of recorded frames, for replaying the same frames through several
// renderers: each texture's pixels once, then every frame's triangles as the
// renderer was given them (world corners, texture coordinates, colours, blend
// mode, the texture by its number), with the viewport that maps them to pixels.
// `BattleFrameDrawnOffscreen` writes one (REEF_QUADS_FILE); `quad_replay` reads it.
//
// The file is native-endian binary: "REEFQUADS1", then the frame size and viewport,
// the textures (size, name, pixels) and the frames (draws with their vertices and
// indices). It is a benchmark's scratch file, read on the machine that wrote it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "reef/render/Renderer.h"

namespace bench {

struct QuadTexture {
    int width = 0, height = 0;
    std::string name;
    std::vector<uint32_t> pixels;  // 0xAABBGGRR, straight alpha, rows from the top
};

struct QuadDraw {
    int32_t texture = -1;  // index into the textures, -1 for flat colour
    reef::BlendMode blend = reef::BlendMode::Alpha;
    std::vector<reef::Vertex> vertices;
    std::vector<uint16_t> indices;
};

struct QuadFile {
    int width = 0, height = 0;
    float originX = 0, originY = 0, scaleX = 1, scaleY = 1;  // reef::PixelViewport
    std::vector<QuadTexture> textures;
    std::vector<std::vector<QuadDraw>> frames;

    bool write(const std::string& path) const;
    bool read(const std::string& path);
};

namespace quad_file_detail {

constexpr char kMagic[] = "REEFQUADS1";

template <typename T>
void put(std::FILE* file, const T& value) {
    std::fwrite(&value, sizeof value, 1, file);
}

template <typename T>
void putArray(std::FILE* file, const std::vector<T>& values) {
    put<uint64_t>(file, values.size());
    if (!values.empty())
        std::fwrite(values.data(), sizeof(T), values.size(), file);
}

template <typename T>
bool get(std::FILE* file, T& value) {
    return std::fread(&value, sizeof value, 1, file) == 1;
}

template <typename T>
bool getArray(std::FILE* file, std::vector<T>& values, uint64_t limit = uint64_t(1) << 28) {
    uint64_t size = 0;
    if (!get(file, size) || size > limit)
        return false;
    values.resize(size);
    return size == 0 || std::fread(values.data(), sizeof(T), size, file) == size;
}

}  // namespace quad_file_detail

inline bool QuadFile::write(const std::string& path) const {
    using namespace quad_file_detail;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    std::fwrite(kMagic, 1, sizeof kMagic, file);
    put(file, width);
    put(file, height);
    for (float value : {originX, originY, scaleX, scaleY})
        put(file, value);
    put<uint64_t>(file, textures.size());
    for (const QuadTexture& texture : textures) {
        put(file, texture.width);
        put(file, texture.height);
        putArray(file, std::vector<char>(texture.name.begin(), texture.name.end()));
        putArray(file, texture.pixels);
    }
    put<uint64_t>(file, frames.size());
    for (const std::vector<QuadDraw>& frame : frames) {
        put<uint64_t>(file, frame.size());
        for (const QuadDraw& draw : frame) {
            put(file, draw.texture);
            put(file, static_cast<uint8_t>(draw.blend));
            putArray(file, draw.vertices);
            putArray(file, draw.indices);
        }
    }
    const bool written = std::ferror(file) == 0;
    return std::fclose(file) == 0 && written;
}

inline bool QuadFile::read(const std::string& path) {
    using namespace quad_file_detail;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    char magic[sizeof kMagic] = {};
    bool ok = std::fread(magic, 1, sizeof magic, file) == sizeof magic &&
              std::memcmp(magic, kMagic, sizeof magic) == 0 && get(file, width) &&
              get(file, height) && get(file, originX) && get(file, originY) && get(file, scaleX) &&
              get(file, scaleY);
    uint64_t count = 0;
    ok = ok && get(file, count) && count < 100000;
    textures.assign(ok ? count : 0, {});
    for (QuadTexture& texture : textures) {
        std::vector<char> name;
        ok = ok && get(file, texture.width) && get(file, texture.height) && getArray(file, name) &&
             getArray(file, texture.pixels) &&
             texture.pixels.size() == size_t(texture.width) * size_t(texture.height);
        texture.name.assign(name.begin(), name.end());
    }
    ok = ok && get(file, count) && count < 100000;
    frames.assign(ok ? count : 0, {});
    for (std::vector<QuadDraw>& frame : frames) {
        ok = ok && get(file, count) && count < 1000000;
        frame.assign(ok ? count : 0, {});
        for (QuadDraw& draw : frame) {
            uint8_t blend = 0;
            ok = ok && get(file, draw.texture) && get(file, blend) &&
                 getArray(file, draw.vertices) && getArray(file, draw.indices) &&
                 draw.texture >= -1 && draw.texture < static_cast<int32_t>(textures.size());
            draw.blend = static_cast<reef::BlendMode>(blend);
            for (uint16_t index : draw.indices)
                ok = ok && index < draw.vertices.size();
        }
    }
    std::fclose(file);
    return ok;
}

}  // namespace bench
