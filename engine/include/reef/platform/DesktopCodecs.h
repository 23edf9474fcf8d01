// The desktop's picture decoder and font rasterizer (SDL_image and SDL_ttf).
// They need no display: the window and the headless platforms install them
// when they open, and a host or a test that runs without a platform installs
// them itself before loading pictures or drawing labels.
#pragma once

namespace reef {

/// Installs the desktop decoder and rasterizer; installing them again is harmless.
void installDesktopCodecs();

}  // namespace reef
