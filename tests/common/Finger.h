// One scripted finger on the screen, in design points: it sends its touch
// through the director's touch dispatcher, as a host does.
#pragma once

#include "reef/base/RefPtr.h"
#include "reef/core/Director.h"
#include "reef/input/Touch.h"
#include "reef/input/TouchDispatcher.h"

namespace testing_support {

class Finger {
public:
    explicit Finger(int id = 1) : touch_(reef::RefPtr<reef::Touch>::adopt(new reef::Touch(id))) {}

    void down(reef::Point at) {
        touch_->begin(at);
        send(reef::TouchPhase::Began);
    }
    void moveTo(reef::Point to) {
        touch_->moveTo(to);
        send(reef::TouchPhase::Moved);
    }
    void up() { send(reef::TouchPhase::Ended); }
    void cancel() { send(reef::TouchPhase::Cancelled); }
    /// Down and up on the same point.
    void tap(reef::Point at) {
        down(at);
        up();
    }
    reef::Point location() const { return touch_->getLocation(); }

private:
    void send(reef::TouchPhase phase) {
        reef::Director::getInstance()->getTouchDispatcher()->dispatch(phase, {touch_.get()});
    }

    reef::RefPtr<reef::Touch> touch_;
};

}  // namespace testing_support
