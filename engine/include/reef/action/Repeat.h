// Runs an action a number of times in a row; lasts that many times its duration.
//
// Each round restarts the action from the node's state when the round before
// it finished. A round of a zero-duration action takes no time, so all rounds
// of an instant action run in the same step.
#pragma once

#include "reef/base/RefPtr.h"
#include "reef/runtime/Action.h"

namespace reef {

class Repeat : public ActionInterval {
public:
    /// Runs `action` `times` times; null (with a log line) when the action is missing.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    Repeat* clone() const override;
    /// The reversed action as many times; null if it has no reverse.
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    unsigned getTimes() const { return times_; }

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned finishedRounds_ = 0;
    bool roundStarted_ = false;
};

}  // namespace reef
