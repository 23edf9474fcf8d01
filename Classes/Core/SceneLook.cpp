#include "SceneLook.h"

#include "reef/ccb/NodeLoaderLibrary.h"
#include "reef/ccb/SceneReader.h"

SceneLook SceneLook::read(const char* fileName) {
    auto reader = reef::RefPtr<reef::SceneReader>::adopt(
        new reef::SceneReader(reef::NodeLoaderLibrary::getInstance()));
    SceneLook look;
    look.root.reset(reader->readNodeGraphFromFile(fileName));
    if (look.root)
        look.timeline.reset(reader->getTimelinePlayer());
    return look;
}
