// Sprites of the number widgets, made from frames already in the sprite-frame
// cache. A frame that is missing is logged by the cache and leaves the sprite
// empty, so a missing picture shows nothing instead of breaking the widget.
#pragma once

#include <string>

#include "reef/scene/Sprite.h"

/// The frame every number widget stands on: an empty picture.
inline constexpr const char* kEmptyFrameName = "none.png";

/// A sprite showing the cached frame `frameName` (empty when it is missing), autoreleased.
reef::Sprite* createFrameSprite(const std::string& frameName);
/// Makes `sprite` show the cached frame `frameName`; a missing frame leaves it as it was.
void showFrame(reef::Sprite& sprite, const std::string& frameName);
