// The like-for-like drawing comparison: the quads of real battle frames (a quads file
// written by `BattleFrameDrawnOffscreen`, tests/bench/QuadFile.h) replayed through our
// software renderer, pixman and SDL's software renderer (`SDL_RenderGeometry`), in one
// process, taking turns, with the same textures, corners, colours, blending and nearest
// sampling. Prints the median time per frame of each, the ratios, and how far each
// peer's pictures are from ours.
//
//   quad_replay [--repeats N] [--save-ours FILE] [--only ours|pixman|SDL] QUADS_FILE
//
// --save-ours writes our pictures of every frame (RGBA bytes, one frame after another), to
// compare two builds of the renderer; --only times one library (for a profiler), ours on one
// thread for "ours".
//
// Each library gets what suits it, prepared before the timing: pixman premultiplied
// a8r8g8b8 textures, one image per atlas frame, its solid tint masks and each quad's
// transform; SDL its textures in ARGB8888 and each run of quads with one texture and
// blend mode as one SDL_RenderGeometry call. Ours is timed as a frame is drawn: the
// triangles handed over one draw at a time, set up and drawn when the frame finishes.
#include <SDL.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "QuadFile.h"
#include "reef/base/RefPtr.h"
#include "reef/render/SoftwareRenderer.h"
#include "reef/render/Texture2D.h"

