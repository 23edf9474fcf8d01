// One frame of a busy battle: 200 fish swimming their paths and 500 bullets bouncing,
// with the timers, the actions and the hit-test pass (every fish against the fifth of
// the bullets whose turn it is), and the same battle scaled from 100/250 to 800/2,000.
// Reported as a share of the 16.7 ms frame budget. The game's random source is seeded
// the same for every run, so each repetition plays the same battle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "App/Services/GameRandom.h"
#include "Data/FishInfo.h"
#include "Data/GameData.h"
#include "Data/Table.h"
#include "DataFolder.h"
#include "Instructions.h"
#include "QuadFile.h"
#include "StandInBattle.h"
#include "TestSupport.h"
#include "reef/base/AutoreleasePool.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/io/FileUtils.h"
#include "reef/platform/DesktopCodecs.h"
#include "reef/platform/Platform.h"
#include "reef/render/NullRenderer.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/render/Texture2D.h"
#include "reef/scene/Scene.h"

namespace {

constexpr double kFrameBudget = 1.0 / 60;
constexpr int64_t kBattleSeed = 1;

/// Ten ordinary kinds of the shipped fish table; with `catchable` false they are never
/// caught, so every net only sparks on the fish it covers.
std::vector<std::unique_ptr<FishInfo>> loadKinds(const reef::Size& window, bool catchable) {
    const char* ids[] = {"xiaohuangyu", "xiaochouyu", "landiao", "hetun",  "denglongyu",
                         "shenxianyu",  "haigui",     "mogui",   "jianyu", "yinsha"};
    std::vector<std::unique_ptr<FishInfo>> kinds;
    for (const char* id : ids) {
        auto kind = std::make_unique<FishInfo>(FishInfo::read(id, window));
        if (!catchable) {
            kind->rate = 0;
            kind->armor = 1 << 30;
            kind->instantkill = -1;
        }
        kinds.push_back(std::move(kind));
    }
    return kinds;
}

class BusyBattle {
public:
    // A folder of its own per process: two benchmark runs at once must not share one.
    explicit BusyBattle(bool catchable)
        : folder("bench_battle_" + std::to_string(static_cast<long>(getpid()))) {
        reef::installDesktopCodecs();  // the pictures load, as on a device
        // Fish kinds, paths and catches draw from the game's random source: a fixed seed
        // makes every run the same battle.
        GameRandom::setClock([] { return TimeOfDay{0, kBattleSeed}; });
        GameRandom::getSharedGameRandom()->srandom();
        reef::Director::getInstance()->reset();
        useShippedBattleData();
        auto* director = reef::Director::getInstance();
        // The battle screen loads these with its own scene file.
        reef::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("battle_ui.atlas");
        reef::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("BathSprite.atlas");
        kinds = loadKinds(director->getWinSize(), catchable);
        GameData::getSharedGameData()->changeScore(1000000);
        scene = reef::Scene::create();
        battle = StandInBattle::create();
        scene->addChild(battle);
        for (auto& kind : kinds)
            battle->addPaths(kind.get());
        battle->schedule([this](float) { battle->checkBullet(); }, "checkBullet");
        director->runWithScene(scene);
        director->mainLoop(1.0f / 60);
    }

    ~BusyBattle() {
        reef::Director::getInstance()->reset();
        GameData::resetSharedGameData();
        Table::resetSharedTable();
        reef::FileUtils::getInstance()->reset();
        GameRandom::setClock(nullptr);
        folder.closeStores();
        std::error_code ignored;
        std::filesystem::remove_all(folder.path(), ignored);
    }

