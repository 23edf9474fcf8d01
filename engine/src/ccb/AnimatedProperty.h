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
    bool isDiscrete() const {
        return kind_ == Kind::Visible || kind_ == Kind::DisplayFrame || kind_ == Kind::Start;
    }
    /// An immediate setting: at the start of a sequence, or at a keyframe without tween.
    void setAtOnce(Node* node, const PropertyValue& value) const;

    /// The node's state when a segment begins.
    using Start = std::array<float, 3>;
    Start capture(const Node* node) const;
    /// The numbers a tween reads from a segment's keyframes, taken out when the segment
    /// begins: the frames of the tween then read no keyframe (each lies elsewhere in
    /// memory, and a busy battle tweens a couple of thousand tracks a frame).
    struct Ends {
        // The later keyframe's numbers, in layout order (scales already converted).
        std::array<float, 4> to{};
        std::array<float, 2> fromControl{};  // "bezierPos": the earlier keyframe's second point
        bool hasFrom = false;                // false for the tween into the first keyframe
    };
    /// The ends of the segment from `from` (null for the tween into the first keyframe) to
    /// `to`; nothing for a discrete property.
    Ends endsOf(const Keyframe* from, const Keyframe& to) const;
    /// The state `progress` (eased) of the way from `start` to the segment's later keyframe.
    void tween(Node* node, const Start& start, const Ends& ends, float progress) const;
    /// The end of a segment: the value of `to`, reached.
    void arrive(Node* node, const Start& start, const Ends& ends, const Keyframe& to) const;

private:
    Point position(const Node* node, const PropertyValue& value, size_t index) const;
    /// A keyframe's x, y converted with the base value's position type, against the parent.
    Point converted(const Node* node, float x, float y) const;

    Kind kind_;
    /// The base value's position type (positions) or scale type (scales), else 0.
    int baseType_ = 0;
    Size rootContainerSize_;
    float resolutionScale_;
};

}  // namespace reef
