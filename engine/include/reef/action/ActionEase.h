// Runs an action through an easing curve: the action's progress follows the
// curve instead of the clock. The named wrappers (EaseSineIn and the rest) are
// in Ease.h; this base serves code that picks the curve from data.
#pragma once

#include "reef/action/Easing.h"
#include "reef/base/RefPtr.h"
#include "reef/runtime/Action.h"

namespace reef {

class ActionEase : public ActionInterval {
public:
    /// Eases `action` with the curve `kind`; `parameter` as for reef::ease(). Null (with a log
    /// line) when the action is missing.
    static ActionEase* create(ActionInterval* action, EaseKind kind, float parameter = 0);
    bool init(ActionInterval* action, EaseKind kind, float parameter);

    ActionEase* clone() const override;
    /// The reversed action under the mirrored curve (in and out swap); null if the action has no
    /// reverse.
    ActionEase* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float progress) override;

    ActionInterval* getInnerAction() const { return inner_.get(); }
    EaseKind getKind() const { return kind_; }
    float getParameter() const { return parameter_; }

protected:
    /// The inner action's reverse as an interval; null (with a log line) when it has none.
    ActionInterval* reversedInner() const;

    RefPtr<ActionInterval> inner_;
    EaseKind kind_ = EaseKind::Linear;
    float parameter_ = 0;
};

}  // namespace reef