    /// Tops the battle up to its fish and bullets (fish leave when caught or at their path's
    /// end, bullets when their net closes).
    void fill(size_t fishCount, size_t bulletCount) {
        size_t next = battle->fishes.size();
        while (battle->fishes.size() < fishCount) {
            FishInfo* kind = kinds[next++ % kinds.size()].get();
            Fish* fish = Fish::createFish(battle, kind, true);
            battle->addChild(fish);
            fish->goFish();
            battle->fishes.pushBack(fish);
        }
        while (battle->bullets.size() < bulletCount) {
            const float x = static_cast<float>(100 + (next * 37) % 800);
            Bullet* bullet = Bullet::createWithBulletType(battle, battle->batch.get(), 1, {x, 40});
            bullet->shootTo({x + static_cast<float>((next * 53) % 400) - 200, 400}, 0);
            ++next;
        }
    }

    testing_support::DataFolder folder;
    std::vector<std::unique_ptr<FishInfo>> kinds;
    reef::Scene* scene = nullptr;
    StandInBattle* battle = nullptr;
};

/// Times `step` on a battle kept at `fishCount` fish and `bulletCount` bullets, as a share
/// of the frame budget; `untimedFrame` runs a whole frame after each step, so the battle
/// moves on.
template <typename Step>
void timeBusyBattle(benchmark::State& state, bool catchable, size_t fishCount, size_t bulletCount,
                    Step step, bool untimedFrame) {
    // The debug log goes nowhere, as on a device without a log reader.
    reef::LogSink previous = reef::setLogSink([](const std::string&) {});
    BusyBattle busy(catchable);
    reef::NullRenderer renderer;
    auto* director = reef::Director::getInstance();
    director->setRenderer(&renderer);
    // Let fish spread along their paths and bullets over the screen first.
    for (int frame = 0; frame < 120; ++frame) {
        busy.fill(fishCount, bulletCount);
        director->mainLoop(1.0f / 60);
    }
    double total = 0;
    for (auto _ : state) {
        busy.fill(fishCount, bulletCount);
        const auto start = std::chrono::steady_clock::now();
        {
            bench::CountedSection counted;
            step(busy);
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        total += spent.count();
        if (untimedFrame)
            director->mainLoop(1.0f / 60);
    }
    director->setRenderer(nullptr);
    reef::setLogSink(previous);
    state.counters["budget_%"] =
        100.0 * total / static_cast<double>(state.iterations()) / kFrameBudget;
}

void wholeFrame(BusyBattle&) {
    reef::Director::getInstance()->mainLoop(1.0f / 60);
}

/// The whole logic frame (timers with the hit-test pass, actions, the tree walk to a
/// renderer that records nothing) with the shipped kinds' armor and catch chances, at
/// several sizes of battle (fish, bullets): how the frame grows with the entities on stage.
void BattleLogicFrame(benchmark::State& state) {
    timeBusyBattle(state, true, static_cast<size_t>(state.range(0)),
                   static_cast<size_t>(state.range(1)), wholeFrame, false);
}
BENCHMARK(BattleLogicFrame)
    ->ArgNames({"fish", "bullets"})
    ->Args({100, 250})
    ->Args({200, 500})
    ->Args({400, 1000})
    ->Args({800, 2000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::fixedIterationsFromEnvironment);

/// Passes drawing on to the real renderer and counts the quads (two triangles each) drawn
/// and, roughly, the pixels they cover (what a software renderer pays for).
class CountingRenderer : public reef::Renderer {
public:
    CountingRenderer(reef::Renderer& target, const reef::Size& frame)
        : target_(target), frame_(frame) {}
    void drawTriangles(reef::Texture2D* texture, const reef::Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, reef::BlendMode blend) override {
        triangles += indexCount / 3;
        for (size_t i = 0; i + 2 < indexCount; i += 3) {
            pixels += onScreenArea(vertices[indices[i]].position, vertices[indices[i + 1]].position,
                                   vertices[indices[i + 2]].position);
        }
        target_.drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    }
    void pushClip(const reef::Rect& worldRect) override { target_.pushClip(worldRect); }
    void popClip() override { target_.popClip(); }

    size_t triangles = 0;
    double pixels = 0;

private:
    /// The triangle's area times the share of its bounding box inside the frame.
    double onScreenArea(const reef::Point& a, const reef::Point& b, const reef::Point& c) const {
        const double area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
        const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
        if (maxX <= minX || maxY <= minY)
            return 0;
        const double insideX = std::max(0.0f, std::min(maxX, frame_.width) - std::max(minX, 0.0f));
        const double insideY = std::max(0.0f, std::min(maxY, frame_.height) - std::max(minY, 0.0f));
        return area * insideX * insideY / ((maxX - minX) * (maxY - minY));
    }

    reef::Renderer& target_;
    reef::Size frame_;
};

/// Keeps the draws of the frames it is given for a quads file (tests/bench/QuadFile.h),
/// passing them on to the real renderer. Clips are passed on, not kept: the battle's
/// frame has none (`clips` counts them).
class RecordingRenderer : public reef::Renderer {
public:
    explicit RecordingRenderer(reef::Renderer& target) : target_(target) {}
    void drawTriangles(reef::Texture2D* texture, const reef::Vertex* vertices, size_t vertexCount,
                       const uint16_t* indices, size_t indexCount, reef::BlendMode blend) override {
        if (recording && !file.frames.empty()) {
            file.frames.back().push_back({textureNumber(texture),
                                          blend,
                                          {vertices, vertices + vertexCount},
                                          {indices, indices + indexCount}});
        }
        target_.drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    }
    void pushClip(const reef::Rect& worldRect) override {
        clips += recording;
        target_.pushClip(worldRect);
    }
    void popClip() override { target_.popClip(); }

    /// Keeps the frame about to be drawn, letting go of the oldest beyond `kept`.
    void startFrame(size_t kept) {
        if (!recording)
            return;
        if (file.frames.size() >= kept && !file.frames.empty())
            file.frames.erase(file.frames.begin());
        file.frames.emplace_back();
    }

    bool recording = false;
    size_t clips = 0;
    bench::QuadFile file;

private:
    int32_t textureNumber(reef::Texture2D* texture) {
        if (!texture)
            return -1;
        auto [known, added] = numbers_.emplace(texture, static_cast<int32_t>(file.textures.size()));
        if (added) {
            file.textures.push_back({texture->getPixelsWide(), texture->getPixelsHigh(),
                                     texture->getName(), texture->getPixels()});
        }
        return known->second;
    }

    reef::Renderer& target_;
    std::map<reef::Texture2D*, int32_t> numbers_;
};

/// REEF_QUADS_FILE=path: the quads of the last timed frames (REEF_QUADS_FRAMES, 20 by
/// default) are written there, for `quad_replay`. The field fills up over the first seconds,
/// so a run of a few seconds (--benchmark_min_time=3) keeps full frames.
struct QuadsRecording {
    const char* path = std::getenv("REEF_QUADS_FILE");
    size_t frames = std::getenv("REEF_QUADS_FRAMES")
                        ? std::strtoul(std::getenv("REEF_QUADS_FRAMES"), nullptr, 10)
                        : 20;
};

/// Writes what `recorder` kept, with the frame size and the viewport the headless platform
/// draws through (its frame is the window's size).
void writeQuads(RecordingRenderer& recorder, reef::Director& director, const char* path) {
    bench::QuadFile& file = recorder.file;
    const reef::Size output = director.getWinSize();
    file.width = static_cast<int>(output.width);
    file.height = static_cast<int>(output.height);
    const reef::Rect viewport = director.getViewportRect();
    const reef::Point scale = director.getViewportScale();
    const reef::Size frame = director.getFrameSize();
    const float density = frame.width > 0 ? file.width / frame.width : 1.0f;
    file.originX = viewport.origin.x * density;
    file.originY = viewport.origin.y * density;
    file.scaleX = scale.x * density;
    file.scaleY = scale.y * density;
    if (!file.write(path))
        std::fprintf(stderr, "BattleFrameDrawnOffscreen: cannot write %s\n", path);
    else
        std::fprintf(stderr,
                     "BattleFrameDrawnOffscreen: %zu frames, %zu textures, %zu clips in %s\n",
                     file.frames.size(), file.textures.size(), recorder.clips, path);
}

/// The whole frame drawn with the software renderer into an offscreen 1024 x 768 surface,
/// the battle's frame size: its peer is SDL's testsprite2 drawing as many sprites
/// (tests/bench/compare_battle_testsprite2.sh reads the "sprites" counter).
void BattleFrameDrawnOffscreen(benchmark::State& state) {
    reef::LogSink previous = reef::setLogSink([](const std::string&) {});
    BusyBattle busy(true);
    auto* director = reef::Director::getInstance();
    auto platform = reef::Platform::createHeadless(director->getWinSize());
    RecordingRenderer recorder(platform->renderer());
    CountingRenderer renderer(recorder, director->getWinSize());
    director->setRenderer(&renderer);
    const QuadsRecording quads;
    bool warmingUp = true;  // only the timed frames are kept
    auto frame = [&] {
        recorder.recording = quads.path && !warmingUp && quads.frames > 0;
        recorder.startFrame(quads.frames);
        platform->beginFrame();
        director->mainLoop(1.0f / 60);
        platform->present();
    };
    for (int i = 0; i < 120; ++i) {
        busy.fill(200, 500);
        frame();
    }
    warmingUp = false;
    double total = 0;
    renderer.triangles = 0;
    renderer.pixels = 0;
    for (auto _ : state) {
        busy.fill(200, 500);
        const auto start = std::chrono::steady_clock::now();
        {
            bench::CountedSection counted;
            frame();
        }
        const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(spent.count());
        total += spent.count();
    }
    director->setRenderer(nullptr);
    reef::setLogSink(previous);
    if (quads.path)
        writeQuads(recorder, *director, quads.path);
    const double frames = static_cast<double>(state.iterations());
    state.counters["budget_%"] = 100.0 * total / frames / kFrameBudget;
    state.counters["sprites"] = static_cast<double>(renderer.triangles) / 2 / frames;
    state.counters["pixels"] = renderer.pixels / frames;
}
BENCHMARK(BattleFrameDrawnOffscreen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::fixedIterationsFromEnvironment);

/// The same with fish that are never caught: every net sparks on every fish it covers.
void BattleFrameWith200FishAnd500BulletsNothingCaught(benchmark::State& state) {
    timeBusyBattle(state, false, 200, 500, wholeFrame, false);
}
BENCHMARK(BattleFrameWith200FishAnd500BulletsNothingCaught)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

/// The hit-test pass alone: every fish refreshed, a fifth of the bullets tested.
void HitTestPassWith200FishAnd500Bullets(benchmark::State& state) {
    timeBusyBattle(
        state, true, 200, 500,
        [](BusyBattle& busy) { busy.battle->check.checkBullet(*busy.battle); }, true);
}
BENCHMARK(HitTestPassWith200FishAnd500Bullets)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(bench::fixedIterationsFromEnvironment);

/// The bullets of one shot under rapid fire and rage: 15 bullets read, placed and sent off.
void VolleyOf15Bullets(benchmark::State& state) {
    reef::LogSink previous = reef::setLogSink([](const std::string&) {});
    BusyBattle busy(true);
    StandInBattle* battle = busy.battle;
    for (auto _ : state) {
        for (int i = 0; i < 15; ++i) {
            Bullet* bullet =
                Bullet::createWithBulletType(battle, battle->batch.get(), 1, {512, 60});
            bullet->shootTo({static_cast<float>(300 + 30 * i), 500}, (i % 3) * 0.06f);
        }
        state.PauseTiming();
        battle->bullets.clear();
        battle->batch->removeAllChildren();
        reef::Director::getInstance()->mainLoop(0);
        state.ResumeTiming();
    }
    reef::setLogSink(previous);
}
BENCHMARK(VolleyOf15Bullets)->Unit(benchmark::kMicrosecond);

}  // namespace
