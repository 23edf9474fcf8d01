// Moving sprites through our node tree, drawn by our renderer offscreen with
// the software renderer: the peer of SDL's testsprite2 for a side-by-side run.
//
//   sprite_bench [--rotated] [--frames N] [--icon-size N --write-icon FILE] [--icon FILE] COUNT
//
// Sprites move like testsprite2's: a random start and velocity, bouncing off
// the 640x480 frame's edges; with --rotated each also turns every frame.
// Prints the milliseconds per frame over the measured frames.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "FrameTiming.h"
#include "reef/core/Director.h"
#include "reef/platform/Platform.h"
#include "reef/render/Texture2D.h"
#include "reef/scene/Scene.h"
#include "reef/scene/Sprite.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A 32x32 alpha-blended ball, saved as a 32-bit BMP both programs can read.
bool writeIcon(const std::string& path, int size) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    // The centre falls between pixels when the size is even: 15.5 for 32, halfway between pixels
    // 15 and 16.
    const float middle = (size - 1) / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = x - middle, dy = y - middle;
            // The distance is scaled so that 1 is the rim of the ball. For size 32, pixel (15, 15)
            // gives about 0.04 and alpha 254, while corner (0, 0) gives about 1.37 and alpha 0.
            float d = std::sqrt(dx * dx + dy * dy) / (size / 2.0f);
            uint8_t alpha = d >= 1 ? 0 : static_cast<uint8_t>(255 * (1 - d * d));
            // Rows are stepped by pitch, since a surface may pad them beyond four bytes a pixel.
            auto* p = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            p[0] = 255;
            // In the corners d stays below 1.42, so the value never drops under 122 and the cast
            // cannot wrap.
            p[1] = static_cast<uint8_t>(160 + 90 * (1 - d));
            p[2] = 60;
            p[3] = alpha;
        }
    }
    bool ok = SDL_SaveBMP(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

// Returns null when the image cannot be read, which main reports before it exits with 1.
reef::Texture2D* loadIcon(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    std::vector<uint32_t> pixels(static_cast<size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Copying row by row drops any padding at the row ends, because the texture takes tightly
        // packed pixels.
        std::memcpy(&pixels[static_cast<size_t>(y) * rgba->w],
                    static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4);
    }
    auto* texture = reef::Texture2D::createWithPixels(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    return texture;
}

// The sprite pointer is borrowed: nothing here retains it, so the sprite must stay in the scene
// while the movers are in use.
struct Mover {
    reef::Sprite* sprite;
    float vx, vy;
};

}  // namespace

int main(int argc, char** argv) {
    bool rotated = false;
    int frames = 600;
    int count = 100;
    std::string icon;
    int iconSize = 32;
    // Arguments take effect in order, and --write-icon ends the program at once, so --icon-size
    // has to come before it.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--rotated") {
            rotated = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (arg == "--icon" && i + 1 < argc) {
            icon = argv[++i];
        } else if (arg == "--icon-size" && i + 1 < argc) {
            iconSize = std::clamp(std::atoi(argv[++i]), 1, 1024);
        } else if (arg == "--write-icon" && i + 1 < argc) {
            return writeIcon(argv[++i], iconSize) ? 0 : 1;
        } else {
            // Anything not matched above is the count; the last one wins, and atoi turns text
            // without a leading number into 0.
            count = std::atoi(arg.c_str());
        }
    }
    auto* director = reef::Director::getInstance();
    auto platform = reef::Platform::createHeadless({kWidth, kHeight});
    director->setFrameSize({kWidth, kHeight});
    // The design size equals the frame size, so one design point is one pixel and the speeds below
    // are in pixels a frame.
    director->setDesignResolutionSize(kWidth, kHeight, reef::ResolutionPolicy::ShowAll);
    auto* texture = icon.empty() ? reef::Texture2D::createWithPixels(
                                       32, 32, std::vector<uint32_t>(32 * 32, 0x80ffffffu))
                                 : loadIcon(icon);
    if (!texture) {
        std::fprintf(stderr, "sprite_bench: cannot load %s\n", icon.c_str());
        return 1;
    }
    auto* scene = reef::Scene::create();
    // The fixed seed repeats the same sprites on every run, which keeps timings comparable.
    std::mt19937 random(1);
    std::vector<Mover> movers;
    for (int i = 0; i < count; ++i) {
        auto* sprite = reef::Sprite::createWithTexture(texture);
        sprite->setPosition(static_cast<float>(random() % kWidth),
                            static_cast<float>(random() % kHeight));
        scene->addChild(sprite);
        // The remainder 0, 1 or 2 becomes a speed of -1, 0 or 1. The cast to int comes before the
        // subtraction, as an unsigned 0 - 1 would wrap to a huge number.
        movers.push_back({sprite, static_cast<float>(static_cast<int>(random() % 3) - 1),
                          static_cast<float>(static_cast<int>(random() % 3) - 1)});
    }
    // The lambda holds main's movers and rotated by reference, so both must outlive the last
    // mainLoop call.
    scene->schedule(
        [&](float) {
            for (Mover& m : movers) {
                reef::Point p = m.sprite->getPosition();
                p.x += m.vx;
                p.y += m.vy;
                // Only the speed flips and the position is kept: a sprite at 639 with speed 1 goes
                // to 640, turns round and is back at 639 a frame later.
                if (p.x < 0 || p.x >= kWidth)
                    m.vx = -m.vx;
                if (p.y < 0 || p.y >= kHeight)
                    m.vy = -m.vy;
                m.sprite->setPosition(p);
                if (rotated)
                    m.sprite->setRotation(m.sprite->getRotation() + 1);
            }
        },
        "move");
    director->runWithScene(scene);
    director->setRenderer(&platform->renderer());

    // The main loop has to run between beginFrame and present, so that what it draws lands in the
    // frame being presented.
    auto frame = [&] {
        platform->beginFrame();
        director->mainLoop(1.0f / 60);
        platform->present();
    };
    double milliseconds = bench::millisecondsPerFrame(frames, frame);
    std::printf("sprites %d rotated %d frames %d ms_per_frame %.4f\n", count, rotated ? 1 : 0,
                frames, milliseconds);
    // The renderer belongs to platform, a local of main, so the director drops its pointer before
    // main returns.
    director->setRenderer(nullptr);
    return 0;
}
