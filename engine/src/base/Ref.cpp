#include "reef/base/Ref.h"

#include <cassert>

#include "reef/base/AutoreleasePool.h"

namespace reef {

Ref::~Ref() {
    if (alive_)
        *alive_ = false;
}

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain on a destroyed object");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release of a destroyed object");
    if (--referenceCount_ == 0) {
        // Weak references see the object gone before its destructors run.
        if (alive_)
            *alive_ = false;
        delete this;
    }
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
