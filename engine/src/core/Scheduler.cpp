/*
 * Runs timed callbacks for targets: per-frame updates in priority order first, then timers with an
 * interval, delay and repeat count. While update() walks the entries, additions wait in a second
 * list and removals only mark entries dead, so a callback can schedule and unschedule without
 * disturbing the walk. Afterwards the dead are dropped and the additions merged, to run from the
 * next update() on. Entries keep only a target's address, so it must be unscheduled before it is
 * destroyed.
 */
#include "reef/core/Scheduler.h"

#include <algorithm>
#include <utility>

#include "reef/base/RefPtr.h"

namespace reef {

// One callback of a target: a selector timer, a function timer told apart by key, or a per-frame
// update, which leaves the timing fields unused.
struct Scheduler::Entry {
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

    void call(float dt) {
        // The callback may drop the last reference to its own target.
        RefPtr<Ref> keepAlive(target);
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
        // The first run comes when the delay is over, not one interval later: with delay 1 and
        // interval 0.5 the runs fall at 1, 1.5 and 2 s. Time beyond the delay counts towards the
        // next interval.
        if (waitingForDelay) {
            if (elapsed < delay)
                return false;
            elapsed -= delay;
            waitingForDelay = false;
        } else if (interval > 0) {
            if (elapsed < interval)
                return false;
            // Subtracting keeps the remainder, so the timer does not drift: interval 0.5 with 0.7
            // elapsed fires and carries 0.2 over. With 2 s elapsed, 1.5 is left and then cut to
            // 0.5, so the next frame fires again.
            elapsed -= interval;
        } else {
            elapsed = 0;
        }
        // At most one run per frame: a long frame catches up by one interval at most.
        if (interval > 0 && elapsed > interval)
            elapsed = interval;
        ++timesRun;
        // The repeat count leaves out the first run: 0 means one run, 2 means three.
        if (repeat != kRepeatForever && timesRun > repeat)
            dead = true;
        return true;
    }
};

Scheduler::Scheduler() = default;

template <typename Visit>
void Scheduler::forEachEntry(Visit&& visit) const {
    for (const auto* list : {&entries_, &added_}) {
        for (const auto& entry : *list)
            visit(*entry);
    }
}
Scheduler::~Scheduler() = default;

// Looks for a live timer by selector, or by key when the selector is null. Dead entries are passed
// over, so a callback that unschedules itself can schedule itself again in the same frame, as a
// new entry.
Scheduler::Entry* Scheduler::find(Ref* target, ScheduleSelector selector,
                                  const std::string& key) const {
    for (const auto* list : {&entries_, &added_}) {
        for (const auto& entry : *list) {
            if (entry->dead || entry->isUpdate || entry->target != target)
                continue;
            if (selector ? entry->selector == selector : (!entry->selector && entry->key == key)) {
                return entry.get();
            }
        }
    }
    return nullptr;
}

void Scheduler::add(std::unique_ptr<Entry> entry) {
    if (updating_) {
        added_.push_back(std::move(entry));
        return;
    }
    if (entry->isUpdate) {
        // Updates stay sorted by priority ahead of the timers, stable among equals.
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) {
            // With updates of priority 0 and 5 in place, a new one of priority 0 goes between
            // them.
            return !e->isUpdate || e->priority > entry->priority;
        });
        entries_.insert(it, std::move(entry));
    } else {
        entries_.push_back(std::move(entry));
    }
}

