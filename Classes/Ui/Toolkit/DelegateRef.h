// A button's delegate, which the button does not own. A delegate that is a Ref (the
// battle, a panel) is watched: once it is gone the button tells no one, and while
// it is told it stays alive. A delegate that is no Ref (a test's listener) must
// outlive the button.
#pragma once

#include "reef/base/Ref.h"
#include "reef/base/WeakRef.h"

template <typename Delegate>
class DelegateRef {
public:
    void reset(Delegate* delegate) {
        delegate_ = delegate;
        life_.reset(dynamic_cast<reef::Ref*>(delegate));
    }
    /// The delegate, or null when none was given or it has been destroyed.
    Delegate* get() const { return life_.expired() ? nullptr : delegate_; }
    /// Calls `tell(delegate)` unless there is none, keeping a Ref delegate alive meanwhile.
    template <typename Tell>
    void tell(Tell&& tell) const {
        reef::RefPtr<reef::Ref> keep = life_.lock();
        if (Delegate* delegate = get())
            tell(*delegate);
    }

private:
    Delegate* delegate_ = nullptr;
    reef::WeakRef<reef::Ref> life_;
};
