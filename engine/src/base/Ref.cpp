#include "reef/base/Ref.h"

#include "reef/base/AutoreleasePool.h"

namespace reef {

Ref::~Ref() {
    if (alive_)
        *alive_ = false;
}

void Ref::destroy() {
    // Weak references see the object gone before its destructors run.
    if (alive_)
        *alive_ = false;
    delete this;
}

const std::shared_ptr<bool>& Ref::aliveFlag() {
    if (!alive_)
        alive_ = std::make_shared<bool>(referenceCount_ > 0);
    return alive_;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current()->addObject(this);
    return this;
}

}  // namespace reef
