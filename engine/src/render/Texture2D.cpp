/*
 * Holds a picture as a size and one 32-bit value per pixel, and tells registered observers when a
 * texture with a renderer handle is destroyed. Creation and later updates share one size check; an
 * accepted update also raises version_. The observer list is shared by all textures.
 */
#include "reef/render/Texture2D.h"

#include <utility>

namespace reef {
namespace {

struct Observer {
    Texture2D::HandleObserver function;
    void* context;
};

std::vector<Observer>& observers() {
    static std::vector<Observer> list;
    return list;
}

}  // namespace

Texture2D::~Texture2D() {
    if (!rendererHandle_)
        return;
    // An observer must not add or remove observers from its call, as that changes the vector being
    // walked.
    for (const Observer& o : observers())
        o.function(o.context, this);
}

void Texture2D::addHandleObserver(HandleObserver observer, void* context) {
    observers().push_back({observer, context});
}

void Texture2D::removeHandleObserver(HandleObserver observer, void* context) {
    std::erase_if(observers(), [&](const Observer& o) {
        return o.function == observer && o.context == context;
    });
}

Texture2D* Texture2D::createWithPixels(int width, int height, std::vector<uint32_t> pixels) {
    auto* texture = new Texture2D();
    if (!texture->initWithPixels(width, height, std::move(pixels))) {
        delete texture;
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithPixels(int width, int height, std::vector<uint32_t> pixels) {
    // Negatives are ruled out before the casts, which would turn them into huge sizes. Each side
    // is widened before multiplying, since 50000 x 50000 overflows an int. 0 x 0 with no pixels
    // passes.
    if (width < 0 || height < 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    return true;
}

void Texture2D::updatePixels(int width, int height, std::vector<uint32_t> pixels) {
    if (!initWithPixels(width, height, std::move(pixels)))
        return;
    ++version_;
}

}  // namespace reef
