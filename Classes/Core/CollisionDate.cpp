#include "Core/CollisionDate.h"

#include <cmath>

void CollisionDate::setTransAndRect(const reef::AffineTransform& toNode, const reef::Rect& box) {
    transform = toNode;
    rect = box;
    centre = reef::Point(box.getMidX(), box.getMidY());
    size = box.size;
}

bool CollisionDate::intersectsCollisionDate(const CollisionDate& other) const {
    // Far pairs are the rule: reject them on the centres before any corner is mapped.
    double dx = static_cast<double>(centre.x) - other.centre.x;
    double dy = static_cast<double>(centre.y) - other.centre.y;
    double reach = (static_cast<double>(size.width) + other.size.width) * 0.5;
    if (dx * dx + dy * dy > reach * reach)
        return false;
    return anyCornerInside(rect, other.transform, other.size) ||
           anyCornerInside(other.rect, transform, size);
}

bool CollisionDate::anyCornerInside(const reef::Rect& box, const reef::AffineTransform& toNode,
                                    const reef::Size& inside) {
    const float x0 = box.origin.x;
    const float y0 = box.origin.y;
    const float x1 = x0 + box.size.width;
    const float y1 = y0 + box.size.height;
    // The four corners, then the centre: two boxes laid across each other (a bullet over a
    // flat fish) have no corner inside the other, but each one's centre is.
    const reef::Point corners[5] = {
        {x0, y0}, {x0, y1}, {x1, y0}, {x1, y1}, {(x0 + x1) / 2, (y0 + y1) / 2}};
    for (const reef::Point& corner : corners) {
        reef::Point p = toNode.apply(corner);
        if (p.x >= 0 && p.x <= inside.width && p.y >= 0 && p.y <= inside.height)
            return true;
    }
    return false;
}
