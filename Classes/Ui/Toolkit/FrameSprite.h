// The pictures of the number widgets: sprites made from frames already in the
// sprite-frame cache, and their shared opacity. A frame that is missing is
// logged by the cache and leaves the sprite empty, so a missing picture shows
// nothing instead of breaking the widget.
#pragma once

#include <cstdint>
#include <string>

#include "reef/scene/Sprite.h"

/// The frame every number widget stands on: an empty picture.
inline constexpr const char* kEmptyFrameName = "none.png";

/// A sprite showing the cached frame `frameName` (empty when it is missing), autoreleased.
reef::Sprite* createFrameSprite(const std::string& frameName);
/// Makes `sprite` show the cached frame `frameName`; a missing frame leaves it as it was.
void showFrame(reef::Sprite& sprite, const std::string& frameName);
/// Gives every child of `widget` the opacity: a widget's pictures are its children, so a
/// fade of the widget reaches them all.
void setChildrenOpacity(reef::Node& widget, uint8_t opacity);
