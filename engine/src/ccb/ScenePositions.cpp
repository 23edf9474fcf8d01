/*
 * Turns the raw positions, sizes and scales of a scene file into final values, using the container
 * size and the resolution scale. Each function is pure and depends only on its arguments. A type
 * value outside the enum leaves the raw value unchanged.
 */
#include "reef/ccb/ScenePositions.h"

namespace reef {

// The corner types measure inwards from their corner. In a 480x320 container, raw (10, 20) from
// the top left becomes (10, 300), and 50, 25 as percent becomes (240, 80).
Point convertPosition(Point raw, PositionType type, const Size& container, float resolutionScale) {
    switch (type) {
        case PositionType::RelativeBottomLeft:
            return raw;
        case PositionType::RelativeTopLeft:
            return {raw.x, container.height - raw.y};
        case PositionType::RelativeTopRight:
            return {container.width - raw.x, container.height - raw.y};
        case PositionType::RelativeBottomRight:
            return {container.width - raw.x, raw.y};
        case PositionType::Percent:
            return {raw.x * container.width / 100.0f, raw.y * container.height / 100.0f};
        case PositionType::MultiplyResolution:
            return raw * resolutionScale;
    }
    return raw;
}

// RelativeContainer treats the raw size as a margin to take off: 20x20 in a 480x320 container
// gives 460x300. A raw size larger than the container gives a negative result.
Size convertSize(Size raw, SizeType type, const Size& container, float resolutionScale) {
    switch (type) {
        case SizeType::Absolute:
            return raw;
        case SizeType::Percent:
            return {raw.width * container.width / 100.0f, raw.height * container.height / 100.0f};
        case SizeType::RelativeContainer:
            return {container.width - raw.width, container.height - raw.height};
        case SizeType::HorizontalPercent:
            return {raw.width * container.width / 100.0f, raw.height};
        case SizeType::VerticalPercent:
            return {raw.width, raw.height * container.height / 100.0f};
        case SizeType::MultiplyResolution:
            return raw * resolutionScale;
    }
    return raw;
}

float convertScale(float raw, ScaleType type, float resolutionScale) {
    return type == ScaleType::MultiplyResolution ? raw * resolutionScale : raw;
}

}  // namespace reef
