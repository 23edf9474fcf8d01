// The collision record of a fish or a bullet: an oriented box, kept as the owner's
// world-to-node transform, its box in world space, its centre and its size.
//
// Records are plain values refreshed in place before each hit test, so a test
// allocates nothing.
#pragma once

#include "reef/base/Geometry.h"

class CollisionDate {
public:
    /// Takes a new world-to-node transform and world box; centre and size follow the box.
    void setTransAndRect(const reef::AffineTransform& transform, const reef::Rect& rect);

    /// Whether the two boxes overlap: no when the centres are farther apart than half the
    /// summed widths; otherwise yes when a corner or the centre of either box lies inside
    /// the other.
    bool intersectsCollisionDate(const CollisionDate& other) const;

    const reef::AffineTransform& getTransform() const { return transform; }
    const reef::Rect& getRect() const { return rect; }
    const reef::Point& getCentre() const { return centre; }
    const reef::Size& getSize() const { return size; }

private:
    /// Whether a corner or the centre of `box` (world space), mapped by `toNode`, lies in
    /// (0, 0, `inside`).
    static bool anyCornerInside(const reef::Rect& box, const reef::AffineTransform& toNode,
                                const reef::Size& inside);

    reef::AffineTransform transform;
    reef::Rect rect;
    reef::Point centre;
    reef::Size size;
};
