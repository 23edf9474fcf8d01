/*
 * Batches triangles and draws them with SDL. beginFrame sets the viewport and clears;
 * drawTriangles then converts vertices to pixels and gathers them until the texture, blend mode or
 * clip changes, when flush uploads the texture if needed and submits one draw call. Clips form a
 * stack of pixel rectangles. Uploaded textures are cached by Texture2D pointer and refreshed when
 * the version changes. The last batch needs a flush of its own before the frame is presented.
 */
#include "platform/sdl/SdlRenderer.h"

#include "platform/sdl/FrameViewport.h"
#include "platform/sdl/PngFile.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "reef/base/Log.h"
#include "reef/render/Texture2D.h"

namespace reef {
namespace {

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), whiteTexture_(RefPtr<Texture2D>::adopt(new Texture2D())) {
    // One opaque white pixel: multiplying by it leaves the vertex colour unchanged.
    whiteTexture_->initWithPixels(1, 1, {0xffffffffu});
    whiteTexture_->setName("white");
    Texture2D::addHandleObserver(&SdlRenderer::forgetTexture, this);
}

SdlRenderer::~SdlRenderer() {
    // Unregistered first, so that no callback can erase from uploads_ while the loop walks it, or
    // reach this object once it is gone.
    Texture2D::removeHandleObserver(&SdlRenderer::forgetTexture, this);
    for (auto& [texture, sdlTexture] : uploads_) {
        texture->setRendererHandle(nullptr, 0);
        SDL_DestroyTexture(sdlTexture);
    }
}

// Static, with the renderer passed as self, so it can be registered as a plain function. A texture
// that was not uploaded here is ignored.
void SdlRenderer::forgetTexture(void* self, Texture2D* texture) {
    auto& uploads = static_cast<SdlRenderer*>(self)->uploads_;
    auto it = uploads.find(texture);
    if (it == uploads.end())
        return;
    SDL_DestroyTexture(it->second);
    uploads.erase(it);
}

// Returns the SDL copy of a texture, or null if it has no pixels or cannot be created. A matching
// version reuses the copy as it is; a newer one of the same size is written into the existing SDL
// texture.
SDL_Texture* SdlRenderer::upload(Texture2D* texture) {
    auto it = uploads_.find(texture);
    SDL_Texture* sdlTexture = it == uploads_.end() ? nullptr : it->second;
    int w = texture->getPixelsWide();
    int h = texture->getPixelsHigh();
    if (w == 0 || h == 0)
        return nullptr;
    if (sdlTexture && texture->getRendererHandleVersion() == texture->getVersion()) {
        return sdlTexture;
    }
    if (sdlTexture) {
        int oldW = 0, oldH = 0;
        // An SDL texture cannot be resized, so a change of size needs a new one.
        SDL_QueryTexture(sdlTexture, nullptr, nullptr, &oldW, &oldH);
        if (oldW != w || oldH != h) {
            SDL_DestroyTexture(sdlTexture);
            sdlTexture = nullptr;
        }
    }
    if (!sdlTexture) {
        sdlTexture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!sdlTexture) {
            log("Renderer: cannot upload texture '%s' (%dx%d): %s", texture->getName().c_str(), w,
                h, SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(sdlTexture, SDL_ScaleModeLinear);
    }
    // The pitch is in bytes, four per pixel with no padding: a row of 256 pixels takes 1024.
    SDL_UpdateTexture(sdlTexture, nullptr, texture->getPixels().data(), w * 4);
    uploads_[texture] = sdlTexture;
    texture->setRendererHandle(sdlTexture, texture->getVersion());
    return sdlTexture;
}

SDL_FPoint SdlRenderer::toPixels(const Point& world) const {
    const Point pixel = viewport_.toPixels(world, frameHeight_);
    return {pixel.x, pixel.y};
}

// Must run before drawing, since toPixels depends on the viewport and height set here. Clips left
// on the stack by the previous frame are dropped.
void SdlRenderer::beginFrame() {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    viewport_ = frameViewport(outW);
    frameHeight_ = static_cast<float>(outH);
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The finished frame's total is published here, so the reported number holds still while the
    // new frame counts.
    drawCallsLastFrame_ = drawCalls_;
    drawCalls_ = 0;
}

void SdlRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                                const uint16_t* indices, size_t indexCount, BlendMode blend) {
    // Flat colour goes through a white texture: SDL's untextured geometry path
    // ignores additive blending in the software renderer.
    if (!texture)
        texture = whiteTexture_.get();
    // A batch has a single texture and blend mode, so what was gathered under the old pair goes
    // out before either is replaced.
    if (texture != batchTexture_ || blend != batchBlend_) {
        flush();
        batchTexture_ = texture;
        batchBlend_ = blend;
    }
    // Indices arrive relative to their own vertices and are shifted to their place in the batch:
    // after a first quad of 4 vertices, 0, 1, 2 become 4, 5, 6. They are stored as int because a
    // batch may outgrow 16 bits.
    int base = static_cast<int>(vertices_.size());
    for (size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        vertices_.push_back(
            {toPixels(v.position), {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
    }
    for (size_t i = 0; i < indexCount; ++i)
        indices_.push_back(base + indices[i]);
}

void SdlRenderer::flush() {
    // This also covers the first draw, when batchTexture_ is still null and must not reach upload.
    if (indices_.empty())
        return;
    SDL_Texture* sdlTexture = upload(batchTexture_);
    if (!sdlTexture) {
        // The batch is dropped, or its triangles would be drawn with the next texture.
        vertices_.clear();
        indices_.clear();
        return;
    }
    SDL_SetTextureBlendMode(sdlTexture, sdlBlend(batchBlend_));
    SDL_RenderGeometry(renderer_, sdlTexture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
    ++drawCalls_;
    vertices_.clear();
    indices_.clear();
}

void SdlRenderer::pushClip(const Rect& worldRect) {
    // SDL applies the clip at submission, so triangles gathered earlier must go out under the old
    // one.
    flush();
    SDL_FPoint a = toPixels(worldRect.origin);
    SDL_FPoint b = toPixels(Point{worldRect.getMaxX(), worldRect.getMaxY()});
    // The corners may come back in either order, so the smaller one is the start: y of 300 and 100
    // gives top 100, height 200. Sizes round to nearest: 40.7 becomes 41.
    SDL_Rect rect{static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
                  static_cast<int>(std::abs(b.x - a.x) + 0.5f),
                  static_cast<int>(std::abs(b.y - a.y) + 0.5f)};
    // Each entry is already cut to the one below it, so a nested clip cannot widen its parent, and
    // popping restores the parent as it was. {50, 50, 100, 100} inside {0, 0, 100, 100} becomes
    // {50, 50, 50, 50}.
    if (!clips_.empty()) {
        SDL_Rect intersection;
        if (!SDL_IntersectRect(&rect, &clips_.back(), &intersection))
            intersection = {0, 0, 0, 0};
        rect = intersection;
    }
    clips_.push_back(rect);
    applyClip();
}

void SdlRenderer::popClip() {
    // Triangles gathered inside the clip must be submitted before it is lifted.
    flush();
    if (!clips_.empty())
        clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else if (clips_.back().w <= 0 || clips_.back().h <= 0) {
        // SDL treats an empty rectangle as "no clip"; a one-pixel rectangle off the
        // output hides everything instead.
        SDL_Rect nothing{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &nothing);
    } else {
        SDL_RenderSetClipRect(renderer_, &clips_.back());
    }
}

bool SdlRenderer::savePng(const std::string& path) {
    // Gathered triangles are not in the frame until submitted, and would be absent from the
    // picture.
    flush();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The format savePngFile writes from directly, so it makes no converted copy.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface)
        return false;
    bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                     surface->pitch) == 0;
    if (!read)
        logWarning("Renderer: cannot read the frame for '%s': %s", path.c_str(), SDL_GetError());
    // A failed read skips the save, so no file is created from an unfilled surface.
    bool ok = read && savePngFile(surface, path);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace reef
