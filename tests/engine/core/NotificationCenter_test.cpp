/*
 * Drives the shared notification center through Listener objects, which append their name to one
 * journal when called; a test then compares the journal with the calls it expects, in order. The
 * fixture owns the journal, so it outlives the listeners that the test bodies create. The center
 * is a singleton that lives on from test to test, which makes a listener's unregistering in its
 * destructor part of the isolation between them. The later tests change the observer list from
 * inside a running post, by way of a step hooked to the receipt.
 */
#include "reef/core/NotificationCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reef/base/RefPtr.h"

namespace {
using reef::NotificationCenter;
using reef::notificationSelector;
using reef::Ref;
using reef::RefPtr;

// An observer that writes what it received to a shared journal and may run a step on receipt.
class Listener : public Ref {
public:
    // Keeps a reference to the journal, which must outlive the listener.
    Listener(std::string name, std::vector<std::string>& journal)
        : name_(std::move(name)), journal_(journal) {}
    // Withdraws every registration, so that the center holds no entry for a dead listener. The
    // tests that release a listener during a post depend on this.
    ~Listener() override { NotificationCenter::getInstance()->removeAllObservers(this); }

    // The name goes into the journal before the hook runs, and no member is used after it, because
    // the hook may give up the last reference to this listener.
    void onNotice(Ref* object) {
        journal_.push_back(name_ + (object ? "+object" : ""));
        if (onReceipt)
            onReceipt();
    }

    // Runs inside the post that called the listener; left empty, it does nothing.
    std::function<void()> onReceipt;

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // Adopting takes over the reference that new created, so the listener dies with its last
    // RefPtr.
    RefPtr<Listener> make(const std::string& name) {
        return RefPtr<Listener>::adopt(new Listener(name, journal_));
    }
    // A null sender leaves the registration open to posts with any object or none.
    void observe(Listener* listener, const std::string& name, Ref* sender = nullptr) {
        center()->addObserver(listener, notificationSelector(&Listener::onNotice), name, sender);
    }
    static NotificationCenter* center() { return NotificationCenter::getInstance(); }

    std::vector<std::string> journal_;
};

// The second post carries no object, hence "a" and "b" without the suffix. Here "object" is a
// Listener that serves merely as something to send.
TEST_F(NotificationCenterTest, CallsObserversOfTheNameInOrderWithTheObject) {
    auto a = make("a"), b = make("b"), other = make("other");
    observe(a.get(), "Game_Global_Score_Change");
    observe(b.get(), "Game_Global_Score_Change");
    observe(other.get(), "event_come_to_foreground");
    RefPtr<Listener> object = make("object");
    center()->postNotification("Game_Global_Score_Change", object.get());
    center()->postNotification("Game_Global_Score_Change");
    EXPECT_EQ(journal_, (std::vector<std::string>{"a+object", "b+object", "a", "b"}));
}

TEST_F(NotificationCenterTest, SameTargetAndNameIsAddedOnce) {
    auto a = make("a");
    observe(a.get(), "n");
    observe(a.get(), "n");
    center()->postNotification("n");
    EXPECT_EQ(journal_.size(), 1u);
}

// Of the three posts, the one from the stranger and the one without an object are both filtered
// out, so a single entry remains.
TEST_F(NotificationCenterTest, ASenderLimitsTheObserverToThatSendersPosts) {
    auto a = make("a");
    auto sender = make("sender"), stranger = make("stranger");
    observe(a.get(), "n", sender.get());
    center()->postNotification("n", stranger.get());
    center()->postNotification("n");
    center()->postNotification("n", sender.get());
    EXPECT_EQ(journal_, std::vector<std::string>{"a+object"});
}

// The post of "one" finds nobody and the first post of "two" gives the one entry; after the full
// removal the second post of "two" adds nothing.
TEST_F(NotificationCenterTest, RemovesByNameOrEntirely) {
    auto a = make("a");
    observe(a.get(), "one");
    observe(a.get(), "two");
    center()->removeObserver(a.get(), "one");
    center()->postNotification("one");
    center()->postNotification("two");
    center()->removeAllObservers(a.get());
    center()->postNotification("two");
    EXPECT_EQ(journal_, std::vector<std::string>{"a"});
    EXPECT_EQ(center()->observerCount("two"), 0u);
}

// In the first post "first" removes "second" before its turn and then itself, yet "third" must
// still be reached. The second post finds "third" alone.
TEST_F(NotificationCenterTest, AnObserverRemovedDuringAPostIsNotCalled) {
    auto first = make("first"), second = make("second"), third = make("third");
    observe(first.get(), "n");
    observe(second.get(), "n");
    observe(third.get(), "n");
    first->onReceipt = [&] {
        center()->removeObserver(second.get(), "n");
        center()->removeAllObservers(first.get());
    };
    center()->postNotification("n");
    center()->postNotification("n");
    EXPECT_EQ(journal_, (std::vector<std::string>{"first", "third", "third"}));
}

TEST_F(NotificationCenterTest, AnObserverThatDiesDuringAPostIsNotCalled) {
    auto killer = make("killer");
    // A raw pointer, since its one reference is given up by hand in the hook below and the pointer
    // is not used after that.
    Listener* victim = new Listener("victim", journal_);
    observe(killer.get(), "n");
    observe(victim, "n");
    killer->onReceipt = [&] { victim->release(); };
    center()->postNotification("n");
    EXPECT_EQ(journal_, std::vector<std::string>{"killer"});
}

// The running hook is a member of the listener it releases, so the center has to keep the listener
// alive until the call returns. The second post then finds nobody.
TEST_F(NotificationCenterTest, AnObserverMayDropItsLastReferenceWhileCalled) {
    Listener* selfish = new Listener("selfish", journal_);
    observe(selfish, "n");
    selfish->onReceipt = [selfish] { selfish->release(); };
    center()->postNotification("n");
    center()->postNotification("n");
    EXPECT_EQ(journal_, std::vector<std::string>{"selfish"});
}

// The hook runs in both posts, but the second registration of "late" is a duplicate and adds
// nothing. "late" is first called in the second post, after "first".
TEST_F(NotificationCenterTest, AnObserverAddedDuringAPostWaitsForTheNextPost) {
    auto first = make("first"), late = make("late");
    observe(first.get(), "n");
    first->onReceipt = [&] { observe(late.get(), "n"); };
    center()->postNotification("n");
    center()->postNotification("n");
    EXPECT_EQ(journal_, (std::vector<std::string>{"first", "first", "late"}));
}

}  // namespace
