// The frame cost of a busy scene: 5,000 sprites, each running its own action.
#include <benchmark/benchmark.h>

#include "TestSupport.h"
#include "reef/action/Actions.h"
#include "reef/base/AutoreleasePool.h"
#include "reef/core/Director.h"
#include "reef/render/NullRenderer.h"
#include "reef/render/Texture2D.h"
#include "reef/scene/Scene.h"
#include "reef/scene/Sprite.h"

namespace {

// The reset clears whatever an earlier benchmark left in the shared director, so both benchmarks
// start from the same tree.
reef::Scene* buildScene(int count) {
    auto* director = reef::Director::getInstance();
    director->reset();
    auto* scene = reef::Scene::create();
    auto* texture =
        reef::Texture2D::createWithPixels(32, 32, std::vector<uint32_t>(32 * 32, 0x80ffffffu));
    for (int i = 0; i < count; ++i) {
        auto* sprite = reef::Sprite::createWithTexture(texture);
        // The two remainders spread the sprites: sprite 1500 starts at (500, 100).
        sprite->setPosition(static_cast<float>(i % 1000), static_cast<float>(i % 700));
        auto* move = reef::MoveBy::create(1.0f, {20, 10});
        // Each sprite moves by (20, 10) and back again, so the load stays alike however many
        // frames are timed.
        sprite->runAction(
            reef::RepeatForever::create(reef::Sequence::create(move, move->reverse())));
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    // One frame runs here, so the work of the first frame stays out of the timed loop.
    director->mainLoop(1.0f / 60);
    return scene;
}

void FrameOf5000SpritesWithActions(benchmark::State& state) {
    buildScene(5000);
    reef::NullRenderer renderer;
    auto* director = reef::Director::getInstance();
    director->setRenderer(&renderer);
    for (auto _ : state)
        director->mainLoop(1.0f / 60);
    // The renderer is a local of this function, so the director must let go of it before it is
    // destroyed.
    director->setRenderer(nullptr);
    state.SetItemsProcessed(state.iterations() * 5000);
    director->reset();
}
BENCHMARK(FrameOf5000SpritesWithActions)->Unit(benchmark::kMillisecond);

// Sets no renderer, so the gap to the benchmark above is the cost of handing the sprites to one.
void FrameOf5000SpritesWithActionsNoDraw(benchmark::State& state) {
    buildScene(5000);
    auto* director = reef::Director::getInstance();
    for (auto _ : state)
        director->mainLoop(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * 5000);
    director->reset();
}
BENCHMARK(FrameOf5000SpritesWithActionsNoDraw)->Unit(benchmark::kMillisecond);

}  // namespace
