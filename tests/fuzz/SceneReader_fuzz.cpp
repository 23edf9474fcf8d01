// Feeds arbitrary bytes to the scene reader as a scene file. A file that passes
// the reader's checks is also put on stage and each of its sequences played a
// little, so the timeline player meets whatever a valid file can hold.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "reef/base/AutoreleasePool.h"
#include "reef/base/Log.h"
#include "reef/base/RefPtr.h"
#include "reef/ccb/NodeLoaderLibrary.h"
#include "reef/ccb/SceneReader.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/core/Director.h"
#include "reef/scene/Scene.h"

namespace {

void playEverySequence(reef::Node* root, reef::TimelinePlayer* player) {
    reef::Director* director = reef::Director::getInstance();
    reef::Scene* scene = reef::Scene::create();
    scene->addChild(root);
    director->runWithScene(scene);
    for (size_t id = 0; id < player->getSequences().size() && id < 4; ++id) {
        player->runSequence(static_cast<int>(id), id % 2 ? 0.25f : 0);
        for (int frame = 0; frame < 4; ++frame)
            director->mainLoop(0.3f);
    }
    director->reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (reef::setLogSink([](const std::string&) {}), true);
    (void)quiet;
    {
        reef::AutoreleasePool pool;
        auto reader = reef::RefPtr<reef::SceneReader>::adopt(
            new reef::SceneReader(reef::NodeLoaderLibrary::getInstance()));
        reef::Node* root =
            reader->readNodeGraphFromData(std::span(data, size), nullptr, {1024, 768}, "fuzz");
        if (root)
            playEverySequence(root, reader->getTimelinePlayer());
    }
    reef::AutoreleasePool::current()->clear();
    return 0;
}
