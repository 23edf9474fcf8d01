// A renderer that keeps every triangle call it is given, for tests that check
// what a node draws: positions, texture coordinates, colours and blending.
#pragma once

#include <cstdint>
#include <vector>

#include "reef/render/Renderer.h"

namespace testing_support {

class RecordingRenderer : public reef::Renderer {
public:
    struct Call {
        reef::Texture2D* texture = nullptr;
        std::vector<reef::Vertex> vertices;
        std::vector<uint16_t> indices;
        reef::BlendMode blend = reef::BlendMode::Alpha;
    };

    void drawTriangles(reef::Texture2D* texture, const reef::Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, reef::BlendMode blend) override {
        calls.push_back(
            {texture, {vertices, vertices + vertexCount}, {indices, indices + indexCount}, blend});
    }
    void pushClip(const reef::Rect& worldRect) override { clips.push_back(worldRect); }
    void popClip() override { clips.pop_back(); }

    std::vector<Call> calls;
    std::vector<reef::Rect> clips;
};

}  // namespace testing_support
