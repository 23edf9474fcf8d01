// From an expanded sound source to the recipe the renderer plays.
#pragma once

#include "ExpandedSource.h"
#include "Recipe.h"

namespace sfxgen {

/// Reads an effect (a source with "layers") or a song (a source with "tracks"), checking every
/// key, type and range. Throws SoundError naming the file, the place and the problem.
Recipe readRecipe(const ExpandedSource& source);

}  // namespace sfxgen
