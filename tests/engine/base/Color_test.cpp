#include "reef/base/Color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

uint8_t byLibrary(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

// Opacity and colour tweens round through roundedByte: it must give what lround gave, at
// every half and on either side of it, and beyond the ends.
TEST(RoundedByte, IsTheLibrarysRoundingAfterAClamp) {
    for (int step = -2000; step <= 2 * 2600; ++step) {
        const float value = static_cast<float>(step) / 16;
        for (float near : {std::nextafter(value, -1e9f), value, std::nextafter(value, 1e9f)})
            ASSERT_EQ(reef::roundedByte(near), byLibrary(near)) << near;
    }
    for (float value :
         {-0.0f, 0.49999997f, 254.49998f, 254.5f, 1e30f, -1e30f,
          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        EXPECT_EQ(reef::roundedByte(value), byLibrary(value)) << value;
    }
}

}  // namespace
