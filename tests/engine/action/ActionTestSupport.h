// A running scene with one node on it, and frame stepping in seconds.
#pragma once

#include <cmath>

#include "TestSupport.h"
#include "reef/core/Director.h"
#include "reef/scene/Node.h"
#include "reef/scene/Scene.h"

namespace action_test {

constexpr float kFrame = 1.0f / 60;

/// Frames to finish an action of `seconds` started before them: the first step applies progress
/// 0, each later one adds a frame.
inline int framesFor(float seconds) {
    return 1 + static_cast<int>(std::lround(seconds / kFrame));
}

class ActionTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = reef::Scene::create();
        reef::Director::getInstance()->runWithScene(scene);
        testing_support::stepFrames(1);
        node = reef::Node::create();
        scene->addChild(node);
    }

    /// Steps the frames an action of `seconds` needs to finish.
    static void run(float seconds) { testing_support::stepFrames(framesFor(seconds), kFrame); }

    reef::Scene* scene = nullptr;
    reef::Node* node = nullptr;
};

}  // namespace action_test
