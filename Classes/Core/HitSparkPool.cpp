#include "Core/HitSparkPool.h"

#include <utility>

namespace {

// A battle of 500 nets shows about a thousand sparks at once, one of 2,000 nets (the scaled
// benchmark) a few thousand; a pool never holds more than were on screen together, and past
// this many they are let go.
constexpr size_t kMaxIdleSparks = 4096;

/// Starts the spark's sequence: the one the file plays on reading, else its first.
void start(reef::TimelinePlayer& timeline) {
    const int autoPlay = timeline.getAutoPlaySequenceId();
    if (autoPlay >= 0)
        timeline.runSequence(autoPlay);
    else if (!timeline.getSequences().empty())
        timeline.runSequence(0);
}

}  // namespace

SceneLook HitSparkPool::take() {
    if (idle_.empty()) {
        SceneLook spark = SceneLook::read("yushouji1.ccbi");
        // Reading started the file's own sequence, if it names one.
        if (spark.timeline && spark.timeline->getRunningSequenceName().empty())
            start(*spark.timeline);
        return spark;
    }
    SceneLook spark = std::move(idle_.back());
    idle_.pop_back();
    if (spark.timeline)
        start(*spark.timeline);
    return spark;
}

void HitSparkPool::giveBack(SceneLook spark) {
    if (!spark || spark.root->getParent() || idle_.size() >= kMaxIdleSparks)
        return;
    idle_.push_back(std::move(spark));
}
