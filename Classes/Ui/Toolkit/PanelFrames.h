// The sprite frames the front-end screens look up by name in code (digits of
// every number, the empty frame numbers stand on, mission card and check-in
// day pictures), as opposed to the frames their scene files name with their
// atlas. Each screen asks for them before it reads its file; loading is done
// once per run of the frame cache.
#pragma once

/// Loads "numbers.atlas", "BathSprite.atlas" and "ui_panels.atlas" unless their frames are
/// already in the sprite-frame cache.
void loadPanelFrames();