namespace {

using bench::QuadDraw;
using bench::QuadFile;

/// 0xAABBGGRR (bytes R, G, B, A) to 0xAARRGGBB and back: red and blue change places.
uint32_t swapRedBlue(uint32_t pixel) {
    // The mask keeps alpha and green where they are while the two outer colour bytes cross over:
    // 0xff332211 becomes 0xff112233. Applying it twice gives the first value back, so the same
    // function serves uploads and pictures read back.
    return (pixel & 0xff00ff00u) | ((pixel & 0xffu) << 16) | ((pixel >> 16) & 0xffu);
}

// Texture coordinates are already multiplied by the texture's size here, unlike those in
// `reef::Vertex`, so pixman's frame rectangles and transforms can be worked out in whole texels.
struct Corner {
    float x, y, u, v;  // pixels (y down), texels
    reef::Color4B color;
};

/// A draw's quads: every six indices a, b, c, c, b, d make one (a sprite's two triangles).
struct Quad {
    Corner corners[4];  // bottom left, bottom right, top left, top right
    int32_t texture;
    reef::BlendMode blend;
};

// The outer vector runs parallel to the file's frames: one entry per frame, even when a frame
// holds no quads.
struct Frames {
    std::vector<std::vector<Quad>> quads;
    size_t otherTriangles = 0;  // not part of a quad: drawn by ours and SDL only
};

// Runs once before any timing. Quads keep the order of the draws, which blending depends on.
Frames quadsOf(const QuadFile& file) {
    Frames frames;
    const reef::PixelViewport viewport{file.originX, file.originY, file.scaleX, file.scaleY};
    for (const std::vector<QuadDraw>& frame : file.frames) {
        std::vector<Quad>& quads = frames.quads.emplace_back();
        for (const QuadDraw& draw : frame) {
            const bench::QuadTexture* texture =
                draw.texture >= 0 ? &file.textures[static_cast<size_t>(draw.texture)] : nullptr;
            // Texture coordinates are scaled by the texture's size, so u = 0.5 in a texture 256
            // wide gives 128. A draw without a texture gets 0 for both.
            auto corner = [&](uint16_t index) {
                const reef::Vertex& vertex = draw.vertices[index];
                const reef::Point pixel =
                    viewport.toPixels(vertex.position, static_cast<float>(file.height));
                return Corner{pixel.x, pixel.y, texture ? vertex.u * texture->width : 0,
                              texture ? vertex.v * texture->height : 0, vertex.color};
            };
            const std::vector<uint16_t>& i = draw.indices;
            size_t at = 0;
            for (; at + 6 <= i.size(); at += 6) {
                // Indices 0, 1, 2, 2, 1, 3 pass and give corners 0, 1, 2, 3. The first group of
                // six that breaks the pattern ends the search, even if later groups in the same
                // draw would match.
                if (i[at + 2] != i[at + 3] || i[at + 1] != i[at + 4])
                    break;
                quads.push_back(
                    {{corner(i[at]), corner(i[at + 1]), corner(i[at + 2]), corner(i[at + 5])},
                     draw.texture,
                     draw.blend});
            }
            // Everything from the stopping point on counts as loose triangles: 18 indices whose
            // second group fails give one quad and (18 - 6) / 3 = 4 triangles.
            frames.otherTriangles += (i.size() - at) / 3;
        }
    }
    return frames;
}

// Describes the workload, so that the times can be read against it. It counts whole quads before
// any clipping to the frame.
void printShape(const QuadFile& file, const Frames& frames) {
    size_t quads = 0, turned = 0, additive = 0, tinted = 0, gradient = 0;
    double area = 0;
    for (const std::vector<Quad>& frame : frames.quads) {
        for (const Quad& quad : frame) {
            const Corner* c = quad.corners;
            ++quads;
            // A quad counts as turned unless its bottom edge is exactly level and its left edge
            // exactly upright. A mirrored quad is therefore not turned, while one at a right angle
            // is.
            turned += !(c[0].y == c[1].y && c[0].x == c[2].x);
            additive += quad.blend == reef::BlendMode::Additive;
            const reef::Color4B white{};
            tinted += !(c[0].color == white);
            gradient +=
                !(c[0].color == c[1].color && c[0].color == c[2].color && c[0].color == c[3].color);
            // The cross product of the two edges leaving corner 0 is the area of the
            // parallelogram: edges (10, 0) and (0, -20) give |-200| = 200 pixels. Overlaps and
            // parts off the screen count in full.
            area += std::abs((c[1].x - c[0].x) * (c[2].y - c[0].y) -
                             (c[2].x - c[0].x) * (c[1].y - c[0].y));
        }
    }
    // Raised to at least 1 so that the averages and percentages below never divide by zero.
    const double frameCount = std::max<size_t>(frames.quads.size(), 1);
    const double all = std::max<size_t>(quads, 1);
    std::printf(
        "%zu frames of %d x %d, %zu textures: %.0f quads a frame, %.0f %% turned, %.0f %% "
        "additive, %.0f %% tinted, %.1f %% with corner colours that differ, %.2f Mpx of quad "
        "area a frame; %zu triangles outside quads\n",
        frames.quads.size(), file.width, file.height, file.textures.size(), quads / frameCount,
        100 * turned / all, 100 * additive / all, 100 * tinted / all, 100 * gradient / all,
        area / frameCount / 1e6, frames.otherTriangles);
}

/// A library drawing the recorded frames: `draw(n)` draws frame n whole and `picture()`
/// gives it as 0xAABBGGRR pixels.
struct Contestant {
    std::string name;
    std::function<void(size_t)> draw;
    std::function<std::vector<uint32_t>()> picture;
};

/// Our renderer on `threads` threads, given the draws as the tree walk gives them.
Contestant ours(const QuadFile& file, int threads,
                std::vector<reef::RefPtr<reef::Texture2D>>& textures) {
    // Both calls from `main` share one texture list: the first fills it and the second finds it
    // full, so each thread setting draws from the same texture objects.
    if (textures.empty()) {
        for (const bench::QuadTexture& texture : file.textures) {
            textures.push_back(reef::RefPtr<reef::Texture2D>::retain(
                reef::Texture2D::createWithPixels(texture.width, texture.height, texture.pixels)));
        }
    }
    // Shared ownership lets both lambdas below hold the same renderer, and lets `std::function`
    // copy them. The name asks the renderer for its thread count because the caller may pass 0.
    auto renderer = std::make_shared<reef::SoftwareRenderer>(file.width, file.height, threads);
    const reef::PixelViewport viewport{file.originX, file.originY, file.scaleX, file.scaleY};
    std::string name = "ours, " + std::to_string(renderer->threads()) + " thread" +
                       (renderer->threads() > 1 ? "s" : "") + " (" + renderer->pixelPath() + ")";
    // The file and the texture list are captured by reference, so both must outlive the returned
    // contestant. The viewport is a copy.
    return {name,
            [&file, &textures, renderer, viewport](size_t frame) {
                renderer->beginFrame(viewport);
                for (const QuadDraw& draw : file.frames[frame]) {
                    reef::Texture2D* texture =
                        draw.texture >= 0 ? textures[static_cast<size_t>(draw.texture)].get()
                                          : nullptr;
                    renderer->drawTriangles(texture, draw.vertices.data(), draw.vertices.size(),
                                            draw.indices.data(), draw.indices.size(), draw.blend);
                }
                renderer->finishFrame();
            },
            [renderer] { return renderer->pixels(); }};
}

/// pixman: each quad composited over its bounding box from the atlas frame's own image
/// (transparent outside it), through the quad's transform, with nearest sampling; a tint
/// is a solid mask with component alpha.
class PixmanDrawing {
public:
    // The textures must be converted before any quad is prepared, since `prepare` makes images
    // that point straight into `premultiplied_`.
    PixmanDrawing(const QuadFile& file, const Frames& frames) : file_(file) {
        frame_.assign(size_t(file.width) * file.height, 0);
        // pixman draws straight into `frame_`'s memory without owning it, so `frame_` must not be
        // resized while `target_` lives. The stride is in bytes, hence width times 4.
        target_ = pixman_image_create_bits(PIXMAN_x8r8g8b8, file.width, file.height, frame_.data(),
                                           file.width * 4);
        for (const bench::QuadTexture& texture : file.textures) {
            std::vector<uint32_t>& bits = premultiplied_.emplace_back(texture.pixels.size());
            std::transform(texture.pixels.begin(), texture.pixels.end(), bits.begin(),
                           [](uint32_t pixel) {
                               const uint32_t argb = swapRedBlue(pixel);
                               const uint32_t a = argb >> 24;
                               // Scales a channel by alpha with rounding, as pixman's operators
                               // expect premultiplied colour: 200 at alpha 128 gives (25600 + 127)
                               // / 255 = 100.
                               auto scaled = [a](uint32_t c) { return (c * a + 127) / 255; };
                               return (a << 24) | (scaled((argb >> 16) & 0xff) << 16) |
                                      (scaled((argb >> 8) & 0xff) << 8) | scaled(argb & 0xff);
                           });
        }
        for (const std::vector<Quad>& quads : frames.quads) {
            std::vector<Prepared>& prepared = frames_.emplace_back();
            for (const Quad& quad : quads) {
                // Quads that cannot show are dropped here, before the timing. The other
                // contestants still receive them within their draws.
                if (std::optional<Prepared> one = prepare(quad))
                    prepared.push_back(*one);
            }
        }
    }
    // The images refer to pixel memory held by `frame_` and `premultiplied_`. They are released in
    // the body, while those vectors still exist. The `Prepared` entries own nothing.
    ~PixmanDrawing() {
        for (auto& [key, image] : sources_)
            pixman_image_unref(image);
        for (auto& [key, image] : masks_)
            pixman_image_unref(image);
        pixman_image_unref(target_);
    }

