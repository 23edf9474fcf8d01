// Helpers shared by the nodes that draw parts of a sprite's quad.
#pragma once

#include <array>

#include "reef/base/Color.h"
#include "reef/render/Renderer.h"

namespace reef {

/// The vertex colour of a node's colour at a drawn opacity of 0..1.
inline Color4B vertexColor(const Color3B& color, float opacity) {
    return {color.r, color.g, color.b, static_cast<uint8_t>(opacity * 255 + 0.5f)};
}

/// The point of a quad (corners bottom left, bottom right, top left, top right) at unit
/// coordinates (s, t): position and texture coordinates both interpolated.
inline Vertex pointInQuad(const std::array<Vertex, 4>& quad, float s, float t) {
    auto mix = [](float a, float b, float k) { return a + (b - a) * k; };
    auto along = [&](const Vertex& a, const Vertex& b, float k) {
        return Vertex{{mix(a.position.x, b.position.x, k), mix(a.position.y, b.position.y, k)},
                      mix(a.u, b.u, k),
                      mix(a.v, b.v, k),
                      a.color};
    };
    return along(along(quad[0], quad[1], s), along(quad[2], quad[3], s), t);
}

}  // namespace reef
