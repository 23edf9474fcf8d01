// Playing one layer once: the building block of effects and of every note of a song.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Recipe.h"

namespace sfxgen {

/// How a layer is played: the note it follows, how long its gate stays open, how loud, and
/// which noise it draws.
struct Sounding {
    double frequency = 0;  ///< the note; layers with a fixed frequency ignore it
    double gate = 0;
    double gain = 1;
    std::uint32_t seed = 1;
};

/// The gate of a layer played as an effect: attack, decay and hold.
double effectGate(const Layer& layer);

/// The envelope's level `seconds` after the sounding began, with the gate closing at `gate`.
double envelopeLevel(const Envelope& envelope, double seconds, double gate);

/// Seconds from the layer's onset (its `start` included) until it and its echo fall silent.
double layerDuration(const Layer& layer, double gate);

/// Adds the layer, with its repeats and its own processing, into `out` from frame `offset`
/// (plus the layer's start), growing `out` when the sound rings past its end.
void renderLayer(const Layer& layer, const Sounding& sounding, size_t offset,
                 std::vector<float>& out);

}  // namespace sfxgen