    void draw(size_t frame) {
        // Each frame starts from opaque black, so no picture depends on the frame drawn before it.
        std::fill(frame_.begin(), frame_.end(), 0xff000000u);
        for (Prepared& quad : frames_[frame]) {
            // One source image may serve many quads, and pixman keeps the transform and filter on
            // the image, so they have to be set again for each quad just before it is drawn.
            if (quad.source) {
                pixman_image_set_transform(quad.source, &quad.transform);
                pixman_image_set_filter(quad.source, PIXMAN_FILTER_NEAREST, nullptr, 0);
            }
            // The source offset equals the target position, so the transform receives frame
            // coordinates, which is what `prepare` builds it for. With flat colour the solid image
            // moves into the source place and no mask is passed.
            pixman_image_composite32(quad.op, quad.source ? quad.source : quad.mask,
                                     quad.source ? quad.mask : nullptr, target_, quad.x, quad.y, 0,
                                     0, quad.x, quad.y, quad.width, quad.height);
        }
    }

    std::vector<uint32_t> picture() const {
        std::vector<uint32_t> pixels(frame_.size());
        // The target format has no alpha, so its top byte carries no meaning. It is forced to 255
        // to keep it from showing up as a difference.
        std::transform(frame_.begin(), frame_.end(), pixels.begin(),
                       [](uint32_t pixel) { return swapRedBlue(pixel) | 0xff000000u; });
        return pixels;
    }

private:
    // One ready composite call. Both image pointers are borrowed from `sources_` and `masks_`, so
    // copying or dropping an entry releases nothing.
    struct Prepared {
        pixman_op_t op;
        pixman_image_t* source;  // null for flat colour: the mask is the source
        pixman_image_t* mask;
        pixman_transform_t transform;
        int x, y, width, height;
    };

