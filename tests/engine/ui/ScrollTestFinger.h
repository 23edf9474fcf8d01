// A scripted finger for the scroll and table view tests: sends one touch through the
// director's touch dispatcher, as the host does.
#pragma once

#include "reef/base/RefPtr.h"
#include "reef/core/Director.h"
#include "reef/input/Touch.h"
#include "reef/input/TouchDispatcher.h"

namespace scroll_testing {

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
    reef::Point location() const { return touch_->getLocation(); }

private:
    void send(reef::TouchPhase phase) {
        reef::Director::getInstance()->getTouchDispatcher()->dispatch(phase, {touch_.get()});
    }

    reef::RefPtr<reef::Touch> touch_;
};

}  // namespace scroll_testing
