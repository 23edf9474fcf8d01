/*
 * Finds sprite frames and textures through the shared caches. A frame name is first put through
 * the reader's frame filter, and the original name is the fallback when the filtered one is not
 * cached.
 */
#include "SceneResources.h"

#include "reef/base/Log.h"
#include "reef/ccb/SceneReader.h"
#include "reef/render/SpriteFrame.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/render/TextureCache.h"

namespace reef {

SpriteFrame* findSceneSpriteFrame(const std::string& sheet, const std::string& frameName) {
    if (frameName.empty())
        return nullptr;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    if (sheet.empty()) {
        // A picture file is not a frame: ask without the missing-frame log line.
        std::string wanted = SceneReader::filterFrame(frameName);
        // If a filter turns "title.png" into "title_de.png", the second is used only when it is
        // cached. An unchanged name skips this step.
        if (wanted != frameName && cache->hasSpriteFrame(wanted))
            return cache->spriteFrameByName(wanted);
        if (cache->hasSpriteFrame(frameName))
            return cache->spriteFrameByName(frameName);
        Texture2D* texture = findSceneTexture(frameName);
        if (!texture)
            return nullptr;
        // The frame starts at the origin and spans the texture's content size, so it shows the
        // whole picture.
        return SpriteFrame::create(texture, Rect({}, texture->getContentSize()));
    }
    // Must come before the lookups below, which search only the cache.
    cache->addSpriteFramesWithFile(sheet);
    std::string wanted = SceneReader::filterFrame(frameName);
    if (wanted != frameName && cache->hasSpriteFrame(wanted))
        return cache->spriteFrameByName(wanted);
    SpriteFrame* frame = cache->spriteFrameByName(frameName);
    if (!frame)
        log("scene file: no sprite frame '%s' in '%s'", frameName.c_str(), sheet.c_str());
    return frame;
}

Texture2D* findSceneTexture(const std::string& fileName) {
    if (fileName.empty())
        return nullptr;
    return TextureCache::getInstance()->addImage(fileName);
}

}  // namespace reef