    // Turns a quad into a composite call, or nothing when its box lies outside the frame, its
    // texel rectangle is empty or its corners fall on one line.
    std::optional<Prepared> prepare(const Quad& quad) {
        const Corner* c = quad.corners;
        // The box is widened to whole pixels and cut to the frame: corners from x = 10.3 to 20.6
        // give left 10 and right 21, a width of 11, and a corner at -5 is moved to 0.
        const float left = std::max(0.0f, std::floor(std::min({c[0].x, c[1].x, c[2].x, c[3].x})));
        const float top = std::max(0.0f, std::floor(std::min({c[0].y, c[1].y, c[2].y, c[3].y})));
        const float right =
            std::min<float>(file_.width, std::ceil(std::max({c[0].x, c[1].x, c[2].x, c[3].x})));
        const float bottom =
            std::min<float>(file_.height, std::ceil(std::max({c[0].y, c[1].y, c[2].y, c[3].y})));
        // Cutting to the frame leaves the edges crossed or equal for a quad wholly outside it, so
        // this test also removes off-screen quads.
        if (right <= left || bottom <= top)
            return std::nullopt;
        Prepared prepared{quad.blend == reef::BlendMode::Additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER,
                          nullptr,
                          nullptr,
                          {},
                          int(left),
                          int(top),
                          int(right - left),
                          int(bottom - top)};
        // Corner 0's colour stands for the whole quad, because the mask is one solid colour.
        // `printShape` reports the share of quads whose corners differ.
        const reef::Color4B colour = c[0].color;
        const reef::Color4B white{};
        // A textured quad in plain white needs no mask and takes the shorter path. A flat quad
        // needs one even in white, as the mask is then its source.
        if (quad.texture < 0 || !(colour == white))
            prepared.mask = maskFor(colour, quad.texture >= 0);
        if (quad.texture < 0)
            return prepared;
        // The atlas frame: the texels the corners span.
        const int u0 = int(std::lround(std::min({c[0].u, c[1].u, c[2].u, c[3].u})));
        // Rounding removes the small error left by scaling the coordinates, so 63.9999 becomes 64.
        // Taking the minimum and maximum over all corners makes mirrored quads give the same
        // rectangle as upright ones.
        const int u1 = int(std::lround(std::max({c[0].u, c[1].u, c[2].u, c[3].u})));
        const int v0 = int(std::lround(std::min({c[0].v, c[1].v, c[2].v, c[3].v})));
        const int v1 = int(std::lround(std::max({c[0].v, c[1].v, c[2].v, c[3].v})));
        if (u1 <= u0 || v1 <= v0)
            return std::nullopt;
        prepared.source = sourceFor(quad.texture, u0, v0, u1, v1);
        // Frame pixels to the frame's texels: the inverse of the map the corners give.
        const double ex1 = c[1].x - c[0].x, ey1 = c[1].y - c[0].y;
        // Edge 1 runs from corner 0 to corner 1 and edge 2 from corner 0 to corner 2, in pixels
        // (e) and in texels (f). The fourth corner is not used: the map is affine and three
        // corners fix it.
        const double ex2 = c[2].x - c[0].x, ey2 = c[2].y - c[0].y;
        const double fu1 = c[1].u - c[0].u, fv1 = c[1].v - c[0].v;
        const double fu2 = c[2].u - c[0].u, fv2 = c[2].v - c[0].v;
        // Twice the area of the triangle made by corners 0, 1 and 2, with a sign. Near zero the
        // edges are parallel or have no length, and the inverse below would divide by it.
        const double det = ex1 * ey2 - ex2 * ey1;
        if (std::abs(det) < 1e-9)
            return std::nullopt;
        // [e1 e2]^-1
        const double i00 = ey2 / det, i01 = -ex2 / det, i10 = -ey1 / det, i11 = ex1 / det;
        // The matrix takes a pixel to its share of each edge, then to texels. For corners 0, 1, 2
        // at (100, 200), (150, 200), (100, 100) with texels (32, 100), (82, 100), (32, 0), the
        // determinant is -5000 and the linear part comes out as the identity.
        pixman_f_transform_t map{};
        map.m[0][0] = fu1 * i00 + fu2 * i10;
        map.m[0][1] = fu1 * i01 + fu2 * i11;
        map.m[1][0] = fv1 * i00 + fv2 * i10;
        map.m[1][1] = fv1 * i01 + fv2 * i11;
        // The offset makes corner 0 land on its own texel, counted from the atlas frame's top
        // left. In the example above it is 32 - 32 - 100 = -100 across and 100 - 0 - 200 = -100
        // down, so pixel (110, 150) reads texel (10, 50).
        map.m[0][2] = c[0].u - u0 - map.m[0][0] * c[0].x - map.m[0][1] * c[0].y;
        map.m[1][2] = c[0].v - v0 - map.m[1][0] * c[0].x - map.m[1][1] * c[0].y;
        map.m[2][2] = 1;
        // pixman samples with 16.16 fixed-point numbers, so the matrix is worked out in doubles
        // and converted once at the end.
        pixman_transform_from_pixman_f_transform(&prepared.transform, &map);
        return prepared;
    }

