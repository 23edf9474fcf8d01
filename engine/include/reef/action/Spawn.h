// Runs actions at the same time; lasts as long as the longest of them.
//
// All start together; each finishes at its own duration (a zero-duration one
// on the first step). A part may remove the node or stop the spawn: the others
// then do not run further.
#pragma once

#include <vector>

#include "reef/base/RefArray.h"
#include "reef/runtime/Action.h"

namespace reef {

class Spawn : public ActionInterval {
public:
    /// Runs `actions` together. Null entries are skipped with a log line.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(const RefArray<FiniteTimeAction>& actions);
    /// Runs the given actions together: Spawn::create(fade, move).
    template <typename... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    /// The reversed actions together; null (with a log line) if one has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

    const RefArray<FiniteTimeAction>& getActions() const { return actions_; }

private:
    RefArray<FiniteTimeAction> actions_;
    std::vector<bool> finished_;
};

}  // namespace reef
