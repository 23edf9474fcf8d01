// A few threads that share out numbered tasks: the software renderer's bands of rows.
// The caller works too, and run() returns when every task is done, so a task may use
// anything the caller holds. With one thread there are no extra threads at all.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace reef {

class BandWorkers {
public:
    /// `threads` counts the caller's own; it is at least 1.
    explicit BandWorkers(int threads);
    ~BandWorkers();
    BandWorkers(const BandWorkers&) = delete;
    BandWorkers& operator=(const BandWorkers&) = delete;

    /// Calls `work(task)` once for every task in [0, tasks) and returns when all are done.
    void run(int tasks, const std::function<void(int)>& work);
    int threads() const { return static_cast<int>(threads_.size()) + 1; }

private:
    void workerLoop();
    /// Takes tasks until none is left.
    void takeTasks(const std::function<void(int)>& work, int tasks);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    const std::function<void(int)>* work_ = nullptr;
    int tasks_ = 0;
    std::atomic<int> nextTask_{0};
    std::atomic<int> tasksDone_{0};
    /// Workers between taking a job and finishing with it; a new job waits for none.
    int active_ = 0;
    uint64_t generation_ = 0;
    bool stopping_ = false;
};

}  // namespace reef
