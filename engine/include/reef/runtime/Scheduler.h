// Per-target timers and per-frame updates.
//
// A timer runs a callback every `interval` seconds (0 = every frame), first
// after `delay`, `repeat` more times after its first run (kRepeatForever for
// no end). A timer keeps the remainder of its elapsed time, so a 0.04 s timer
// averages 25 runs a second at 60 frames a second; it runs at most once per
// frame. Timers may be scheduled and unscheduled from inside any callback,
// their own included: an unscheduled timer never runs again, a new one first
// counts time on the next frame.
//
// Ownership: by default the scheduler retains a target from its first timer
// until its last one is unscheduled, so a plain object released while
// scheduled keeps running until unscheduled. Nodes schedule with
// TargetHold::Unowned instead: a node unschedules itself when destroyed, so a
// node that has left the stage is never kept alive by its timers.
//
// Timers are kept per target and unscheduled ones are dropped once per frame,
// so scheduling and unscheduling cost the same however many targets there are.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "reef/base/Selectors.h"

namespace reef {

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max();

    /// How the scheduler holds a target while it has timers.
    enum class TargetHold {
        Retained,  ///< one reference until its last timer is unscheduled
        Unowned,   ///< none: the target unschedules itself when destroyed (nodes do)
    };

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Schedules a member of `target`. Scheduling the same pair again is a mistake: it is
    /// reported and ignored (the first timer keeps running).
    void schedule(ScheduleSelector selector, Ref* target, float interval, unsigned repeat,
                  float delay, bool paused, TargetHold hold = TargetHold::Retained);
    void schedule(ScheduleSelector selector, Ref* target, float interval, bool paused) {
        schedule(selector, target, interval, kRepeatForever, 0, paused);
    }
    /// Schedules a function under a key unique per target (a second one is reported and ignored).
    void schedule(std::function<void(float)> callback, Ref* target, const std::string& key,
                  float interval, unsigned repeat, float delay, bool paused,
                  TargetHold hold = TargetHold::Retained);

    void unschedule(ScheduleSelector selector, Ref* target);
    void unschedule(const std::string& key, Ref* target);
    bool isScheduled(ScheduleSelector selector, Ref* target) const;
    bool isScheduled(const std::string& key, Ref* target) const;

    /// A per-frame update; lower priorities run first. Updates run before timers.
    /// Scheduling the update of a target again replaces it (a new priority, say).
    void scheduleUpdate(std::function<void(float)> callback, Ref* target, int priority, bool paused,
                        TargetHold hold = TargetHold::Retained);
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
    struct Timer;
    struct TargetTimers;

    Timer* find(Ref* target, ScheduleSelector selector, const std::string& key) const;
    TargetTimers& targetFor(Ref* target, TargetHold hold);
    void add(std::unique_ptr<Timer> timer, TargetTimers& owner);
    /// Gives a selector or function timer its target and timing, then adds it.
    void addTimed(std::unique_ptr<Timer> timer, Ref* target, float interval, unsigned repeat,
                  float delay, bool paused, TargetHold hold);
    void addUpdate(std::unique_ptr<Timer> timer);
    /// Marks a timer dead and takes it off its target; the target is released at the end.
    void kill(Timer& timer);
    void dropTargetIfDone(Ref* target);
    void compact();
    void releaseDropped();

    std::unordered_map<Ref*, TargetTimers> targets_;
    // The walk: updates by priority (in order of arrival), then timers in order of arrival.
    std::map<int, std::vector<std::unique_ptr<Timer>>> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::vector<std::unique_ptr<Timer>> updatesAdded_;  // updates added during the walk
    std::vector<Ref*> droppedTargets_;                  // retained targets to release
    size_t deadCount_ = 0;
    bool updating_ = false;
    float timeScale_ = 1;
};

}  // namespace reef
