// Per-target timers and per-frame updates.
//
// A timer runs a callback every `interval` seconds (0 = every frame), first
// after `delay`, `repeat` more times after its first run (kRepeatForever for
// no end). A timer keeps the remainder of its elapsed time, so a 0.04 s timer
// averages 25 runs a second at 60 frames a second; it runs at most once per
// frame. Timers may be scheduled and unscheduled from inside any callback,
// their own included: an unscheduled timer never runs again, a new one first
// counts time on the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "reef/base/Selectors.h"

namespace reef {

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Schedules a member of `target`. Scheduling the same pair again only updates its interval.
    void schedule(ScheduleSelector selector, Ref* target, float interval, unsigned repeat,
                  float delay, bool paused);
    void schedule(ScheduleSelector selector, Ref* target, float interval, bool paused) {
        schedule(selector, target, interval, kRepeatForever, 0, paused);
    }
    /// Schedules a function under a key unique per target.
    void schedule(std::function<void(float)> callback, Ref* target, const std::string& key,
                  float interval, unsigned repeat, float delay, bool paused);

    void unschedule(ScheduleSelector selector, Ref* target);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(ScheduleSelector selector, Ref* target) const;
    bool isScheduled(const std::string& key, Ref* target) const;

    /// A per-frame update; lower priorities run first. Updates run before timers.
    void scheduleUpdate(std::function<void(float)> callback, Ref* target, int priority,
                        bool paused);
    void unscheduleUpdate(Ref* target);

    /// Removes every timer and the update of `target`.
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void pauseTarget(Ref* target);
    void resumeTarget(Ref* target);
    bool isTargetPaused(Ref* target) const;

    /// Scales the time that timers see (1 = real time).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    /// Advances every unpaused update and timer by `dt` seconds.
    void update(float dt);

private:
    struct Entry;
    Entry* find(Ref* target, ScheduleSelector selector, const std::string& key) const;
    void add(std::unique_ptr<Entry> entry);
    void removeDead();
    void setPaused(Ref* target, bool paused);
    /// Visits the entries of this frame's walk and those waiting to join it.
    template <typename Visit>
    void forEachEntry(Visit&& visit) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> added_;
    bool updating_ = false;
    float timeScale_ = 1;
};

}  // namespace reef
