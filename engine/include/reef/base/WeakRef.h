// A reference that does not keep its object alive and reads null once the
// object is gone. Callbacks hold their targets this way and lock them for the
// length of a call, so a target that dies first is skipped, and one that
// removes itself during the call stays valid until the call returns.
#pragma once

#include <memory>

#include "reef/base/RefPtr.h"

namespace reef {

template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    explicit WeakRef(T* object) { reset(object); }

    /// Watches `object` instead (null for nothing).
    void reset(T* object = nullptr) {
        object_ = object;
        alive_ = object ? static_cast<Ref*>(object)->aliveFlag() : nullptr;
    }
    /// The object, or null once it has been destroyed.
    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    /// A reference that keeps the object alive, or null once it has been destroyed.
    RefPtr<T> lock() const { return RefPtr<T>::retain(get()); }
    /// Whether an object was given and has since been destroyed.
    bool expired() const { return alive_ && !*alive_; }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* object_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace reef
