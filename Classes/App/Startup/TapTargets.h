// The gallery's check of what a player can tap: every button, menu item and card on
// screen lies inside the frame and over no other one. Only the targets a player can reach
// count: shown and enabled, and, while a dialog or panel dims the screen, only its own.
#pragma once

#include <string>
#include <vector>

#include "reef/base/Geometry.h"

namespace reef {
class Node;
}

class TapTargets {
public:
    struct Target {
        reef::Node* node = nullptr;
        reef::Rect world;       ///< where it takes touches, in frame points
        bool scrolled = false;  ///< inside a scroll view, which clips it and may move it out
    };

    /// The part of `root` a player can reach: the dialog or panel that dims the screen (the
    /// parent of its shade), else `root` itself.
    static reef::Node* reachableScope(reef::Node* root);
    /// The targets a player can reach in `root`.
    static std::vector<Target> reachable(reef::Node* root);
    /// One line per fault: a target over another ("overlaps"), or not wholly inside the frame
    /// of `frame` points ("leaves the frame").
    static std::vector<std::string> misfitsIn(reef::Node* root, const reef::Size& frame);
};
