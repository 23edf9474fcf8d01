// The hit sparks of one battle: the short burst a fish shows when a net hits it and it
// survives. A finished spark is kept and started again for the next hit instead of the
// spark file being read, built and timed anew on every hit.
//
// Ownership: the battle owns its pool, so the kept sparks live no longer than the battle
// and the engine it runs in. A spark handed out belongs to whoever shows it until it is
// given back; a spark that goes with its fish is simply not given back.
#pragma once

#include <vector>

#include "Core/SceneLook.h"

class HitSparkPool {
public:
    /// A spark with its sequence started, not yet on stage: a finished one when the pool
    /// keeps one, else one read from "yushouji1.ccbi". Empty when the file cannot be read.
    SceneLook take();
    /// Keeps a finished spark, taken off the stage, for a later hit (beyond a fair number
    /// of kept sparks it is let go).
    void giveBack(SceneLook spark);
    /// How many finished sparks wait to be shown again.
    size_t idleCount() const { return idle_.size(); }

private:
    std::vector<SceneLook> idle_;
};
