// One settings write at a time, as the battle stores the coins after every
// shot, against handing the same bytes to the kernel with a plain pwrite in
// the same folder. Each write is timed on its own; the counters give the
// median, the 99th percentile and the worst write in microseconds, and how
// many writes took longer than a millisecond.
//   fishing_bench --benchmark_filter='SettingsStore|Pwrite'
// "Paced" runs leave a millisecond between writes, as a frame would, so the
// background checkpoint finishes between them; back-to-back runs never wait.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "reef/storage/SettingsStore.h"

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// An empty folder in the build tree, on the same disk for every case.
std::string benchFolder(const std::string& name) {
    fs::path dir = fs::path(FISHING_BINARY_DIR) / "bench-data" / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir.string();
}

/// Times `write(i)` once per iteration and reports the latency percentiles.
void timeEachWrite(benchmark::State& state, const std::function<void(int)>& write) {
    const auto pause = std::chrono::microseconds(state.range(0));
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int i = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        write(++i);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        if (pause.count() > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(pause);
            state.ResumeTiming();
        }
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&micros](double fraction) {
        return micros[static_cast<size_t>(fraction * static_cast<double>(micros.size() - 1))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    state.counters["over_1ms"] =
        static_cast<double>(micros.end() - std::upper_bound(micros.begin(), micros.end(), 1000.0));
}

/// The coins as the store keeps them and as a plain file would: key and decimal value.
std::string record(int coins) {
    return "m_score=" + std::to_string(coins);
}

void SettingsStoreWrite(benchmark::State& state) {
    setenv("FISHING_DATA_DIR", benchFolder("store").c_str(), 1);
    reef::SettingsStore::resetInstance();
    reef::SettingsStore* store = reef::SettingsStore::getInstance();
    timeEachWrite(state, [store](int coins) { store->setIntegerForKey("m_score", coins); });
    reef::SettingsStore::resetInstance();
}

void SettingsStoreWriteAndFlush(benchmark::State& state) {
    setenv("FISHING_DATA_DIR", benchFolder("store-flush").c_str(), 1);
    reef::SettingsStore::resetInstance();
    reef::SettingsStore* store = reef::SettingsStore::getInstance();
    timeEachWrite(state, [store](int coins) {
        store->setIntegerForKey("m_score", coins);
        store->flush();
    });
    reef::SettingsStore::resetInstance();
}

/// A plain file rewritten in place: the least any store must do to survive a kill.
void PwriteRecord(benchmark::State& state) {
    std::string path = benchFolder("pwrite") + "/coins";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    timeEachWrite(state, [fd](int coins) {
        std::string bytes = record(coins);
        benchmark::DoNotOptimize(pwrite(fd, bytes.data(), bytes.size(), 0));
    });
    close(fd);
}

/// What the store's log receives per write: one page and its frame header, appended.
void PwriteLogFrame(benchmark::State& state) {
    std::string path = benchFolder("pwrite-frame") + "/log";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::string frame(4096 + 24, 'f');
    timeEachWrite(state, [fd, &frame](int i) {
        frame.replace(0, 16, record(i).substr(0, 16));
        off_t offset = static_cast<off_t>(i % 1000) * static_cast<off_t>(frame.size());
        benchmark::DoNotOptimize(pwrite(fd, frame.data(), frame.size(), offset));
    });
    close(fd);
}

/// The plain file made durable after each write, the peer of a write and flush().
void PwriteRecordAndFdatasync(benchmark::State& state) {
    std::string path = benchFolder("pwrite-sync") + "/coins";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    timeEachWrite(state, [fd](int coins) {
        std::string bytes = record(coins);
        benchmark::DoNotOptimize(pwrite(fd, bytes.data(), bytes.size(), 0));
        fdatasync(fd);
    });
    close(fd);
}

// Arguments: microseconds of pause between writes (0 = back to back).
BENCHMARK(SettingsStoreWrite)->Arg(0)->Arg(1000)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PwriteRecord)->Arg(0)->Arg(1000)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PwriteLogFrame)->Arg(0)->Iterations(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SettingsStoreWriteAndFlush)->Arg(0)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PwriteRecordAndFdatasync)->Arg(0)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
