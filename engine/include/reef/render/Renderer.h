// What a node draws with. The renderer walks the tree through Node::visit and
// each node submits textured triangles in world (design-point) coordinates.
#pragma once

#include <cstddef>
#include <cstdint>

#include "reef/base/Color.h"
#include "reef/base/Geometry.h"

namespace reef {

class Texture2D;

/// One corner of a triangle: position in world points, texture coordinates in 0..1, colour.
struct Vertex {
    Point position;
    float u = 0;
    float v = 0;
    Color4B color;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    /// Triangles: every three indices make one. A null texture draws flat colour.
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, size_t vertexCount,
                               const uint16_t* indices, size_t indexCount, BlendMode blend) = 0;
    /// Restricts drawing to `worldRect` (intersected with the current clip) until the pop.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;

    /// Helper: one quad with corners in the order bottom-left, bottom-right, top-left, top-right.
    void drawQuad(Texture2D* texture, const Vertex corners[4], BlendMode blend);
};

}  // namespace reef
