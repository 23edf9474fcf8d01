// The desktop's sound: SDL_mixer, with the music on its music stream and the
// effects on mixing channels.
#pragma once

#include <memory>
#include <string>

#include "reef/audio/AudioBackend.h"

namespace reef {

/// A backend on the default audio device, or null with `failure` set when no device opens.
std::unique_ptr<AudioBackend> openSdlAudioBackend(std::string& failure);

}  // namespace reef
