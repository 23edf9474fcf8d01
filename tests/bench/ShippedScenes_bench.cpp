// Reading every scene file the game ships (the compiled files under the build's
// assets/ios) with the engine's reader: each file is checked and decoded, and the
// node trees and timelines of engine classes are built. A file whose root is one of
// the game's own screen classes stops at that root (the game's loaders need its
// tables and profile): "read" counts the files built whole. The sprite atlases are
// loaded once before timing, as the game does at its start.
//   fishing_bench --benchmark_filter=ShippedScenes --benchmark_repetitions=10
//                 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "App/Startup/GameApp.h"
#include "reef/base/AutoreleasePool.h"
#include "reef/base/Log.h"
#include "reef/base/RefPtr.h"
#include "reef/ccb/NodeLoaderLibrary.h"
#include "reef/ccb/SceneReader.h"
#include "reef/io/FileUtils.h"
#include "reef/platform/DesktopCodecs.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/scene/Node.h"

namespace {

namespace fs = std::filesystem;

struct SceneFile {
    std::string name;
    std::vector<uint8_t> bytes;
};

const std::vector<SceneFile>& shippedScenes() {
    static const std::vector<SceneFile> scenes = [] {
        reef::installDesktopCodecs();
        reef::FileUtils* files = reef::FileUtils::getInstance();
        files->setDefaultResourceRoot(FISHING_BINARY_DIR "/assets");
        for (int i = 0; i < GameApp::kSearchPathCount; ++i)
            files->addSearchPath(GameApp::kSearchPaths[i]);
        std::vector<SceneFile> found;
        for (const auto& entry :
             fs::recursive_directory_iterator(FISHING_BINARY_DIR "/assets/ios")) {
            if (entry.path().extension() == ".atlas")
                reef::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
                    entry.path().filename().string());
            if (entry.path().extension() != ".ccbi")
                continue;
            std::ifstream file(entry.path(), std::ios::binary);
            found.push_back(
                {entry.path().filename().string(), {std::istreambuf_iterator<char>(file), {}}});
        }
        return found;
    }();
    return scenes;
}

void ShippedScenes(benchmark::State& state) {
    const std::vector<SceneFile>& scenes = shippedScenes();
    reef::NodeLoaderLibrary* library = reef::NodeLoaderLibrary::getInstance();
    size_t bytes = 0;
    for (const SceneFile& scene : scenes)
        bytes += scene.bytes.size();
    int read = 0;
    for (auto _ : state) {
        reef::AutoreleasePool pool;
        std::vector<reef::RefPtr<reef::Node>> roots;
        read = 0;
        for (const SceneFile& scene : scenes) {
            auto reader = reef::RefPtr<reef::SceneReader>::adopt(new reef::SceneReader(library));
            reef::Node* root =
                reader->readNodeGraphFromData(scene.bytes, nullptr, {1024, 576}, scene.name);
            if (root) {
                roots.push_back(reef::RefPtr<reef::Node>::retain(root));
                ++read;
            }
        }
        state.PauseTiming();
        for (auto& root : roots)
            root->cleanup();
        roots.clear();
        pool.clear();
        state.ResumeTiming();
    }
    state.counters["files"] = static_cast<double>(scenes.size());
    state.counters["read"] = read;
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ShippedScenes)->Unit(benchmark::kMillisecond);

}  // namespace
