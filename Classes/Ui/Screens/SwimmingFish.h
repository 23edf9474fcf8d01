// A fish model swimming in place, as cards and panels show a stage's fish:
// the model's scene file read as a plain look with its "beat" sequence
// running (the running sequence keeps the file's timeline player alive).
#pragma once

#include <string>

#include "Core/SceneLook.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/scene/Node.h"

/// Adds the fish of scene file `model` to `holder`; the fish, or null when the file cannot be
/// read (the reader has logged why) or the model is empty.
inline reef::Node* addSwimmingFish(reef::Node* holder, const std::string& model) {
    if (!holder || model.empty())
        return nullptr;
    SceneLook fish = SceneLook::read(model.c_str());
    if (!fish)
        return nullptr;
    if (fish.timeline)
        fish.timeline->runSequence("beat");
    holder->addChild(fish.root.get());
    return fish.root.get();
}
