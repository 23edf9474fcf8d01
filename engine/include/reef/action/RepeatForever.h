// Runs an action again and again until it is stopped; it never finishes.
//
// Time past the end of a round carries over into the next, so a loop keeps
// its pace whatever the frame times. A zero-duration action runs once a step.
#pragma once

#include "reef/base/RefPtr.h"
#include "reef/runtime/Action.h"

namespace reef {

class RepeatForever : public ActionInterval {
public:
    /// Repeats `action`; null (with a log line) when it is missing.
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    RepeatForever* clone() const override;
    /// Repeats the reversed action; null if it has no reverse.
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    /// Unused: the rounds are driven by step().
    void update(float) override {}

    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
};

}  // namespace reef
