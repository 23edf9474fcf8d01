// Intrusive reference counting, the ownership model of every engine object.
//
// A new object starts with one reference, owned by whoever called `new`.
// `create()` functions hand that reference to the current autorelease pool,
// so an object nobody retains is destroyed when the frame ends.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>

namespace reef {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Inline: every frame retains and releases thousands of objects, and a call each was
    // a sizeable share of the frame.
    /// Takes one more reference.
    void retain() {
        assert(referenceCount_ > 0 && "retain on a destroyed object");
        ++referenceCount_;
    }
    /// Drops one reference; the object deletes itself when the count reaches zero.
    void release() {
        assert(referenceCount_ > 0 && "release of a destroyed object");
        if (--referenceCount_ == 0)
            destroy();
    }
    /// Hands one reference to the current autorelease pool, which releases it when drained.
    Ref* autorelease();

    /// Number of references held right now (the pool's pending releases included).
    uint32_t getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    /// The last reference went: tells weak references, then deletes the object.
    void destroy();

    template <typename T>
    friend class WeakRef;
    /// A flag shared with weak references that turns false when the object dies.
    const std::shared_ptr<bool>& aliveFlag();

    uint32_t referenceCount_ = 1;
    std::shared_ptr<bool> alive_;  // made on the first weak reference
};

/// Retains `object` if it is not null.
inline void safeRetain(Ref* object) {
    if (object)
        object->retain();
}

/// Releases `object` if it is not null.
inline void safeRelease(Ref* object) {
    if (object)
        object->release();
}

/// The usual `create()` shape: `new T`, run `init`, autorelease, or null if init fails.
template <typename T, typename... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace reef