void Scheduler::schedule(ScheduleSelector selector, Ref* target, float interval, unsigned repeat,
                         float delay, bool paused) {
    // A timer already there keeps its repeat count, delay, elapsed time and paused state; only the
    // interval changes.
    if (Entry* existing = find(target, selector, {})) {
        existing->interval = interval;
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->selector = selector;
    entry->interval = interval;
    entry->repeat = repeat;
    entry->delay = delay;
    entry->waitingForDelay = delay > 0;
    entry->paused = paused;
    add(std::move(entry));
}

void Scheduler::schedule(std::function<void(float)> callback, Ref* target, const std::string& key,
                         float interval, unsigned repeat, float delay, bool paused) {
    if (Entry* existing = find(target, nullptr, key)) {
        existing->interval = interval;
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->function = std::move(callback);
    entry->key = key;
    entry->interval = interval;
    entry->repeat = repeat;
    entry->delay = delay;
    entry->waitingForDelay = delay > 0;
    entry->paused = paused;
    add(std::move(entry));
}

void Scheduler::unschedule(ScheduleSelector selector, Ref* target) {
    if (Entry* entry = find(target, selector, {}))
        entry->dead = true;
    removeDead();
}

void Scheduler::unschedule(const std::string& key, Ref* target) {
    if (Entry* entry = find(target, nullptr, key))
        entry->dead = true;
    removeDead();
}

bool Scheduler::isScheduled(ScheduleSelector selector, Ref* target) const {
    return find(target, selector, {}) != nullptr;
}

bool Scheduler::isScheduled(const std::string& key, Ref* target) const {
    return find(target, nullptr, key) != nullptr;
}

void Scheduler::scheduleUpdate(std::function<void(float)> callback, Ref* target, int priority,
                               bool paused) {
    // A target has at most one live update, and unlike with timers the newer replaces the older.
    unscheduleUpdate(target);
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->function = std::move(callback);
    entry->isUpdate = true;
    entry->priority = priority;
    entry->paused = paused;
    add(std::move(entry));
}

void Scheduler::unscheduleUpdate(Ref* target) {
    forEachEntry([&](Entry& entry) {
        if (entry.isUpdate && entry.target == target)
            entry.dead = true;
    });
    removeDead();
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    forEachEntry([&](Entry& entry) {
        if (entry.target == target)
            entry.dead = true;
    });
    removeDead();
}

void Scheduler::unscheduleAll() {
    forEachEntry([](Entry& entry) { entry.dead = true; });
    removeDead();
}

void Scheduler::pauseTarget(Ref* target) {
    setPaused(target, true);
}

void Scheduler::resumeTarget(Ref* target) {
    setPaused(target, false);
}

void Scheduler::setPaused(Ref* target, bool paused) {
    forEachEntry([&](Entry& entry) {
        if (entry.target == target)
            entry.paused = paused;
    });
}

bool Scheduler::isTargetPaused(Ref* target) const {
    for (const auto* list : {&entries_, &added_}) {
        for (const auto& entry : *list) {
            // The first live entry's flag is the answer; a target with no live entries counts as
            // not paused.
            if (entry->target == target && !entry->dead)
                return entry->paused;
        }
    }
    return false;
}

// During a walk the entry whose callback is running must outlive the call, even if it was just
// unscheduled.
void Scheduler::removeDead() {
    if (updating_)
        return;  // entries stay in place until the frame's walk is over
    auto isDead = [](const auto& entry) { return entry->dead; };
    std::erase_if(entries_, isDead);
    std::erase_if(added_, isDead);
}

void Scheduler::update(float dt) {
    dt *= timeScale_;
    updating_ = true;
    // Entries added during the walk wait in added_, so the vector is stable here.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry* entry = entries_[i].get();
        // A paused entry gathers no time, so a timer resumes where it stopped.
        if (entry->dead || entry->paused)
            continue;
        if (entry->isUpdate) {
            entry->call(dt);
        } else if (entry->advance(dt)) {
            // The callback gets all the time since its last run, the delay included on the first,
            // and the counter is back at zero before it starts.
            entry->call(static_cast<float>(std::exchange(entry->sinceLastRun, 0.0)));
        }
    }
    updating_ = false;
    // Dropped before the merge, so an entry both added and unscheduled during the walk never runs.
    removeDead();
    std::vector<std::unique_ptr<Entry>> added;
    added.swap(added_);
    for (auto& entry : added)
        add(std::move(entry));
}

}  // namespace reef
