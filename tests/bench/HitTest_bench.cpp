// Hit tests of a battle frame: 500 bullets against 200 swimming fish, each
// bullet's point converted into each fish's space. The fish move every frame;
// the cached world transforms are against walking and inverting the parent
// chain for every conversion.
#include <benchmark/benchmark.h>

#include <vector>

#include "reef/base/AutoreleasePool.h"
#include "reef/scene/Node.h"

namespace {

constexpr int kFish = 200;
constexpr int kBullets = 500;

/// A stage like the battle's: scene, game layer, fish layer, fish (each with a body part).
struct Stage {
    Stage() {
        root = reef::Node::create();
        root->retain();
        auto* game = reef::Node::create();
        game->setPosition(0, 40);
        root->addChild(game);
        auto* fishLayer = reef::Node::create();
        fishLayer->setScale(0.9f);
        game->addChild(fishLayer);
        for (int i = 0; i < kFish; ++i) {
            auto* fish = reef::Node::create();
            fish->setContentSize({60, 30});
            fish->setAnchorPoint({0.5f, 0.5f});
            fishLayer->addChild(fish);
            auto* body = reef::Node::create();
            body->setContentSize({50, 20});
            fish->addChild(body);
            bodies.push_back(body);
        }
        for (int i = 0; i < kBullets; ++i)
            bullets.push_back({static_cast<float>(i * 2 % 1024), static_cast<float>(i * 7 % 768)});
    }
    ~Stage() { root->release(); }

    /// Every fish swims a little, as it does each frame.
    void swim(int frame) {
        for (size_t i = 0; i < bodies.size(); ++i) {
            reef::Node* fish = bodies[i]->getParent();
            fish->setPosition(static_cast<float>((i * 37 + frame) % 1024),
                              static_cast<float>((i * 53 + frame) % 768));
            fish->setRotation(static_cast<float>((i * 11 + frame) % 360));
        }
    }

    reef::Node* root;
    std::vector<reef::Node*> bodies;
    std::vector<reef::Point> bullets;
};

/// The world-to-node transform from scratch: the whole chain, then its inverse.
reef::Point freshToNodeSpace(const reef::Node* node, const reef::Point& world) {
    reef::AffineTransform t = node->nodeToParentTransform();
    for (const reef::Node* p = node->getParent(); p; p = p->getParent())
        t = p->nodeToParentTransform() * t;
    return t.inverted().apply(world);
}

template <typename Convert>
void runHitTests(benchmark::State& state, Convert convert) {
    reef::AutoreleasePool pool;
    Stage stage;
    int frame = 0;
    int hits = 0;
    for (auto _ : state) {
        stage.swim(++frame);
        for (const reef::Point& bullet : stage.bullets) {
            for (const reef::Node* body : stage.bodies) {
                reef::Point local = convert(body, bullet);
                hits += reef::Rect{reef::Point{}, body->getContentSize()}.containsPoint(local);
            }
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kFish * kBullets);
}

void HitTestFrameCached(benchmark::State& state) {
    runHitTests(state, [](const reef::Node* body, const reef::Point& world) {
        return body->convertToNodeSpace(world);
    });
}
BENCHMARK(HitTestFrameCached)->Unit(benchmark::kMillisecond);

void HitTestFrameWalkingTheChain(benchmark::State& state) {
    runHitTests(state, freshToNodeSpace);
}
BENCHMARK(HitTestFrameWalkingTheChain)->Unit(benchmark::kMillisecond);

}  // namespace