    // Finds or makes the image for one atlas frame. The lookup inserts a null entry for a new key,
    // and the reference lets the new image fill it.
    pixman_image_t* sourceFor(int32_t texture, int u0, int v0, int u1, int v1) {
        pixman_image_t*& image = sources_[{texture, u0, v0, u1, v1}];
        if (!image) {
            const bench::QuadTexture& info = file_.textures[static_cast<size_t>(texture)];
            // The image is a window into the whole texture, not a copy. In a texture 256 wide, u0
            // = 32 and v0 = 10 start at pixel 10 * 256 + 32 = 2592, and rows still step by the
            // full texture's 1024 bytes.
            uint32_t* bits = premultiplied_[static_cast<size_t>(texture)].data() +
                             ptrdiff_t(v0) * info.width + u0;
            image =
                pixman_image_create_bits(PIXMAN_a8r8g8b8, u1 - u0, v1 - v0, bits, info.width * 4);
            // Samples outside the frame read as transparent, so the parts of the bounding box that
            // a turned quad does not cover leave the target unchanged. Neighbouring atlas frames
            // cannot bleed in either.
            pixman_image_set_repeat(image, PIXMAN_REPEAT_NONE);
        }
        return image;
    }

    /// The tint (premultiplied; per channel when it masks a texture).
    pixman_image_t* maskFor(reef::Color4B colour, bool perChannel) {
        // Bit 8 lies above the alpha byte and keeps the two kinds of mask apart: alpha 200 is
        // stored as 456 per channel and as 200 for flat colour.
        pixman_image_t*& image =
            masks_[{colour.r, colour.g, colour.b, colour.a | (perChannel ? 0x100 : 0)}];
        if (!image) {
            auto premultiplied = [&](uint8_t channel) {
                // Premultiplies in 8 bits, then widens to pixman's 16 bits. Multiplying by 257
                // maps 255 to exactly 65535, and a channel of 200 at alpha 128 becomes 100 * 257 =
                // 25700.
                return static_cast<uint16_t>((channel * colour.a + 127) / 255 * 257);
            };
            const pixman_color_t value{premultiplied(colour.r), premultiplied(colour.g),
                                       premultiplied(colour.b),
                                       static_cast<uint16_t>(colour.a * 257)};
            image = pixman_image_create_solid_fill(&value);
            // With component alpha each mask channel scales the matching source channel. Without
            // it only the mask's alpha would count and the tint's colour would be lost.
            pixman_image_set_component_alpha(image, perChannel);
        }
        return image;
    }

