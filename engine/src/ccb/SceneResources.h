// Looks up the pictures a scene file names, for the reader and the timeline
// player alike. A missing picture is logged and gives null.
#pragma once

#include <string>

namespace reef {

class SpriteFrame;
class Texture2D;

/// The frame `frameName` of the atlas index `sheet` (read on first use). With no sheet:
/// a frame of that name from an atlas already read, else the whole picture file.
SpriteFrame* findSceneSpriteFrame(const std::string& sheet, const std::string& frameName);
/// The picture file `fileName` through the texture cache.
Texture2D* findSceneTexture(const std::string& fileName);

}  // namespace reef
