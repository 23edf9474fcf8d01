// A scene file read as a plain look: its root and its timeline player, without a root
// class of its own. Fish, cannons, auras and coin bursts are read this way.
#pragma once

#include "reef/base/RefPtr.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/scene/Node.h"

struct SceneLook {
    reef::RefPtr<reef::Node> root;
    reef::RefPtr<reef::TimelinePlayer> timeline;

    /// Reads `fileName` (".ccbi" appended when missing) with a fresh reader on the shared
    /// loader library; the file's bytes are read from disk once. A missing or broken file
    /// gives an empty look, with a log line.
    static SceneLook read(const char* fileName);

    explicit operator bool() const { return static_cast<bool>(root); }
};
