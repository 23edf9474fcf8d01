/*
 * Builds actions whose call receives the node they run on. Each creation function refuses missing
 * arguments with null, then stores a callable taking that node, which clone() hands to a new
 * action.
 */
#include "reef/action/CallFuncN.h"

#include "reef/base/RefPtr.h"

namespace reef {

CallFuncN* CallFuncN::create(Ref* target, CallNodeSelector selector) {
    if (!checkArguments("CallFuncN", target && selector))
        return nullptr;
    return createWithCall<CallFuncN>(callOn(
        "CallFuncN", target, [selector](Ref* locked, Node* node) { (locked->*selector)(node); }));
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    if (!checkArguments("CallFuncN", static_cast<bool>(function)))
        return nullptr;
    // The function already takes the node, so unlike the guarded form it needs no adapting lambda.
    return createWithCall<CallFuncN>(std::move(function));
}

CallFuncN* CallFuncN::create(Ref* guard, std::function<void(Node*)> function) {
    if (!checkArguments("CallFuncN", guard && function))
        return nullptr;
    return createWithCall<CallFuncN>(
        callOn("CallFuncN", guard,
               [function = std::move(function)](Ref*, Node* node) { function(node); }));
}

CallFuncN* CallFuncN::clone() const {
    return createWithCall<CallFuncN>(call_);
}

}  // namespace reef
