// The like-for-like peer of `sprite_bench --rotated`: plain SDL, no engine.
// The same sprites (start, velocity and bounce as sprite_bench's, turning one
// degree a frame) drawn as the same rotated quads, two triangles each, all in
// one SDL_RenderGeometry call a frame, into the same offscreen software surface.
//
//   sdl_rotated_quads [--frames N] [--screenshot FILE] ICON COUNT
//
// Prints the milliseconds per frame over the measured frames; --screenshot
// saves the last frame as a PNG, to see that the sprites are drawn.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "FrameTiming.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Mover {
    float x, y, vx, vy, degrees;
};

/// The four corners of a w x h picture centred on (x, y) and turned clockwise by `degrees`,
/// in screen pixels (y down), in the order bottom left, bottom right, top left, top right.
void addQuad(const Mover& m, float w, float h, std::vector<SDL_Vertex>& vertices,
             std::vector<int>& indices) {
    float radians = m.degrees * std::numbers::pi_v<float> / 180;
    float c = std::cos(radians), s = std::sin(radians);
    const float corners[4][4] = {
        {-w / 2, -h / 2, 0, 1}, {w / 2, -h / 2, 1, 1}, {-w / 2, h / 2, 0, 0}, {w / 2, h / 2, 1, 0}};
    int base = static_cast<int>(vertices.size());
    for (const auto& corner : corners) {
        float x = m.x + corner[0] * c + corner[1] * s;
        float y = m.y - corner[0] * s + corner[1] * c;  // design y grows upwards
        vertices.push_back({{x, kHeight - y}, {255, 255, 255, 255}, {corner[2], corner[3]}});
    }
    for (int i : {0, 1, 2, 2, 1, 3})
        indices.push_back(base + i);
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 600;
    std::string screenshot;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--frames" && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (arg == "--screenshot" && i + 1 < argc)
            screenshot = argv[++i];
        else
            positional.push_back(arg);
    }
    if (positional.size() != 2) {
        std::fprintf(stderr, "usage: %s [--frames N] [--screenshot FILE] ICON COUNT\n", argv[0]);
        return 2;
    }
    int count = std::atoi(positional[1].c_str());
    SDL_Surface* target =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    SDL_Surface* loaded = IMG_Load(positional[0].c_str());
    // The texture as the engine's renderer uploads its own: RGBA32, static, linear.
    SDL_Surface* icon =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    SDL_Texture* texture = renderer && icon
                               ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                   SDL_TEXTUREACCESS_STATIC, icon->w, icon->h)
                               : nullptr;
    if (!texture) {
        std::fprintf(stderr, "sdl_rotated_quads: %s\n", SDL_GetError());
        return 1;
    }
    SDL_UpdateTexture(texture, nullptr, icon->pixels, icon->pitch);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    auto w = static_cast<float>(icon->w), h = static_cast<float>(icon->h);

    std::mt19937 random(1);
    std::vector<Mover> movers;
    for (int i = 0; i < count; ++i) {
        auto x = static_cast<float>(random() % kWidth);
        auto y = static_cast<float>(random() % kHeight);
        auto vx = static_cast<float>(static_cast<int>(random() % 3) - 1);
        auto vy = static_cast<float>(static_cast<int>(random() % 3) - 1);
        movers.push_back({x, y, vx, vy, 0});
    }
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    auto frame = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        vertices.clear();
        indices.clear();
        for (Mover& m : movers) {
            m.x += m.vx;
            m.y += m.vy;
            if (m.x < 0 || m.x >= kWidth)
                m.vx = -m.vx;
            if (m.y < 0 || m.y >= kHeight)
                m.vy = -m.vy;
            m.degrees += 1;
            addQuad(m, w, h, vertices, indices);
        }
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    };
    double milliseconds = bench::millisecondsPerFrame(frames, frame);
    std::printf("sprites %d frames %d ms_per_frame %.4f\n", count, frames, milliseconds);
    if (!screenshot.empty() && IMG_SavePNG(target, screenshot.c_str()) != 0)
        std::fprintf(stderr, "sdl_rotated_quads: cannot save %s\n", screenshot.c_str());
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(icon);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return 0;
}
