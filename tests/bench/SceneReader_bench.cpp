// Reading a 1,000-node scene from its binary file against parsing the same
// scene from its text source. The binary side checks the file, builds the whole
// node tree and timeline and starts the auto-played sequence (tearing it down
// is not timed); the text side only parses. Compare the medians of one run:
//   fishing_bench --benchmark_filter=Scene --benchmark_repetitions=10
//                 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "SceneCompiler.h"
#include "reef/base/AutoreleasePool.h"
#include "reef/base/RefPtr.h"
#include "reef/ccb/NodeLoaderLibrary.h"
#include "reef/ccb/SceneReader.h"
#include "reef/scene/Node.h"

namespace {

using Json = nlohmann::json;

Json property(const char* name, const char* type, Json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

// A screen-like node: the properties an editor saves for a sprite-sized node.
Json sceneNode(int index) {
    Json node = {{"class", index % 10 == 0 ? "Layer" : "Node"}};
    node["properties"] = {
        property("position", "position", {index % 97 * 1.5, index % 89 * 2.25, "percent"}),
        property("contentSize", "size", {64, 48.5, "absolute"}),
        property("anchorPoint", "point", {0.5, 0.5}),
        property("scale", "scale", {1.25, 0.75, "absolute"}),
        property("rotation", "degrees", index % 360),
        property("tag", "integer", index),
        property("visible", "check", index % 7 != 0),
        property("opacity", "byte", 200),
        property("color", "color3", {index % 256, 128, 64}),
    };
    if (index % 5 == 0) {
        node["animations"] = {{{"sequence", "Idle"},
                               {"property", "rotation"},
                               {"type", "degrees"},
                               {"keyframes",
                                {{{"time", 0}, {"value", 0}, {"easing", "sineInOut"}},
                                 {{"time", 2}, {"value", 360}, {"easing", "linear"}}}}}};
    }
    return node;
}

// 1,000 nodes: a root layer, 99 groups of ten children each, and the groups themselves.
Json thousandNodeScene() {
    Json root = {{"class", "Layer"}, {"children", Json::array()}};
    int index = 1;
    for (int group = 0; group < 111 && index < 1000; ++group) {
        Json parent = sceneNode(index++);
        parent["children"] = Json::array();
        for (int child = 0; child < 8 && index < 1000; ++child) {
            parent["children"].push_back(sceneNode(index++));
        }
        root["children"].push_back(std::move(parent));
    }
    return {{"reef-scene", 1},
            {"sequences", {{{"name", "Idle"}, {"duration", 2}, {"autoPlay", true}}}},
            {"root", std::move(root)}};
}

const Json& sceneSource() {
    static const Json source = thousandNodeScene();
    return source;
}

void SceneFromBinary(benchmark::State& state) {
    std::vector<uint8_t> file = scenec::SceneCompiler().compile(sceneSource());
    reef::NodeLoaderLibrary* library = reef::NodeLoaderLibrary::getInstance();
    for (auto _ : state) {
        reef::AutoreleasePool pool;
        auto reader = reef::RefPtr<reef::SceneReader>::adopt(new reef::SceneReader(library));
        reef::Node* root = reader->readNodeGraphFromData(file, nullptr, {1024, 768}, "bench");
        benchmark::DoNotOptimize(root);
        state.PauseTiming();
        // As a screen removed with clean-up: its auto-played tweens let go of the nodes.
        root->cleanup();
        pool.clear();
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(SceneFromBinary)->Unit(benchmark::kMicrosecond);

void SceneFromJsonText(benchmark::State& state) {
    std::string text = sceneSource().dump(2);
    for (auto _ : state) {
        Json parsed = Json::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(SceneFromJsonText)->Unit(benchmark::kMicrosecond);

}  // namespace
