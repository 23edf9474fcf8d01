#include "Ui/Toolkit/PanelFrames.h"

#include "reef/render/SpriteFrameCache.h"

namespace {

struct AtlasProbe {
    const char* atlas;
    const char* frame;  // a frame of the atlas: present once the atlas is loaded
};

constexpr AtlasProbe kPanelAtlases[] = {
    {"numbers.atlas", "no0_f_fish_ui.PNG"},
    {"BathSprite.atlas", "none.png"},
    {"ui_panels.atlas", "f_new_renwu1.PNG"},
};

}  // namespace

void loadPanelFrames() {
    reef::SpriteFrameCache* cache = reef::SpriteFrameCache::getInstance();
    for (const AtlasProbe& probe : kPanelAtlases) {
        if (!cache->hasSpriteFrame(probe.frame))
            cache->addSpriteFramesWithFile(probe.atlas);
    }
}
