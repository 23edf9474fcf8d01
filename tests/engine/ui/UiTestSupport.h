// What the widget tests share: a running scene and fingers that touch it
// through the director's touch dispatcher.
#pragma once

#include <vector>

#include "Finger.h"
#include "TestSupport.h"
#include "reef/base/RefPtr.h"
#include "reef/core/Director.h"
#include "reef/input/Touch.h"
#include "reef/input/TouchDelegate.h"
#include "reef/input/TouchDispatcher.h"
#include "reef/scene/Scene.h"

namespace ui_testing {

using Finger = testing_support::Finger;

/// A handler behind everything that counts the touches that reach it.
class Backstop : public reef::TargetedTouchDelegate {
public:
    explicit Backstop(int priority) {
        reef::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, priority,
                                                                                 true);
    }
    ~Backstop() override {
        if (reef::Director::hasInstance())
            reef::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    }
    bool touchBegan(reef::Touch*) override {
        ++began;
        return true;
    }
    int began = 0;
};

/// A test with a running, empty scene.
class StageTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = reef::Scene::create();
        reef::Director::getInstance()->runWithScene(scene);
        testing_support::stepFrames(1);
    }

    reef::Scene* scene = nullptr;
};

}  // namespace ui_testing
