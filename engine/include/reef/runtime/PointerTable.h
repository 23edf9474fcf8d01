// A table from pointers to pointers, kept in one array (open addressing, linear probing),
// for look-ups made many times a frame: adding and removing an entry allocate nothing once
// the array is large enough (a node-based map allocates on every insertion, and the action
// manager adds and drops a node's entry each time a hit spark starts and ends).
//
// Null keys and null values are not stored. Removal moves later entries of the same run back,
// so no marks of removed entries are left to slow later look-ups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace reef {

template <typename Key, typename Value>
class PointerTable {
public:
    /// The value of `key`, or null.
    Value* find(const Key* key) const {
        if (slots_.empty())
            return nullptr;
        for (size_t at = home(key);; at = next(at)) {
            const Slot& slot = slots_[at];
            if (slot.key == key)
                return slot.value;
            if (!slot.key)
                return nullptr;
        }
    }

    /// Sets the value of `key` (not null), adding it if new.
    void set(const Key* key, Value* value) {
        if ((count_ + 1) * 2 > slots_.size())
            grow();
        size_t at = home(key);
        while (slots_[at].key && slots_[at].key != key)
            at = next(at);
        if (!slots_[at].key)
            ++count_;
        slots_[at] = {key, value};
    }

    /// Removes `key`, if present.
    void erase(const Key* key) {
        if (slots_.empty())
            return;
        size_t at = home(key);
        while (slots_[at].key != key) {
            if (!slots_[at].key)
                return;
            at = next(at);
        }
        // Backward shift: each later entry of the run whose home does not lie in the gap's
        // cyclic range (gap, entry] moves into the gap.
        size_t gap = at;
        for (size_t probe = next(gap); slots_[probe].key; probe = next(probe)) {
            const size_t wanted = home(slots_[probe].key);
            const bool staysAfterGap =
                gap < probe ? (gap < wanted && wanted <= probe) : (gap < wanted || wanted <= probe);
            if (staysAfterGap)
                continue;
            slots_[gap] = slots_[probe];
            gap = probe;
        }
        slots_[gap] = {};
        --count_;
    }

    size_t size() const { return count_; }

private:
    struct Slot {
        const Key* key = nullptr;
        Value* value = nullptr;
    };

    size_t home(const Key* key) const {
        // Fibonacci hashing: objects lie at multiples of their alignment.
        const auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key));
        return static_cast<size_t>((bits * 0x9e3779b97f4a7c15ull) >> shift_);
    }
    size_t next(size_t at) const { return (at + 1) & (slots_.size() - 1); }

    void grow() {
        std::vector<Slot> old = std::move(slots_);
        const size_t size = old.empty() ? 64 : old.size() * 2;
        slots_.assign(size, Slot{});
        shift_ = 64;
        for (size_t s = size; s > 1; s >>= 1)
            --shift_;
        count_ = 0;
        for (const Slot& slot : old) {
            if (slot.key)
                set(slot.key, slot.value);
        }
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
    unsigned shift_ = 64;
};

}  // namespace reef
