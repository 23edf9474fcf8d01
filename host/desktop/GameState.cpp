/*
 * Takes a snapshot of the game at one moment and turns it into JSON. read() fills the purse and
 * progress from the shared GameData, then the layer found directly under the running scene decides
 * the screen name and, in a battle, replaces the stage and adds the counts. toJson() and write()
 * work from that snapshot alone and do not look at the game again.
 */
#include "GameState.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Data/GameData.h"
#include "Ui/Battle/GameLayer.h"
#include "Ui/Screens/IntroLayer.h"
#include "reef/base/Log.h"
#include "reef/core/Director.h"
#include "reef/platform/Runner.h"
#include "reef/scene/Scene.h"

namespace {

// Looks at the scene's direct children only. A tag of 0 or more picks one child, and the cast
// gives null when that child is of another type; a negative tag, as title() passes, takes the
// first child of type T.
template <typename T>
T* childOfRunningScene(int tag) {
    reef::Scene* scene = reef::Director::getInstance()->getRunningScene();
    if (!scene)
        return nullptr;
    if (tag >= 0)
        return dynamic_cast<T*>(scene->getChildByTag(tag));
    for (reef::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    }
    return nullptr;
}

}  // namespace

GameLayer* GameState::battle() {
    return childOfRunningScene<GameLayer>(GameLayer::kSceneTag);
}

IntroLayer* GameState::title() {
    return childOfRunningScene<IntroLayer>(-1);
}

GameState GameState::read(long frames) {
    GameState state;
    GameData* data = GameData::getSharedGameData();
    state.coins = data->getScore();
    state.level = data->getLevel();
    state.experience = data->getExp();
    state.stage = data->getCurretStageId();
    state.frames = frames;
    reef::Scene* scene = reef::Director::getInstance()->getRunningScene();
    state.digest = reef::Runner::digestOf(scene);
    // The battle is asked for first. A running scene with neither layer directly in it counts as
    // "changing", and with no scene the default "none" stays.
    if (GameLayer* layer = battle()) {
        state.screen = "battle";
        state.stage = layer->getStageNumber();
        state.fish = static_cast<int>(layer->getFishes().size());
        state.bullets = static_cast<int>(layer->getBullets().size());
    } else if (title()) {
        state.screen = "title";
    } else if (scene) {
        state.screen = "changing";
    }
    return state;
}

std::string GameState::toJson() const {
    char digestText[24];
    // Sixteen hex digits with leading zeros, so 255 becomes 00000000000000ff. As a string it keeps
    // all 64 bits, which a reader that holds JSON numbers as doubles would round.
    std::snprintf(digestText, sizeof digestText, "%016llx",
                  static_cast<unsigned long long>(digest));
    return "{\n  \"screen\": \"" + screen + "\",\n  \"stage\": " + std::to_string(stage) +
           ",\n  \"coins\": " + std::to_string(coins) + ",\n  \"level\": " + std::to_string(level) +
           ",\n  \"experience\": " + std::to_string(experience) +
           ",\n  \"fish\": " + std::to_string(fish) +
           ",\n  \"bullets\": " + std::to_string(bullets) +
           ",\n  \"frames\": " + std::to_string(frames) + ",\n  \"digest\": \"" + digestText +
           "\"\n}\n";
}

bool GameState::write(const std::string& path) const {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) {
        reef::logWarning("fishing: cannot write the state to %s: %s", path.c_str(),
                         std::strerror(errno));
        return false;
    }
    std::string json = toJson();
    bool written = std::fwrite(json.data(), 1, json.size(), file) == json.size();
    // fclose stands first so that the file is closed even after a short write; buffered bytes may
    // also fail only at the close.
    written = std::fclose(file) == 0 && written;
    if (!written)
        reef::logWarning("fishing: the state in %s is incomplete: %s", path.c_str(),
                         std::strerror(errno));
    return written;
}
