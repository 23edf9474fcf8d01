/*
 * Passes a button press to the delegate; without one, nothing happens.
 */
#include "CcbMenuFather.h"

#include "reef/base/Log.h"

CcbMenuFather::~CcbMenuFather() {
    reef::log("~CcbMenuFather");
}

void CcbMenuFather::buttonClick(reef::Ref*) {
    if (delegate_)
        delegate_->ccbMenuClick(this);
}
