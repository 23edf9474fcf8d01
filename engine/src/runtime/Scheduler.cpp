/*
 * Calls functions and member selectors on targets over time: updates run every frame, timers after
 * an interval or a delay. timers_, updates_ and, during the walk, updatesAdded_ own the Timer
 * objects, while targets_ lists each target's live ones by raw pointer. kill() takes a timer off
 * that list and marks it dead but leaves the object in place, so a callback may unschedule even
 * itself; compact() frees the dead ones later. Retained targets whose last timer went are queued,
 * and releaseDropped() lets go of them at the end of the calls that kill.
 */
#include "reef/runtime/Scheduler.h"

#include <algorithm>
#include <utility>

#include "reef/base/Check.h"
#include "reef/base/RefPtr.h"

namespace reef {
namespace {

// Below this many dead timers the scheduler waits for the frame's compaction.
constexpr size_t kCompactionFloor = 256;

}  // namespace

struct Scheduler::Timer {
    Ref* target = nullptr;
    ScheduleSelector selector = nullptr;
    std::function<void(float)> function;
    std::string key;
    bool isUpdate = false;
    int priority = 0;
    float interval = 0;
    float delay = 0;
    unsigned repeat = kRepeatForever;
    unsigned timesRun = 0;
    // Summed in double: sixty float steps of 1/60 s add up to less than one second.
    double elapsed = 0;
    double sinceLastRun = 0;  // what the callback is told: time since its previous run
    bool waitingForDelay = false;
    bool paused = false;
    bool dead = false;

    // An update is never found by selector or key. A keyed lookup also skips selector timers,
    // whose key stays empty and would otherwise match an empty key.
    bool matches(ScheduleSelector wanted, const std::string& wantedKey) const {
        if (isUpdate)
            return false;
        return wanted ? selector == wanted : (!selector && key == wantedKey);
    }

    void call(float dt) {
        // The callback may drop the last reference to its own target.
        auto keepAlive = RefPtr<Ref>::retain(target);
        if (selector) {
            (target->*selector)(dt);
        } else {
            function(dt);
        }
    }

    // Advances a timer; returns whether it fires this frame (state is updated first,
    // so a callback that asks sees the timer already spent).
    bool advance(float dt) {
        elapsed += dt;
        sinceLastRun += dt;
        // The delay takes the place of the first interval: with delay 1 and interval 0.5, the
        // first run is due at 1 s and the second at 1.5 s.
        if (waitingForDelay) {
            if (elapsed < delay)
                return false;
            elapsed -= delay;
            waitingForDelay = false;
        } else if (interval > 0) {
            if (elapsed < interval)
                return false;
            // The remainder carries over, so late frames do not slow the rate. With interval 0.5
            // and steps of 0.3, runs fall at 0.6 s, leaving 0.1, and at 1.2 s, leaving 0.2.
            elapsed -= interval;
        } else {
            elapsed = 0;
        }
        // At most one run per frame: a long frame catches up by one interval at most.
        if (interval > 0 && elapsed > interval)
            elapsed = interval;
        ++timesRun;
        return true;
    }

