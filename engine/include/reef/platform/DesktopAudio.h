// The desktop's sound library (SDL_mixer) is loaded when the sound first opens rather than
// with the program (AudioEngine::createDefaultBackend). The library loader serves one thread
// at a time, so a host that opens its sound on one thread while another loads a large library
// (a window's GL driver) loads the sound library first, here.
#pragma once

namespace reef {

/// Loads the sound library now; harmless when it is loaded, and a library that cannot be
/// loaded is reported when the sound opens.
void preloadDesktopAudio();

}  // namespace reef
