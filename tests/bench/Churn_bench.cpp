// What a busy battle does every second: add many sprites, each with an action
// and a timer, run one frame, remove them all. The cost per sprite should not
// grow with how many others are on stage.
#include <benchmark/benchmark.h>

#include <vector>

#include "Instructions.h"
#include "reef/action/RepeatForever.h"
#include "reef/action/RotateBy.h"
#include "reef/core/Director.h"
#include "reef/render/Texture2D.h"
#include "reef/scene/Scene.h"
#include "reef/scene/Sprite.h"

namespace {

void AddFrameRemoveSprites(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    auto* director = reef::Director::getInstance();
    director->reset();
    auto* scene = reef::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    auto* texture =
        reef::Texture2D::createWithPixels(8, 8, std::vector<uint32_t>(8 * 8, 0xffffffffu));
    texture->retain();
    std::vector<reef::Sprite*> sprites(static_cast<size_t>(count));
    for (auto _ : state) {
        bench::CountedSection counted;
        for (auto& sprite : sprites) {
            sprite = reef::Sprite::createWithTexture(texture);
            sprite->runAction(reef::RepeatForever::create(reef::RotateBy::create(1, 360)));
            sprite->schedule(
                [sprite](float dt) { sprite->setPositionX(sprite->getPositionX() + dt); }, "drift");
            scene->addChild(sprite);
        }
        director->mainLoop(1.0f / 60);
        for (auto* sprite : sprites)
            sprite->removeFromParent();
        director->mainLoop(1.0f / 60);  // the pool lets the sprites go
    }
    state.SetItemsProcessed(state.iterations() * count);
    texture->release();
    director->reset();
}
BENCHMARK(AddFrameRemoveSprites)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::fixedIterationsFromEnvironment);

}  // namespace
