// Named notifications from anyone to any number of observers.
//
// An observer is a target, a selector and a notification name, optionally
// limited to one sender. The centre does not retain targets; it watches them:
// a target destroyed without removing itself is unregistered by that, and is
// never called again. A target is kept alive for the length of its call.
// Observers may be added and removed from inside a notification: one removed
// during a post is not called by that post, one added during a post is called
// from the next post on.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "reef/base/Ref.h"

namespace reef {

using NotificationSelector = void (Ref::*)(Ref* object);

/// Converts a derived class's member, e.g. notificationSelector(&GameLayer::syncScoreUI).
template <typename T>
NotificationSelector notificationSelector(void (T::*member)(Ref*)) {
    return static_cast<NotificationSelector>(member);
}

class NotificationCenter {
public:
    static NotificationCenter* getInstance();

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    /// Calls `selector` on `target` for every post of `name`; with a `sender`, only for posts
    /// whose object is that sender. Adding the same target and name twice keeps the first.
    void addObserver(Ref* target, NotificationSelector selector, const std::string& name,
                     Ref* sender);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    /// Calls the observers of `name` in the order they were added.
    void postNotification(const std::string& name, Ref* object = nullptr);

    /// How many live observers of `name` there are.
    size_t observerCount(const std::string& name) const;

private:
    struct Observer;
    template <typename Matches>
    void removeWhere(Matches matches);
    /// Forgets the observers whose targets have been destroyed.
    void dropDestroyed();

    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace reef
