#include "reef/base/AutoreleasePool.h"

#include <algorithm>
#include <cassert>

namespace reef {
namespace {

// The stack of pools; the process pool sits at the bottom and is never popped.
std::vector<AutoreleasePool*>& poolStack() {
    static std::vector<AutoreleasePool*> stack;
    return stack;
}

}  // namespace

AutoreleasePool::AutoreleasePool() {
    poolStack().push_back(this);
}

AutoreleasePool::AutoreleasePool(ProcessPool) : pushed_(false) {}

AutoreleasePool::~AutoreleasePool() {
    clear();
    if (pushed_) {
        assert(!poolStack().empty() && poolStack().back() == this && "pools must nest");
        poolStack().pop_back();
    }
}

void AutoreleasePool::addObject(Ref* object) {
    objects_.push_back(object);
}

void AutoreleasePool::clear() {
    // Releasing may destroy objects whose destructors autorelease others; those
    // land in a fresh list and wait for the next drain.
    std::vector<Ref*> draining;
    draining.swap(objects_);
    for (Ref* object : draining)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

AutoreleasePool* AutoreleasePool::current() {
    // Leaked on purpose: objects may be autoreleased during static destruction.
    static AutoreleasePool* processPool = new AutoreleasePool(ProcessPool{});
    auto& stack = poolStack();
    return stack.empty() ? processPool : stack.back();
}

}  // namespace reef
