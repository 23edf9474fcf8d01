// A smart pointer that holds one reference on a Ref.
//
// Retaining versus adopting is visible at the call site:
//   RefPtr<Node> a(node);                   // retains: node is shared
//   auto b = RefPtr<Node>::adopt(new Node); // takes over the creation reference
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
    RefPtr(T* object) : object_(object) { safeRetain(object_); }
    RefPtr(const RefPtr& other) : object_(other.object_) { safeRetain(object_); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : object_(other.get()) {
        safeRetain(object_);
    }
    ~RefPtr() { safeRelease(object_); }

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
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    /// Holds `object` instead (retained first, so resetting to the same object is safe).
    void reset(T* object = nullptr) {
        safeRetain(object);
        safeRelease(std::exchange(object_, object));
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    T* object_ = nullptr;
};

}  // namespace reef
