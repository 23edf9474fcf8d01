// Member-function callbacks bound to a Ref target, the way scene files, menus,
// timers and call actions name their handlers. A derived class's member
// converts to these with the helpers below, e.g. scheduleSelector(&GameLayer::tick).
#pragma once

#include "reef/base/Ref.h"

namespace reef {

class Node;

using ScheduleSelector = void (Ref::*)(float dt);
using MenuSelector = void (Ref::*)(Ref* sender);
using CallSelector = void (Ref::*)();
using CallNodeSelector = void (Ref::*)(Node* node);
using CallNodeDataSelector = void (Ref::*)(Node* node, void* data);

template <typename T>
ScheduleSelector scheduleSelector(void (T::*member)(float)) {
    return static_cast<ScheduleSelector>(member);
}
template <typename T>
MenuSelector menuSelector(void (T::*member)(Ref*)) {
    return static_cast<MenuSelector>(member);
}
template <typename T>
CallSelector callSelector(void (T::*member)()) {
    return static_cast<CallSelector>(member);
}
template <typename T>
CallNodeSelector callNodeSelector(void (T::*member)(Node*)) {
    return static_cast<CallNodeSelector>(member);
}
template <typename T>
CallNodeDataSelector callNodeDataSelector(void (T::*member)(Node*, void*)) {
    return static_cast<CallNodeDataSelector>(member);
}

}  // namespace reef
