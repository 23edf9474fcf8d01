// Whether opening the sound device is worth trying. Without a sound server or
// a sound card, SDL's probe of ALSA prints a screenful of "cannot find card"
// lines; the host asks first and says once that it plays silently instead.
#pragma once

namespace AudioProbe {

/// True when a sound server answers in the runtime folder, a sound card is present, or the
/// user chose SDL's audio driver by name.
bool deviceLikely();

}  // namespace AudioProbe
