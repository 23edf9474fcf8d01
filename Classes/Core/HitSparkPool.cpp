#include "HitSparkPool.h"

#include <utility>

namespace {

// A busy battle has a few hundred sparks on screen at its peak; more than that are let go.
constexpr size_t kMaxIdleSparks = 512;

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
