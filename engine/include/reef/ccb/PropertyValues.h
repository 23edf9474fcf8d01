// The typed values that property handlers receive, where no engine type fits.
#pragma once

#include <cstdint>

#include "reef/base/Color.h"
#include "reef/base/Selectors.h"
#include "reef/ui/Control.h"

namespace reef {

/// A number and how far it may randomly stray each way (particle properties).
struct FloatVariance {
    float value = 0;
    float variance = 0;
};

/// A colour and its random variance per component.
struct Color4Variance {
    Color4F color;
    Color4F variance;
};

struct FlipValue {
    bool x = false;
    bool y = false;
};

/// A menu item's action: the resolved handler and the object to call it on.
struct BlockData {
    MenuSelector selector = nullptr;
    Ref* target = nullptr;
};

/// A control's action and the control events that trigger it.
struct BlockControlData {
    ControlHandler selector = nullptr;
    Ref* target = nullptr;
    ControlEvent controlEvents = ControlEvent::None;
};

}  // namespace reef
