/*
 * Converts the director's viewport from frame units to output pixels.
 */
#include "platform/sdl/FrameViewport.h"

#include "reef/core/Director.h"

namespace reef {

PixelViewport frameViewport(int outputWidth) {
    Director* director = Director::getInstance();
    const Rect viewport = director->getViewportRect();
    const Point scale = director->getViewportScale();
    const Size frame = director->getFrameSize();
    // One density, taken from the width, serves both axes: 1600 pixels over a frame 800 wide give
    // 2. A frame without width falls back to 1.
    const float density = frame.width > 0 ? outputWidth / frame.width : 1.0f;
    return {viewport.origin.x * density, viewport.origin.y * density, scale.x * density,
            scale.y * density};
}

}  // namespace reef
