#include "reef/platform/DesktopAudio.h"

#include <string>

#include "platform/sdl/MixerLibrary.h"

namespace reef {

void preloadDesktopAudio() {
    std::string failure;
    MixerLibrary::load(failure);  // a failure is reported when the sound opens
}

}  // namespace reef