    // repeat counts the runs after the first. With repeat = 2, a timesRun of 1 or 2 is not above
    // it and 3 is, so the third run is the last; with repeat = 0 the timer runs once.
    bool isSpent() const { return repeat != kRepeatForever && timesRun > repeat; }
};

struct Scheduler::TargetTimers {
    // Whether this entry holds a reference to its target, given back through droppedTargets_.
    // Without one, the target must be unscheduled before it is destroyed.
    bool retained = false;
    std::vector<Timer*> timers;  // the live timers and the update of one target
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() {
    unscheduleAll();
}

Scheduler::Timer* Scheduler::find(Ref* target, ScheduleSelector selector,
                                  const std::string& key) const {
    auto found = targets_.find(target);
    if (found == targets_.end())
        return nullptr;
    for (Timer* timer : found->second.timers) {
        if (timer->matches(selector, key))
            return timer;
    }
    return nullptr;
}

Scheduler::TargetTimers& Scheduler::targetFor(Ref* target, TargetHold hold) {
    auto [it, added] = targets_.try_emplace(target);
    // Only the call that creates the entry decides the hold. One reference covers all of the
    // target's timers, so later calls do not retain again.
    if (added && hold == TargetHold::Retained) {
        target->retain();
        it->second.retained = true;
    }
    return it->second;
}

void Scheduler::add(std::unique_ptr<Timer> timer, TargetTimers& owner) {
    owner.timers.push_back(timer.get());
    if (timer->isUpdate) {
        addUpdate(std::move(timer));
    } else {
        // Appended: a walk in progress stops at the timers it began with.
        timers_.push_back(std::move(timer));
    }
}

void Scheduler::addUpdate(std::unique_ptr<Timer> timer) {
    // A new priority group put into updates_ mid-walk could still be reached by the walk in this
    // same frame.
    if (updating_) {
        updatesAdded_.push_back(std::move(timer));
        return;
    }
    updates_[timer->priority].push_back(std::move(timer));
}

void Scheduler::schedule(ScheduleSelector selector, Ref* target, float interval, unsigned repeat,
                         float delay, bool paused, TargetHold hold) {
    if (!REEF_CHECK(target && selector, "Scheduler: a timer needs a target and a selector"))
        return;
    // Checked before targetFor(), so a refused call neither creates an entry nor retains the
    // target.
    if (!REEF_CHECK(!find(target, selector, {}),
                    "Scheduler: this selector is already scheduled on %p; the second is ignored",
                    static_cast<void*>(target))) {
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->selector = selector;
    addTimed(std::move(timer), target, interval, repeat, delay, paused, hold);
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused,
                         TargetHold hold) {
    if (!REEF_CHECK(target && callback, "Scheduler: timer '%s' needs a target and a function",
                    key.c_str())) {
        return;
    }
    if (!REEF_CHECK(!find(target, nullptr, key),
                    "Scheduler: timer '%s' is already scheduled on %p; the second is ignored",
                    key.c_str(), static_cast<void*>(target))) {
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->function = std::move(callback);
    timer->key = key;
    addTimed(std::move(timer), target, interval, repeat, delay, paused, hold);
}

void Scheduler::addTimed(std::unique_ptr<Timer> timer, Ref* target, float interval, unsigned repeat,
                         float delay, bool paused, TargetHold hold) {
    timer->target = target;
    timer->interval = interval;
    timer->repeat = repeat;
    timer->delay = delay;
    // A delay of zero or less means none: the first run then waits for one interval, or comes on
    // the timer's first step when the interval is not positive either.
    timer->waitingForDelay = delay > 0;
    timer->paused = paused;
    add(std::move(timer), targetFor(target, hold));
}

// Takes a timer out of service without freeing it, since its callback may be running right now. A
// second kill stops at the flag, or deadCount_ would count the timer twice.
void Scheduler::kill(Timer& timer) {
    if (timer.dead)
        return;
    timer.dead = true;
    ++deadCount_;
    auto found = targets_.find(timer.target);
    if (found == targets_.end())
        return;
    std::erase(found->second.timers, &timer);
    dropTargetIfDone(timer.target);
}

void Scheduler::dropTargetIfDone(Ref* target) {
    auto found = targets_.find(target);
    if (found == targets_.end() || !found->second.timers.empty())
        return;
    if (found->second.retained)
        droppedTargets_.push_back(target);
    targets_.erase(found);
}

void Scheduler::releaseDropped() {
    // Released once the lists are consistent: a destructor may call back in.
    while (!droppedTargets_.empty()) {
        std::vector<Ref*> dropped;
        dropped.swap(droppedTargets_);
        for (Ref* target : dropped)
            target->release();
    }
    // Removals outside update() would otherwise pile up dead timers until the next frame. Asking
    // for more than half keeps the cost of a pass in proportion: 300 dead with 500 timers
    // compacts, 300 with 700 waits.
    if (!updating_ && deadCount_ > kCompactionFloor && 2 * deadCount_ > timers_.size())
        compact();
}

void Scheduler::unschedule(ScheduleSelector selector, Ref* target) {
    if (Timer* timer = find(target, selector, {}))
        kill(*timer);
    releaseDropped();
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (Timer* timer = find(target, nullptr, key))
        kill(*timer);
    releaseDropped();
}

bool Scheduler::isScheduled(ScheduleSelector selector, Ref* target) const {
    return find(target, selector, {}) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const {
    return find(target, nullptr, key) != nullptr;
}

void Scheduler::scheduleUpdate(std::function<void(float)> callback, Ref* target, int priority,
                               bool paused, TargetHold hold) {
    if (!REEF_CHECK(target && callback, "Scheduler: an update needs a target and a function"))
        return;
    TargetTimers& owner = targetFor(target, hold);
    auto old = std::find_if(owner.timers.begin(), owner.timers.end(),
                            [](Timer* timer) { return timer->isUpdate; });
    // Taken out of the iterator now, since add() grows the same vector and may invalidate it.
    Timer* replaced = old == owner.timers.end() ? nullptr : *old;
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->function = std::move(callback);
    timer->isUpdate = true;
    timer->priority = priority;
    timer->paused = paused;
    // The new update is in place first, so the target never looks unscheduled in between.
    add(std::move(timer), owner);
    if (replaced)
        kill(*replaced);
    releaseDropped();
}

void Scheduler::unscheduleUpdate(Ref* target) {
    auto found = targets_.find(target);
    if (found == targets_.end())
        return;
    for (Timer* timer : found->second.timers) {
        if (timer->isUpdate) {
            // kill() erases from the list being walked and may drop the whole entry, so the loop
            // has to end here.
            kill(*timer);
            break;
        }
    }
    releaseDropped();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    auto found = targets_.find(target);
    if (found == targets_.end())
        return;
    // A copy, because each kill() erases from the original and the last one removes the entry that
    // holds it.
    std::vector<Timer*> timers = found->second.timers;
    for (Timer* timer : timers)
        kill(*timer);
    releaseDropped();
}

void Scheduler::unscheduleAll() {
    std::vector<Timer*> timers;
    for (const auto& [target, owner] : targets_)
        timers.insert(timers.end(), owner.timers.begin(), owner.timers.end());
    for (Timer* timer : timers)
        kill(*timer);
    releaseDropped();
}

void Scheduler::pauseTarget(Ref* target) {
    if (auto found = targets_.find(target); found != targets_.end()) {
        for (Timer* timer : found->second.timers)
            timer->paused = true;
    }
}

void Scheduler::resumeTarget(Ref* target) {
    if (auto found = targets_.find(target); found != targets_.end()) {
        for (Timer* timer : found->second.timers)
            timer->paused = false;
    }
}

bool Scheduler::isTargetPaused(Ref* target) const {
    auto found = targets_.find(target);
    if (found == targets_.end() || found->second.timers.empty())
        return false;
    return found->second.timers.front()->paused;
}

// Must not run while update() walks the lists: it would shift their indices and could free a timer
// whose callback is still running.
void Scheduler::compact() {
    auto isDead = [](const auto& timer) { return timer->dead; };
    std::erase_if(timers_, isDead);
    for (auto it = updates_.begin(); it != updates_.end();) {
        std::erase_if(it->second, isDead);
        it = it->second.empty() ? updates_.erase(it) : std::next(it);
    }
    deadCount_ = 0;
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;
    // Updates added during the walk wait in updatesAdded_; timers added during it are
    // appended to timers_ beyond the count the walk began with. Timer objects stay put.
    for (auto& [priority, updates] : updates_) {
        for (size_t i = 0, count = updates.size(); i < count; ++i) {
            Timer* timer = updates[i].get();
            // Updates get the scaled dt as it is and skip advance(), which only timers need.
            if (!timer->dead && !timer->paused)
                timer->call(dt);
        }
    }
    for (size_t i = 0, count = timers_.size(); i < count; ++i) {
        Timer* timer = timers_[i].get();
        if (timer->dead || timer->paused || !timer->advance(dt))
            continue;
        // A spent timer is gone before its last call, so the callback sees it unscheduled.
        auto keepAlive = RefPtr<Ref>::retain(timer->target);
        if (timer->isSpent())
            kill(*timer);
        // The callback is told the time that really built up, not the interval: a 2 s frame on a
        // 0.5 s timer makes one call with 2. The sum is zeroed before the call starts.
        timer->call(static_cast<float>(std::exchange(timer->sinceLastRun, 0.0)));
    }
    updating_ = false;
    compact();
    std::vector<std::unique_ptr<Timer>> added;
    added.swap(updatesAdded_);
    // updating_ must be false by now, or addUpdate() would send these back to updatesAdded_.
    // Updates killed while waiting are freed with the local list.
    for (auto& timer : added) {
        if (!timer->dead)
            addUpdate(std::move(timer));
    }
    releaseDropped();
}

}  // namespace reef
