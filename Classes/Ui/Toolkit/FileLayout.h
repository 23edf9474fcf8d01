// A screen's layout as its scene file gives it, kept so that the screen can be
// laid out again for a new design size (a resized window) without being built
// again, which would lose what play has done on it.
//
// The screen captures its tree right after the file made it, before it adds
// anything of its own. For a new layout the file is read again at the current
// design size, in plain engine nodes (the screen's own classes stand in as the
// engine classes they derive from, so none of the screen's code runs), and every
// captured node moves and resizes by what its twin in that reading changed since
// the last layout. A node that play moved keeps its own move; what the screen
// added later rides along with the node it was added to.
#pragma once

#include <string>
#include <vector>

#include "reef/base/Geometry.h"
#include "reef/base/RefPtr.h"
#include "reef/base/WeakRef.h"
#include "reef/scene/Node.h"

class FileLayout {
public:
    /// Remembers `root`'s tree as `fileName` (a built scene file, ".ccbi" included) just made
    /// it, before anything else is added to it.
    void capture(reef::Node* root, const char* fileName);

    /// Lays the captured nodes out again for the current design size. False, with a log line
    /// and nothing moved, when nothing was captured or the file now gives another tree.
    bool relayout();

    const std::string& fileName() const { return fileName_; }

private:
    struct Placed {
        reef::WeakRef<reef::Node> node;
        reef::Point position;
        reef::Size size;
    };

    /// The file read at the current design size in engine nodes, or null.
    reef::RefPtr<reef::Node> readPlain() const;

    std::string fileName_;
    std::vector<Placed> placed_;
};
