// Pools of pending releases. The director drains the outermost pool at the end
// of every frame; a nested pool (a test's scope, say) drains when it ends.
#pragma once

#include <cstddef>
#include <vector>

#include "reef/base/Ref.h"

namespace reef {

class AutoreleasePool {
public:
    /// Pushes a new pool; autorelease() goes to it until it is destroyed.
    AutoreleasePool();
    /// Drains and pops the pool. Pools must be destroyed in reverse order.
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void addObject(Ref* object);
    /// Releases every object once. Objects autoreleased while draining are kept for the next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

    /// The pool autorelease() adds to; a process-wide pool exists from the start.
    static AutoreleasePool* current();

private:
    struct ProcessPool {};
    explicit AutoreleasePool(ProcessPool);

    std::vector<Ref*> objects_;
    bool pushed_ = true;
};

}  // namespace reef