    // Held by reference: the file must outlive this object.
    const QuadFile& file_;
    std::vector<uint32_t> frame_;
    pixman_image_t* target_ = nullptr;
    std::vector<std::vector<uint32_t>> premultiplied_;
    // Keyed by texture number and texel rectangle (u0, v0, u1, v1). The map holds the reference
    // that the destructor releases.
    std::map<std::tuple<int32_t, int, int, int, int>, pixman_image_t*> sources_;
    std::map<std::tuple<int, int, int, int>, pixman_image_t*> masks_;
    std::vector<std::vector<Prepared>> frames_;
};

/// SDL's software renderer into an ARGB8888 surface: each run of draws with one texture and
/// blend mode as one SDL_RenderGeometry call, nearest sampling.
class SdlDrawing {
public:
    // Leaves the object without a renderer when the surface or renderer cannot be made. Callers
    // must check `ready` before drawing.
    SdlDrawing(const QuadFile& file, const Frames&) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, file.width, file.height, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
        if (!renderer_)
            return;
        for (const bench::QuadTexture& texture : file.textures) {
            SDL_Texture* made =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  texture.width, texture.height);
            std::vector<uint32_t> argb(texture.pixels.size());
            // The colours stay unpremultiplied, unlike pixman's copies, because SDL's blend and
            // add modes multiply by the source alpha themselves.
            std::transform(texture.pixels.begin(), texture.pixels.end(), argb.begin(), swapRedBlue);
            if (made) {
                SDL_UpdateTexture(made, nullptr, argb.data(), texture.width * 4);
                SDL_SetTextureScaleMode(made, SDL_ScaleModeNearest);
            }
            // Stored even when null, so that positions in the list keep matching the texture
            // numbers in the file.
            textures_.push_back(made);
        }
        const reef::PixelViewport viewport{file.originX, file.originY, file.scaleX, file.scaleY};
        for (const std::vector<QuadDraw>& frame : file.frames) {
            std::vector<Batch>& batches = frames_.emplace_back();
            for (const QuadDraw& draw : frame) {
                SDL_Texture* texture =
                    draw.texture >= 0 ? textures_[static_cast<size_t>(draw.texture)] : nullptr;
                const SDL_BlendMode blend = draw.blend == reef::BlendMode::Additive
                                                ? SDL_BLENDMODE_ADD
                                                : SDL_BLENDMODE_BLEND;
                // Only neighbouring draws are joined, which keeps the drawing order and so the
                // blending. Draws with textures A, A, B, A make three batches, not two.
                if (batches.empty() || batches.back().texture != texture ||
                    batches.back().blend != blend)
                    batches.push_back({texture, blend, {}, {}});
                Batch& batch = batches.back();
                // Each draw's indices count from its own first vertex, so they are shifted by what
                // the batch already holds: after 4 vertices, index 2 becomes 6.
                const int base = static_cast<int>(batch.vertices.size());
                for (const reef::Vertex& vertex : draw.vertices) {
                    // The positions are moved to pixels here, outside the timing. Texture
                    // coordinates go over unscaled, as SDL_RenderGeometry takes them normalised.
                    const reef::Point pixel =
                        viewport.toPixels(vertex.position, static_cast<float>(file.height));
                    const reef::Color4B& c = vertex.color;
                    batch.vertices.push_back(
                        {{pixel.x, pixel.y}, {c.r, c.g, c.b, c.a}, {vertex.u, vertex.v}});
                }
                for (uint16_t index : draw.indices)
                    batch.indices.push_back(base + index);
            }
        }
    }
    // The order matters: textures belong to the renderer, and the renderer draws into the surface,
    // so each goes before what it depends on.
    ~SdlDrawing() {
        for (SDL_Texture* texture : textures_) {
            if (texture)
                SDL_DestroyTexture(texture);
        }
        if (renderer_)
            SDL_DestroyRenderer(renderer_);
        if (surface_)
            SDL_FreeSurface(surface_);
    }
    bool ready() const { return renderer_ != nullptr; }

    void draw(size_t frame) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const Batch& batch : frames_[frame]) {
            // SDL takes the blend mode from the texture when there is one and from the renderer's
            // draw state otherwise. It is set for each batch because batches in both modes may
            // share a texture.
            if (batch.texture)
                SDL_SetTextureBlendMode(batch.texture, batch.blend);
            else
                SDL_SetRenderDrawBlendMode(renderer_, batch.blend);
            SDL_RenderGeometry(renderer_, batch.texture, batch.vertices.data(),
                               static_cast<int>(batch.vertices.size()), batch.indices.data(),
                               static_cast<int>(batch.indices.size()));
        }
        // SDL queues its commands. Flushing runs them now, so the work falls inside the timed call
        // and the surface holds the finished picture when `picture` reads it.
        SDL_RenderFlush(renderer_);
    }

    // Needs a ready renderer and a drawn frame.
    std::vector<uint32_t> picture() const {
        std::vector<uint32_t> pixels(size_t(surface_->w) * surface_->h);
        for (int y = 0; y < surface_->h; ++y) {
            // Rows are found through the pitch, in bytes, since a surface's rows may be longer
            // than its width in pixels.
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(surface_->pixels) + ptrdiff_t(y) * surface_->pitch);
            for (int x = 0; x < surface_->w; ++x)
                pixels[size_t(y) * surface_->w + x] = swapRedBlue(row[x]) | 0xff000000u;
        }
        return pixels;
    }

