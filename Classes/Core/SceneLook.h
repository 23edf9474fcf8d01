// A scene file read as a plain look: its root and its timeline player, without a root
// class of its own. Fish, cannons, auras and coin bursts are read this way.
#pragma once

#include "reef/base/RefPtr.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/scene/Node.h"

struct SceneLook {
    reef::RefPtr<reef::Node> root;
    reef::RefPtr<reef::TimelinePlayer> timeline;

    /// Reads `fileName` with a fresh reader on the shared loader library. A missing or broken
    /// file gives an empty look (the reader has logged why).
    static SceneLook read(const char* fileName);

    explicit operator bool() const { return static_cast<bool>(root); }
};
