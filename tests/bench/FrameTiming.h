// How the whole-process sprite programs time their frames, the same for each:
// 30 frames to warm up (uploads, first allocations), then the measured ones.
#pragma once

#include <chrono>

namespace bench {

/// Milliseconds per frame over `frames` calls of `frame`, after the warm-up.
template <typename Frame>
double millisecondsPerFrame(int frames, Frame frame) {
    for (int i = 0; i < 30; ++i)
        frame();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        frame();
    std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

}  // namespace bench
