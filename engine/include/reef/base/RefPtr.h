// A smart pointer that holds one reference on a Ref.
//
// Every construction from a raw pointer says whether it shares or takes over:
//   auto a = RefPtr<Node>::retain(node);    // retains: node is shared
//   auto b = RefPtr<Node>::adopt(new Node); // takes over the creation reference
// There is no implicit construction from, assignment from or conversion to a
// raw pointer: `RefPtr<Node> p = new Node` would retain a second time and leak.
#pragma once

#include <cstddef>
#include <utility>

#include "reef/base/Ref.h"

namespace reef {

template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(const RefPtr& other) : object_(other.object_) { safeRetain(object_); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : object_(other.get()) {
        safeRetain(object_);
    }
    ~RefPtr() { safeRelease(object_); }

    /// Shares `object`: takes one more reference on it.
    static RefPtr retain(T* object) {
        RefPtr result;
        result.reset(object);
        return result;
    }
    /// Wraps an object whose reference the caller already owns, without retaining it.
    static RefPtr adopt(T* object) {
        RefPtr result;
        result.object_ = object;
        return result;
    }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            safeRelease(object_);
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    /// Holds `object` instead, retaining it (first, so resetting to the same object is safe).
    void reset(T* object = nullptr) {
        safeRetain(object);
        safeRelease(std::exchange(object_, object));
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.object_ == b.object_; }
    friend bool operator==(const RefPtr& a, std::nullptr_t) { return a.object_ == nullptr; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.object_ == b; }

private:
    T* object_ = nullptr;
};

}  // namespace reef
