// Draws the node tree with an SDL renderer: a window's, or a software one on a
// surface. Triangles are gathered per texture and blend mode and submitted with
// SDL_RenderGeometry. Positions arrive in design points and are mapped to
// pixels with the director's show-all viewport.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "reef/base/RefPtr.h"
#include "reef/render/Renderer.h"
#include "reef/render/SoftwareRenderer.h"
#include "reef/render/Texture2D.h"

namespace reef {

class SdlRenderer : public Renderer {
public:
    /// Does not take ownership of `renderer`.
    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, BlendMode blend) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;

    /// Clears the frame (letterbox bars included) to black.
    void beginFrame();
    /// Submits what is still gathered; call before present or reading pixels.
    void flush();
    bool savePng(const std::string& path);

    size_t drawCallsLastFrame() const { return drawCallsLastFrame_; }

private:
    SDL_Texture* upload(Texture2D* texture);
    static void forgetTexture(void* self, Texture2D* texture);
    void applyClip();
    SDL_FPoint toPixels(const Point& world) const;

    SDL_Renderer* renderer_;
    std::unordered_map<Texture2D*, SDL_Texture*> uploads_;
    RefPtr<Texture2D> whiteTexture_;
    Texture2D* batchTexture_ = nullptr;
    BlendMode batchBlend_ = BlendMode::Alpha;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> clips_;
    PixelViewport viewport_;
    float frameHeight_ = 0;
    size_t drawCalls_ = 0;
    size_t drawCallsLastFrame_ = 0;
};

}  // namespace reef
