/*
 * Shares one job's numbered tasks between the calling thread and workers that sleep between jobs.
 * run publishes the job under the mutex and raises generation_ to wake them; each thread then
 * claims task numbers from an atomic counter. The job's function is only borrowed, so run stays
 * until no worker holds it.
 */
#include "render/BandWorkers.h"

#include <algorithm>

namespace reef {

BandWorkers::BandWorkers(int threads) {
    // Starts at 1 for the caller: 4 threads means 3 workers.
    for (int i = 1; i < std::max(threads, 1); ++i)
        threads_.emplace_back([this] { workerLoop(); });
}

BandWorkers::~BandWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void BandWorkers::run(int tasks, const std::function<void(int)>& work) {
    if (tasks <= 0)
        return;
    if (threads_.empty() || tasks == 1) {
        for (int task = 0; task < tasks; ++task)
            work(task);
        return;
    }
    {
        std::unique_lock lock(mutex_);
        // A worker that woke late for the last job may still hold it.
        idle_.wait(lock, [this] { return active_ == 0; });
        work_ = &work;
        tasks_ = tasks;
        nextTask_.store(0);
        tasksDone_.store(0);
        ++generation_;
    }
    wake_.notify_all();
    takeTasks(work, tasks);
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return tasksDone_.load() == tasks && active_ == 0; });
    work_ = nullptr;
}

void BandWorkers::takeTasks(const std::function<void(int)>& work, int tasks) {
    // fetch_add gives each number to one thread; a number at or past tasks means nothing is left.
    for (int task = nextTask_.fetch_add(1); task < tasks; task = nextTask_.fetch_add(1)) {
        work(task);
        tasksDone_.fetch_add(1);
    }
}

void BandWorkers::workerLoop() {
    uint64_t seen = 0;
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_)
            return;
        seen = generation_;
        // run may have finished the job and cleared work_ before this worker woke.
        if (!work_)
            continue;
        const std::function<void(int)>* work = work_;
        const int tasks = tasks_;
        ++active_;
        lock.unlock();
        takeTasks(*work, tasks);
        lock.lock();
        --active_;
        idle_.notify_all();
    }
}

}  // namespace reef
