// A closure bound to the lifetime of a guard object: it runs only while the guard lives, and
// keeps the guard alive for the length of the call (so the closure may release its own guard
// and still finish). A closure whose guard is gone does nothing.
#pragma once

#include <utility>

#include "reef/base/RefPtr.h"
#include "reef/base/WeakRef.h"

namespace reef {

template <typename Function>
auto guardedBy(Ref* guard, Function function) {
    return [watched = WeakRef<Ref>(guard), function = std::move(function)](auto&&... args) {
        RefPtr<Ref> locked = watched.lock();
        if (locked)
            function(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace reef
