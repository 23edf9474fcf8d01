// Runs actions one after another.
//
// Each action starts when the one before it finishes, from the node's state at
// that moment. Instant actions run in the frame their turn comes: a call at
// the front runs on the first step, one after a 0.5 s delay on the step that
// reaches 0.5 s. Several zero-duration actions in a row run in the same step,
// in order. A part may remove the node or stop the sequence: the rest of the
// sequence then does not run.
#pragma once

#include <cstddef>
#include <vector>

#include "reef/base/RefArray.h"
#include "reef/runtime/Action.h"

namespace reef {

class Sequence : public ActionInterval {
public:
    /// Runs `actions` in order. Null entries are skipped with a log line.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(const RefArray<FiniteTimeAction>& actions);
    /// Runs the given actions in order: Sequence::create(move, delay, call).
    template <typename... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    /// The reversed actions in reverse order; null (with a log line) if one has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

    const RefArray<FiniteTimeAction>& getActions() const { return actions_; }

private:
    RefArray<FiniteTimeAction> actions_;
    std::vector<float> ends_;  // when each action finishes, in seconds from the start
    size_t current_ = 0;       // the first action not finished yet
    bool currentStarted_ = false;
};

}  // namespace reef
