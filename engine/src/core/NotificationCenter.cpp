#include "reef/core/NotificationCenter.h"

#include <algorithm>

#include "reef/base/RefPtr.h"
#include "reef/base/WeakRef.h"

namespace reef {

struct NotificationCenter::Observer {
    Ref* target;  // compared only; called through `watched`
    WeakRef<Ref> watched;
    NotificationSelector selector;
    std::string name;
    Ref* sender;
    bool removed = false;
};

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter instance;
    return &instance;
}

NotificationCenter::NotificationCenter() = default;
NotificationCenter::~NotificationCenter() = default;

void NotificationCenter::addObserver(Ref* target, NotificationSelector selector,
                                     const std::string& name, Ref* sender) {
    dropDestroyed();
    bool present = std::any_of(observers_.begin(), observers_.end(), [&](const auto& observer) {
        return observer->target == target && observer->name == name;
    });
    if (present || !target || !selector)
        return;
    observers_.push_back(
        std::make_shared<Observer>(Observer{target, WeakRef<Ref>(target), selector, name, sender}));
}

template <typename Matches>
void NotificationCenter::removeWhere(Matches matches) {
    // A post in progress holds its own copies; the flag tells it to skip them.
    std::erase_if(observers_, [&](const auto& observer) {
        if (!matches(*observer))
            return false;
        observer->removed = true;
        return true;
    });
}

void NotificationCenter::dropDestroyed() {
    // A new object may take a destroyed one's address: its old entries must go first.
    removeWhere([](const Observer& observer) { return observer.watched.expired(); });
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    removeWhere([&](const Observer& observer) {
        return observer.target == target && observer.name == name;
    });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    removeWhere([&](const Observer& observer) { return observer.target == target; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    dropDestroyed();
    std::vector<std::shared_ptr<Observer>> receivers;
    for (const auto& observer : observers_) {
        if (observer->name == name && (!observer->sender || observer->sender == object)) {
            receivers.push_back(observer);
        }
    }
    for (const auto& observer : receivers) {
        if (observer->removed)
            continue;
        // The call may drop the last reference to its own target; a target destroyed by an
        // earlier call of this post is skipped.
        RefPtr<Ref> target = observer->watched.lock();
        if (target)
            (target.get()->*observer->selector)(object);
    }
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    return std::count_if(observers_.begin(), observers_.end(), [&](const auto& observer) {
        return observer->name == name && !observer->watched.expired();
    });
}

}  // namespace reef
