// From a recipe to normalised samples.
#pragma once

#include "Pcm.h"
#include "Recipe.h"

namespace sfxgen {

/// Seconds an effect lasts: its `length` when given, else until its last layer falls silent.
double effectDuration(const Effect& effect);

/// Renders an effect to mono samples, effectDuration() long, peaking at its `peakDb`.
/// Throws SoundError when it would ring longer than a minute or renders only silence.
Pcm renderEffect(const Effect& effect);

/// Frames from the song's start to the start of `step`.
size_t stepFrame(const Song& song, int step);

/// Renders a song to stereo samples exactly one loop (`steps`) long, peaking at its `peakDb`.
/// What rings past the loop's end (releases, echoes) is wrapped onto its start, so the last
/// sample runs into the first as it does inside the loop. Throws SoundError for silence.
Pcm renderSong(const Song& song);

/// Renders either kind of recipe.
Pcm renderRecipe(const Recipe& recipe);

}  // namespace sfxgen
