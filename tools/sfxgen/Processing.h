// Filters and echo, applied to a layer, a track or a whole sound.
#pragma once

#include <vector>

#include "Recipe.h"

namespace sfxgen {

/// Seconds the echo keeps sounding after its input stops, until it has fallen by 60 dB.
double echoTail(const Echo& echo);

/// Filters (low-pass, then high-pass) and echoes `samples` in place. The echo writes past the
/// input's end: the caller leaves echoTail() seconds of room there. Cutoff glides start at the
/// first sample.
void applyProcessing(const Processing& processing, std::vector<float>& samples);

}  // namespace sfxgen
