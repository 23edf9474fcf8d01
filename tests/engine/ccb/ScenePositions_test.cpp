/*
 * Checks the pure functions that turn positions, sizes and scales from a scene file into points.
 * Tables pair a raw value and its type with the expected result, for a container whose sides
 * differ so that a mixed-up axis shows.
 */
#include "reef/ccb/ScenePositions.h"

#include <gtest/gtest.h>

namespace {

using reef::Point;
using reef::PositionType;
using reef::Size;
using reef::SizeType;

struct PositionCase {
    PositionType type;
    Point raw;
    Point expected;
};

TEST(ScenePositions, ConvertsEachPositionTypeAgainstTheContainer) {
    const Size container(400, 300);
    const float resolutionScale = 2;
    // Corner types measure inwards from their corner: 20 from the top of a 300 high container is
    // 280, and 10 from the right of a 400 wide one is 390. Percentages are not clamped, so -10 and
    // 110 give -40 and 330. The resolution type ignores the container and doubles both values.
    const PositionCase cases[] = {
        {PositionType::RelativeBottomLeft, {10, 20}, {10, 20}},
        {PositionType::RelativeTopLeft, {10, 20}, {10, 280}},
        {PositionType::RelativeTopRight, {10, 20}, {390, 280}},
        {PositionType::RelativeBottomRight, {10, 20}, {390, 20}},
        {PositionType::Percent, {25, 50}, {100, 150}},
        {PositionType::Percent, {-10, 110}, {-40, 330}},
        {PositionType::MultiplyResolution, {10, -20}, {20, -40}},
    };
    for (const auto& c : cases) {
        Point converted = reef::convertPosition(c.raw, c.type, container, resolutionScale);
        EXPECT_FLOAT_EQ(converted.x, c.expected.x) << "type " << static_cast<int>(c.type);
        EXPECT_FLOAT_EQ(converted.y, c.expected.y) << "type " << static_cast<int>(c.type);
    }
}

struct SizeCase {
    SizeType type;
    Size raw;
    Size expected;
};

TEST(ScenePositions, ConvertsEachSizeTypeAgainstTheContainer) {
    const Size container(400, 300);
    // The container-relative size is what remains after subtraction, 400 - 10 by 300 - 20. The
    // one-sided percent types convert one side and keep the other: 50% of 400 is 200 while the
    // height stays 20.
    const SizeCase cases[] = {
        {SizeType::Absolute, {10, 20}, {10, 20}},
        {SizeType::Percent, {50, 10}, {200, 30}},
        {SizeType::RelativeContainer, {10, 20}, {390, 280}},
        {SizeType::HorizontalPercent, {50, 20}, {200, 20}},
        {SizeType::VerticalPercent, {10, 50}, {10, 150}},
        {SizeType::MultiplyResolution, {10, 20}, {30, 60}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(reef::convertSize(c.raw, c.type, container, 3), c.expected)
            << "type " << static_cast<int>(c.type);
    }
}

// The same factor of 2 leaves an absolute scale at 1.5 and turns the resolution-bound one into 3.
TEST(ScenePositions, ScalesOnlyWhenAskedToFollowTheResolution) {
    EXPECT_FLOAT_EQ(reef::convertScale(1.5f, reef::ScaleType::Absolute, 2), 1.5f);
    EXPECT_FLOAT_EQ(reef::convertScale(1.5f, reef::ScaleType::MultiplyResolution, 2), 3);
}

}  // namespace