private:
    // One SDL_RenderGeometry call. Indices are `int` because a batch joining many draws can hold
    // more vertices than 16 bits can number.
    struct Batch {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> textures_;
    std::vector<std::vector<Batch>> frames_;
};

// Takes its values by copy, so sorting leaves the caller's order alone. There must be at least one
// value. An even count averages the middle two: 1, 2, 3, 10 gives 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

/// How far `theirs` is from `reference`: pixels with any channel apart, and the largest gap.
struct Difference {
    size_t pixels = 0, beyondFour = 0;
    int largest = 0;
};

// Adds one frame's differences to the running total, so the counts cover all frames while
// `largest` keeps the worst single gap.
void addDifference(const std::vector<uint32_t>& reference, const std::vector<uint32_t>& theirs,
                   Difference& total) {
    for (size_t i = 0; i < reference.size() && i < theirs.size(); ++i) {
        if (reference[i] == theirs[i])
            continue;
        int gap = 0;
        // Shifts 0, 8 and 16 visit red, green and blue and leave alpha out. For 0xff102030 against
        // 0xff152030 the gap is 5, which also counts in `beyondFour`.
        for (int shift = 0; shift < 24; shift += 8) {
            gap = std::max(gap, std::abs(int((reference[i] >> shift) & 0xff) -
                                         int((theirs[i] >> shift) & 0xff)));
        }
        total.pixels += 1;
        total.beyondFour += gap > 4;
        total.largest = std::max(total.largest, gap);
    }
}

}  // namespace

