// The properties the timeline player animates, and how each is set at once,
// tweened between two keyframes, and converted (positions with the position
// type of the property's base value, against the parent's size).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "reef/base/Geometry.h"
#include "reef/ccb/TimelineData.h"

namespace reef {

class Node;

class AnimatedProperty {
public:
    enum class Kind {
        Position,
        Scale,
        Rotation,
        Opacity,
        Color,
        Visible,
        DisplayFrame,
        BezierPos,
        Start
    };

    /// The property animated under `name`, or nothing when the player does not
    /// animate that name with that type.
    static std::optional<Kind> kindOf(const std::string& name, PropertyType type);

    /// `base` is the property's base value, or empty when the file gave none; only its
    /// position or scale type is kept.
    AnimatedProperty(Kind kind, const PropertyValue& base, const Size& rootContainerSize,
                     float resolutionScale);

    /// Changes only at keyframes, never in between.
    bool isDiscrete() const;
    /// An immediate setting: at the start of a sequence, or at a keyframe without tween.
    void setAtOnce(Node* node, const PropertyValue& value) const;

    /// The node's state when a segment begins.
    using Start = std::array<float, 3>;
    Start capture(const Node* node) const;
    /// The state `progress` (eased) of the way from `start` to keyframe `to`;
    /// `from` is the segment's earlier keyframe, or null for a tween into the first.
    void tween(Node* node, const Start& start, const Keyframe* from, const Keyframe& to,
               float progress) const;
    /// The end of a segment: the value of `to`, reached.
    void arrive(Node* node, const Start& start, const Keyframe* from, const Keyframe& to) const;

private:
    Point position(const Node* node, const PropertyValue& value, size_t index) const;

    Kind kind_;
    /// The base value's position type (positions) or scale type (scales), else 0.
    int baseType_ = 0;
    Size rootContainerSize_;
    float resolutionScale_;
};

}  // namespace reef
