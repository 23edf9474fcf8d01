#include "reef/render/Renderer.h"

namespace reef {

void Renderer::drawQuad(Texture2D* texture, const Vertex corners[4], BlendMode blend) {
    static constexpr uint16_t kIndices[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, corners, 4, kIndices, 6, blend);
}

}  // namespace reef