// Returns 2 for a missing path or an unknown library name, 1 for a file that cannot be used, and 0
// otherwise.
int main(int argc, char** argv) {
    int repeats = 7;
    std::string path, saveOurs, only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option needs a value after it. As the last argument it falls through to the final
        // branch and is taken as the path. Text that is not a number reads as 0 and is raised to
        // one repetition.
        if (arg == "--repeats" && i + 1 < argc)
            repeats = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--save-ours" && i + 1 < argc)
            saveOurs = argv[++i];
        else if (arg == "--only" && i + 1 < argc)
            only = argv[++i];
        else
            path = arg;
    }
    if (path.empty()) {
        std::fprintf(stderr,
                     "usage: %s [--repeats N] [--save-ours FILE] [--only ours|pixman|SDL] "
                     "QUADS_FILE\n",
                     argv[0]);
        return 2;
    }
    QuadFile file;
    // An empty recording is refused too, because the times below are divided by the number of
    // frames.
    if (!file.read(path) || file.frames.empty() || file.width <= 0 || file.height <= 0) {
        std::fprintf(stderr, "quad_replay: %s is not a quads file with frames\n", path.c_str());
        return 1;
    }
    const Frames frames = quadsOf(file);
    printShape(file, frames);

    // The renderers capture this list by reference, so it lives in `main`, beside the contestants
    // that use it.
    std::vector<reef::RefPtr<reef::Texture2D>> textures;
    // Ours on one thread goes first because position 0 is the baseline for both the time ratios
    // and the pictures.
    std::vector<Contestant> contestants = {ours(file, 1, textures)};
    PixmanDrawing pixman(file, frames);
    contestants.push_back({"pixman " PIXMAN_VERSION_STRING ", 1 thread",
                           [&](size_t frame) { pixman.draw(frame); },
                           [&] { return pixman.picture(); }});
    SdlDrawing sdl(file, frames);
    SDL_version linked;
    // Asks the library loaded at run time, which may differ from the headers the program was built
    // with.
    SDL_GetVersion(&linked);
    if (sdl.ready()) {
        contestants.push_back(
            {"SDL " + std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." +
                 std::to_string(linked.patch) + " SDL_RenderGeometry, 1 thread",
             [&](size_t frame) { sdl.draw(frame); }, [&] { return sdl.picture(); }});
    } else {
        std::printf("SDL's software renderer could not be made: %s\n", SDL_GetError());
    }
    // Added last: it passes 0 threads and reuses the textures made by the first call.
    contestants.push_back(ours(file, 0, textures));

    if (!only.empty()) {
        // Keeps names that begin with the given word and drops those containing "threads". So
        // `--only ours` keeps "ours, 1 thread" and removes "ours, 4 threads".
        std::erase_if(contestants, [&](const Contestant& who) {
            return who.name.rfind(only, 0) != 0 || who.name.find("threads") != std::string::npos;
        });
        if (contestants.empty()) {
            std::fprintf(stderr, "quad_replay: no library named %s\n", only.c_str());
            return 2;
        }
    }
    // Taking turns: every repetition draws all frames through each in order.
    std::vector<std::vector<double>> perFrame(contestants.size());
    // Going round the libraries, rather than finishing one before the next, spreads a slow spell
    // of the machine over all of them.
    for (int round = 0; round < repeats; ++round) {
        for (size_t who = 0; who < contestants.size(); ++who) {
            const auto start = std::chrono::steady_clock::now();
            for (size_t frame = 0; frame < file.frames.size(); ++frame)
                contestants[who].draw(frame);
            const std::chrono::duration<double, std::milli> spent =
                std::chrono::steady_clock::now() - start;
            // One sample per repetition: the average time of a frame over the whole recording, in
            // milliseconds.
            perFrame[who].push_back(spent.count() / file.frames.size());
        }
    }

    // The pictures, frame by frame, against ours on one thread.
    std::vector<Difference> differences(contestants.size());
    // A file that cannot be opened is reported, but the comparison still goes on without it.
    std::FILE* saved = saveOurs.empty() ? nullptr : std::fopen(saveOurs.c_str(), "wb");
    if (!saveOurs.empty() && !saved)
        std::fprintf(stderr, "quad_replay: cannot write %s\n", saveOurs.c_str());
    for (size_t frame = 0; frame < file.frames.size(); ++frame) {
        // The frames are drawn again here, outside the timing, since reading pictures back would
        // distort it. Position 0 is ours on one thread unless `--only` left another library there.
        contestants[0].draw(frame);
        const std::vector<uint32_t> reference = contestants[0].picture();
        if (saved)
            std::fwrite(reference.data(), sizeof(uint32_t), reference.size(), saved);
        for (size_t who = 1; who < contestants.size(); ++who) {
            contestants[who].draw(frame);
            addDifference(reference, contestants[who].picture(), differences[who]);
        }
    }

    if (saved)
        std::fclose(saved);
    // All pixels of all frames, the base for the percentages below, as the differences are summed
    // over every frame.
    const double pixels = double(file.width) * file.height * file.frames.size();
    const double oursOne = median(perFrame[0]);
    std::printf("%d repetitions of %zu frames, taking turns; median ms per frame (range)\n",
                repeats, file.frames.size());
    for (size_t who = 0; who < contestants.size(); ++who) {
        const double time = median(perFrame[who]);
        const auto [low, high] = std::minmax_element(perFrame[who].begin(), perFrame[who].end());
        // The ratio is above 1 when this library is faster than the baseline: 4 ms against 2 ms
        // prints 2.00.
        std::printf("  %-48s %8.2f ms (%.2f to %.2f)  ours-1/this %.2f",
                    contestants[who].name.c_str(), time, *low, *high, oursOne / time);
        if (who > 0) {
            const Difference& d = differences[who];
            std::printf("  pixels apart from ours %.2f %% (beyond 4: %.2f %%), largest gap %d",
                        100 * d.pixels / pixels, 100 * d.beyondFour / pixels, d.largest);
        }
        std::printf("\n");
    }
    return 0;
}
