// An ordered array that holds one reference on each element.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "reef/base/Ref.h"

namespace reef {

// Keeps raw pointers in a vector and pairs each one stored with one retain, which removal,
// clearing or destruction gives back. An element therefore lives at least as long as its slot, and
// one stored twice holds two references. Pointers handed out are borrowed: a caller that needs one
// after removing it must retain it first. Null can't be stored, since adding calls retain() on the
// item, and indexes are not checked.
template <typename T>
class RefArray {
public:
    RefArray() = default;
    RefArray(const RefArray& other) : items_(other.items_) {
        for (T* item : items_)
            item->retain();
    }
    RefArray& operator=(const RefArray& other) {
        // The old elements end up in the copy and are released when it goes out of scope, after
        // the new ones were retained. With no move assignment declared, assigning a temporary
        // comes here too.
        if (this != &other) {
            RefArray copy(other);
            std::swap(items_, copy.items_);
        }
        return *this;
    }
    RefArray(RefArray&& other) noexcept : items_(std::move(other.items_)) { other.items_.clear(); }
    ~RefArray() { clear(); }

    void pushBack(T* item) {
        item->retain();
        items_.push_back(item);
    }
    void insert(size_t index, T* item) {
        item->retain();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
    }
    /// Removes the first occurrence; returns whether it was there.
    bool erase(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it == items_.end())
            return false;
        // The slot goes before the release, so a destructor that looks at this array no longer
        // finds the dying item.
        items_.erase(it);
        item->release();
        return true;
    }
    void eraseAt(size_t index) {
        T* item = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        item->release();
    }
    /// Removes the element at `index` in constant time by moving the last one into its place.
    void swapRemoveAt(size_t index) {
        T* item = items_[index];
        // Order is lost: removing index 1 from A, B, C, D leaves A, D, C.
        items_[index] = items_.back();
        items_.pop_back();
        item->release();
    }
    void clear() {
        // The array is already empty while items are released, so a destructor may add to it
        // without upsetting this loop.
        std::vector<T*> old;
        old.swap(items_);
        for (T* item : old)
            item->release();
    }
    bool contains(const T* item) const {
        return std::find(items_.begin(), items_.end(), item) != items_.end();
    }
    ptrdiff_t indexOf(const T* item) const {
        auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : it - items_.begin();
    }

    T* at(size_t index) const { return items_[index]; }
    T* operator[](size_t index) const { return items_[index]; }
    T* front() const { return items_.front(); }
    T* back() const { return items_.back(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

    /// Direct access for ordered algorithms (sorting); the elements stay retained.
    std::vector<T*>& raw() { return items_; }
    const std::vector<T*>& raw() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T*> items_;
};

}  // namespace reef
