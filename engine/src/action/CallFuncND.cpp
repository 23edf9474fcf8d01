/*
 * Calls a selector with the target node and a data pointer. The bare pointer is captured, so its
 * data must outlive the action and its clones.
 */
#include "reef/action/CallFuncND.h"

#include "reef/base/RefPtr.h"

namespace reef {

CallFuncND* CallFuncND::create(Ref* target, CallNodeDataSelector selector, void* data) {
    if (!checkArguments("CallFuncND", target && selector))
        return nullptr;
    return createWithCall<CallFuncND>(
        callOn("CallFuncND", target,
               [selector, data](Ref* locked, Node* node) { (locked->*selector)(node, data); }));
}

CallFuncND* CallFuncND::clone() const {
    return createWithCall<CallFuncND>(call_);
}

}  // namespace reef
