// Maps the selector names of a scene file's buttons to member functions.
#pragma once

#include "reef/base/Selectors.h"
#include "reef/ui/Control.h"

namespace reef {

class SelectorResolver {
public:
    /// The handler of a menu item's action, or null when `target` has none by that name.
    virtual MenuSelector onResolveMenuSelector(Ref* target, const char* selectorName) = 0;
    /// The handler of a control's action, or null.
    virtual ControlHandler onResolveControlSelector(Ref* target, const char* selectorName) = 0;

protected:
    ~SelectorResolver() = default;
};

}  // namespace reef
