// What a person could read off the game at one moment: the screen, the stage, the
// purse and level, what swims and flies, and a digest of the whole scene. The
// automatic player decides from it; --dump-state writes it as JSON.
#pragma once

#include <cstdint>
#include <string>

namespace reef {
class Scene;
}
class GameLayer;
class IntroLayer;

struct GameState {
    /// "title", "battle", "changing" (during a transition) or "none".
    std::string screen = "none";
    int stage = 0;  ///< the battle's stage, else the highest unlocked one
    int coins = 0;
    int level = 0;
    int experience = 0;
    int fish = 0;     ///< alive in the battle
    int bullets = 0;  ///< flying or netting in the battle
    long frames = 0;
    uint64_t digest = 0;

    /// The state of the running scene after `frames` steps.
    static GameState read(long frames);
    /// One JSON object, keys in a fixed order.
    std::string toJson() const;
    /// Writes toJson() to `path`; false with a log line when it cannot.
    bool write(const std::string& path) const;

    /// The battle layer of the running scene, or null.
    static GameLayer* battle();
    /// The title layer of the running scene, or null.
    static IntroLayer* title();
};
