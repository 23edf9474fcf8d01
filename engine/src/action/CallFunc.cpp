/*
 * Wraps a member function or function object in one callable that takes the node, and runs it when
 * the action updates. Bad arguments are logged and give null instead of an action.
 */
#include "reef/action/CallFunc.h"

#include "reef/base/Log.h"
#include "reef/base/RefPtr.h"

namespace reef {

bool CallFunc::checkArguments(const char* kind, bool valid) {
    if (!valid)
        log("%s: nothing to call; no action created", kind);
    return valid;
}

CallFunc* CallFunc::create(Ref* target, CallSelector selector) {
    if (!checkArguments("CallFunc", target && selector))
        return nullptr;
    return createWithCall<CallFunc>(
        callOn("CallFunc", target, [selector](Ref* locked, Node*) { (locked->*selector)(); }));
}

CallFunc* CallFunc::create(std::function<void()> function) {
    // An empty std::function would throw std::bad_function_call when run, so it is refused here,
    // before the move.
    if (!checkArguments("CallFunc", static_cast<bool>(function)))
        return nullptr;
    return createWithCall<CallFunc>([function = std::move(function)](Node*) { function(); });
}

CallFunc* CallFunc::create(Ref* guard, std::function<void()> function) {
    if (!checkArguments("CallFunc", guard && function))
        return nullptr;
    return createWithCall<CallFunc>(
        callOn("CallFunc", guard, [function = std::move(function)](Ref*, Node*) { function(); }));
}

CallFunc* CallFunc::clone() const {
    return createWithCall<CallFunc>(call_);
}

void CallFunc::update(float) {
    // The node is passed along although the wrappers built in these creation functions ignore it.
    call_(target_);
}

}  // namespace reef
