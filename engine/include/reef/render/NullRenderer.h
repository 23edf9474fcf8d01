// A renderer that draws nothing but counts what it was given: the headless
// platform's renderer, and the tests'.
#pragma once

#include "reef/render/Renderer.h"

namespace reef {

class NullRenderer : public Renderer {
public:
    void drawTriangles(Texture2D*, const Vertex*, size_t, const uint16_t*, size_t indexCount,
                       BlendMode) override {
        triangles_ += indexCount / 3;
    }
    void pushClip(const Rect&) override { ++clipDepth_; }
    void popClip() override { --clipDepth_; }
    size_t trianglesDrawn() const { return triangles_; }

private:
    size_t triangles_ = 0;
    int clipDepth_ = 0;
};

}  // namespace reef
