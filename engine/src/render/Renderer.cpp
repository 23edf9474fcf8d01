#include "reef/render/Renderer.h"

#include <cmath>

namespace reef {

namespace {

/// Whether an upright quad on screen shows its texture turned by a quarter: along its
/// horizontal bottom edge the texture's v changes, or along a vertical one its u does.
bool showsTextureTurned(const Vertex corners[4]) {
    const Vertex& a = corners[0];
    const Vertex& b = corners[1];
    float across = std::fabs(b.position.x - a.position.x);
    float up = std::fabs(b.position.y - a.position.y);
    constexpr float kSlant = 1e-3f;  // well below a pixel over any edge the game draws
    if (up <= across * kSlant)
        return a.v != b.v;
    if (across <= up * kSlant)
        return a.u != b.u;
    return false;
}

uint8_t average(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    return static_cast<uint8_t>((a + b + c + d + 2) / 4);
}

}  // namespace

void Renderer::drawQuad(Texture2D* texture, const Vertex corners[4], BlendMode blend) {
    // SDL's software renderer draws two triangles that make an upright rectangle as a
    // rectangle copy, which can mirror the texture but not turn it. A quad that shows its
    // texture turned (a rotated atlas frame, a node turned by 90°) goes as four triangles
    // around its centre instead, which no rectangle test matches.
    if (!showsTextureTurned(corners)) {
        static constexpr uint16_t kTwoTriangles[6] = {0, 1, 2, 2, 1, 3};
        drawTriangles(texture, corners, 4, kTwoTriangles, 6, blend);
        return;
    }
    const Vertex& a = corners[0];
    const Vertex& d = corners[3];
    Color4B mixed{average(a.color.r, corners[1].color.r, corners[2].color.r, d.color.r),
                  average(a.color.g, corners[1].color.g, corners[2].color.g, d.color.g),
                  average(a.color.b, corners[1].color.b, corners[2].color.b, d.color.b),
                  average(a.color.a, corners[1].color.a, corners[2].color.a, d.color.a)};
    Vertex fan[5] = {
        a, corners[1], corners[2], d,
        Vertex{(a.position + d.position) / 2, (a.u + d.u) / 2, (a.v + d.v) / 2, mixed}};
    static constexpr uint16_t kFourTriangles[12] = {4, 0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0};
    drawTriangles(texture, fan, 5, kFourTriangles, 12, blend);
}

}  // namespace reef
