#include "reef/base/Ref.h"

#include <cassert>

#include "reef/base/AutoreleasePool.h"

namespace reef {

Ref::~Ref() = default;

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain on a destroyed object");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release of a destroyed object");
    if (--referenceCount_ == 0)
        delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current()->addObject(this);
    return this;
}

}  // namespace reef
