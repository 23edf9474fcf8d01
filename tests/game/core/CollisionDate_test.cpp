#include "Core/CollisionDate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "TurnedBox.h"

namespace {

TEST(CollisionDateTest, BoxesOverlapByTheirCornersAndFarOnesAreRejectedFirst) {
    const CollisionDate net = turnedBox({500, 400}, {130, 90});
    struct Case {
        reef::Point centre;
        reef::Size size;
        float degrees;
        bool overlaps;
    };
    const Case cases[] = {
        {{500, 400}, {64, 36}, 0, true},    // inside the net
        {{590, 400}, {64, 36}, 0, true},    // a corner inside
        {{597, 400}, {64, 36}, 0, true},    // edges touching count
        {{600, 400}, {64, 36}, 0, false},   // just apart
        {{500, 470}, {64, 36}, 0, false},   // above, within the width reach
        {{500, 400}, {400, 20}, 0, true},   // laid across: no corner inside, the centres are
        {{500, 400}, {17, 120}, 0, true},   // a bullet across a flat fish
        {{590, 455}, {64, 36}, 45, false},  // turned away from the corner
        {{900, 400}, {64, 36}, 0, false},   // far
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.centre.x * 1000 + c.centre.y);
        const CollisionDate fish = turnedBox(c.centre, c.size, c.degrees);
        EXPECT_EQ(net.intersectsCollisionDate(fish), c.overlaps);
        EXPECT_EQ(fish.intersectsCollisionDate(net), c.overlaps);
    }
}

}  // namespace
