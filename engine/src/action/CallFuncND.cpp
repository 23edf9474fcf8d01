#include "reef/action/CallFuncND.h"

#include "reef/base/RefPtr.h"

namespace reef {

CallFuncND* CallFuncND::create(Ref* target, CallNodeDataSelector selector, void* data) {
    if (!checkArguments("CallFuncND", target && selector))
        return nullptr;
    return createWithCall<CallFuncND>([keep = RefPtr<Ref>(target), selector, data](Node* node) {
        (keep.get()->*selector)(node, data);
    });
}

CallFuncND* CallFuncND::clone() const {
    return createWithCall<CallFuncND>(call_);
}

}  // namespace reef
