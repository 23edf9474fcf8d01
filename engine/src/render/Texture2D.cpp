#include "reef/render/Texture2D.h"

#include <utility>

namespace reef {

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
