/*
 * Turns keyframe values into settings on a node. A name and type select a kind, and nearly every
 * method switches on it to know how the value's numbers are laid out. For a segment, the node's
 * state is captured and the keyframes' numbers are extracted once; each frame then blends the two,
 * and arrival applies the end. Immediate settings skip all that and write the keyframe's value
 * directly. Positions stay unconverted until they are applied, because they depend on the node's
 * parent.
 */
#include "AnimatedProperty.h"

#include <algorithm>
#include <cmath>

#include "SceneResources.h"
#include "reef/base/Color.h"
#include "reef/ccb/GExPosProperty.h"
#include "reef/ccb/GPlayOperation.h"
#include "reef/ccb/ScenePositions.h"
#include "reef/scene/Node.h"
#include "reef/scene/Sprite.h"

namespace reef {
namespace {

using Kind = AnimatedProperty::Kind;

struct Known {
    const char* name;
    PropertyType type;
    Kind kind;
};

// Both name and type must match: "scale" stored with the type Degrees finds no entry and is not
// animated.
constexpr Known kKnown[] = {
    {"position", PropertyType::Position, Kind::Position},
    {"scale", PropertyType::Scale, Kind::Scale},
    {"rotation", PropertyType::Degrees, Kind::Rotation},
    {"opacity", PropertyType::Byte, Kind::Opacity},
    {"color", PropertyType::Color3, Kind::Color},
    {"visible", PropertyType::Check, Kind::Visible},
    {"displayFrame", PropertyType::SpriteFrame, Kind::DisplayFrame},
    {"bezierPos", PropertyType::ExPos, Kind::BezierPos},
    {"start", PropertyType::Check, Kind::Start},
};

// The value must hold a float at this index: another alternative makes std::get throw, and the
// index itself is not checked.
float number(const PropertyValue& value, size_t index) {
    return std::get<float>(value[index]);
}
int integer(const PropertyValue& value, size_t index) {
    return static_cast<int>(std::get<int64_t>(value[index]));
}
bool flag(const PropertyValue& value) {
    return std::get<bool>(value[0]);
}

float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}
uint8_t lerpByte(float from, float to, float t) {
    return roundedByte(lerp(from, to, t));
}

// The four weights always sum to 1, so t = 0 gives p0 and t = 1 gives p3. At t = 0.5 they are
// 0.125, 0.375, 0.375 and 0.125.
Point cubicBezier(Point p0, Point c1, Point c2, Point p3, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
}

/// Where the base value of a property keeps its position or scale type, if it has one:
/// positions carry x, y, type; extended ones x1, y1, x2, y2, type; scales x, y, type.
std::optional<size_t> typeIndexOf(Kind kind) {
    switch (kind) {
        case Kind::Position:
        case Kind::Scale:
            return 2;
        case Kind::BezierPos:
            return 4;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<Kind> AnimatedProperty::kindOf(const std::string& name, PropertyType type) {
    for (const Known& known : kKnown) {
        if (name == known.name && type == known.type)
            return known.kind;
    }
    return std::nullopt;
}

AnimatedProperty::AnimatedProperty(Kind kind, const PropertyValue& base,
                                   const Size& rootContainerSize, float resolutionScale)
    : kind_(kind), rootContainerSize_(rootContainerSize), resolutionScale_(resolutionScale) {
    std::optional<size_t> typeIndex = typeIndexOf(kind);
    // An empty or short base leaves the type at 0. A position's type sits at index 2, so its base
    // needs at least three entries.
    if (typeIndex && *typeIndex < base.size())
        baseType_ = integer(base, *typeIndex);
}

// `index` is where the pair's x lies; y is read from the entry after it.
Point AnimatedProperty::position(const Node* node, const PropertyValue& value, size_t index) const {
    return converted(node, number(value, index), number(value, index + 1));
}

// The parent's size is read on every call, so a parent resized during a tween moves the tween's
// end with it. A node without a parent is measured against the root container.
Point AnimatedProperty::converted(const Node* node, float x, float y) const {
    // Position keyframes carry x, y; extended ones x1, y1, x2, y2; the type is the base's.
    Size container = node->getParent() ? node->getParent()->getContentSize() : rootContainerSize_;
    return convertPosition({x, y}, static_cast<PositionType>(baseType_), container,
                           resolutionScale_);
}

void AnimatedProperty::setAtOnce(Node* node, const PropertyValue& value) const {
    switch (kind_) {
        case Kind::Position:
            node->setPosition(position(node, value, 0));
            break;
        case Kind::Scale: {
            auto type = static_cast<ScaleType>(baseType_);
            node->setScaleX(convertScale(number(value, 0), type, resolutionScale_));
            node->setScaleY(convertScale(number(value, 1), type, resolutionScale_));
            break;
        }
        case Kind::Rotation:
            node->setRotation(number(value, 0));
            break;
        case Kind::Opacity:
            // The cast keeps only the low eight bits, so 256 would become 0 rather than 255.
            node->setOpacity(static_cast<uint8_t>(integer(value, 0)));
            break;
        case Kind::Color:
            node->setColor({static_cast<uint8_t>(integer(value, 0)),
                            static_cast<uint8_t>(integer(value, 1)),
                            static_cast<uint8_t>(integer(value, 2))});
            break;
        case Kind::Visible:
            node->setVisible(flag(value));
            break;
        case Kind::DisplayFrame:
            // Nodes that are not sprites are left alone, and when no frame is found the sprite
            // keeps the picture it had.
            if (auto* sprite = dynamic_cast<Sprite*>(node)) {
                SpriteFrame* frame = findSceneSpriteFrame(std::get<std::string>(value[0]),
                                                          std::get<std::string>(value[1]));
                if (frame)
                    sprite->setDisplayFrame(frame);
            }
            break;
        case Kind::BezierPos:
            // Only a node that carries the record takes an immediate setting.
            if (auto* record = dynamic_cast<GExPosProperty*>(node)) {
                // The record takes the keyframe's raw numbers, while the node itself moves to the
                // first pair converted.
                record->firstX = number(value, 0);
                record->firstY = number(value, 1);
                record->secondX = number(value, 2);
                record->secondY = number(value, 3);
                node->setPosition(position(node, value, 0));
            }
            break;
        case Kind::Start:
            GPlayOperation::DoPlay(node, flag(value));
            break;
    }
}

// The numbers are the node's own, already converted, so a tween starts from wherever the node
// really is rather than from the earlier keyframe's value. Unused slots stay 0.
AnimatedProperty::Start AnimatedProperty::capture(const Node* node) const {
    switch (kind_) {
        case Kind::Position:
        case Kind::BezierPos:
            return {node->getPositionX(), node->getPositionY(), 0};
        case Kind::Scale:
            return {node->getScaleX(), node->getScaleY(), 0};
        case Kind::Rotation:
            return {node->getRotation(), 0, 0};
        case Kind::Opacity:
            return {float(node->getOpacity()), 0, 0};
        case Kind::Color: {
            Color3B color = node->getColor();
            return {float(color.r), float(color.g), float(color.b)};
        }
        case Kind::Visible:
        case Kind::DisplayFrame:
        case Kind::Start:
            break;
    }
    return {};
}

AnimatedProperty::Ends AnimatedProperty::endsOf(const Keyframe* from, const Keyframe& to) const {
    const PropertyValue& value = to.value;
    Ends ends;
    // Set for every kind, not just the bezier one: the track action also reads it to decide
    // whether the segment is eased.
    ends.hasFrom = from != nullptr;
    switch (kind_) {
        case Kind::Position:
            ends.to = {number(value, 0), number(value, 1), 0, 0};
            break;
        case Kind::Scale: {
            // Converted once here rather than in every frame of the tween.
            auto type = static_cast<ScaleType>(baseType_);
            // This can be done ahead because a scale depends only on its type and the resolution
            // scale, both fixed at construction. A position depends on the parent's size, which
            // may change, so its numbers are kept raw.
            ends.to = {convertScale(number(value, 0), type, resolutionScale_),
                       convertScale(number(value, 1), type, resolutionScale_), 0, 0};
            break;
        }
        case Kind::Rotation:
            ends.to = {number(value, 0), 0, 0, 0};
            break;
        case Kind::Opacity:
            ends.to = {float(integer(value, 0)), 0, 0, 0};
            break;
        case Kind::Color:
            ends.to = {float(integer(value, 0)), float(integer(value, 1)), float(integer(value, 2)),
                       0};
            break;
        case Kind::BezierPos:
            // The first pair is the point to reach and the second its control point. The control
            // on the departing side comes from the earlier keyframe.
            ends.to = {number(value, 0), number(value, 1), number(value, 2), number(value, 3)};
            if (from)
                ends.fromControl = {number(from->value, 2), number(from->value, 3)};
            break;
        case Kind::Visible:
        case Kind::DisplayFrame:
        case Kind::Start:
            break;  // discrete: set from the keyframe itself on arrival
    }
    return ends;
}

// `t` may leave 0..1 when the easing overshoots: from 10 to 20 at 1.2 gives 22.
void AnimatedProperty::tween(Node* node, const Start& start, const Ends& ends, float t) const {
    const std::array<float, 4>& to = ends.to;
    switch (kind_) {
        case Kind::Position: {
            // Only the end is converted; the start came from the node and is already in its
            // coordinates.
            Point end = converted(node, to[0], to[1]);
            node->setPosition(lerp(start[0], end.x, t), lerp(start[1], end.y, t));
            break;
        }
        case Kind::Scale:
            node->setScaleX(lerp(start[0], to[0], t));
            node->setScaleY(lerp(start[1], to[1], t));
            break;
        case Kind::Rotation:
            node->setRotation(lerp(start[0], to[0], t));
            break;
        case Kind::Opacity:
            node->setOpacity(lerpByte(start[0], to[0], t));
            break;
        case Kind::Color:
            node->setColor({lerpByte(start[0], to[0], t), lerpByte(start[1], to[1], t),
                            lerpByte(start[2], to[2], t)});
            break;
        case Kind::BezierPos: {
            // From where the node was, to the later first point, steered by the earlier
            // keyframe's second point and the later one's; a tween into the first
            // keyframe has no earlier one and runs straight.
            Point begin{start[0], start[1]};
            Point end = converted(node, to[0], to[1]);
            Point control1 =
                ends.hasFrom ? converted(node, ends.fromControl[0], ends.fromControl[1]) : begin;
            // With both controls resting on the ends the path is a straight line, but the speed
            // along it is not even: at t = 0.25 the node has covered 3 * 0.75 * 0.0625 + 0.0156,
            // about 0.156 of the way.
            Point control2 = ends.hasFrom ? converted(node, to[2], to[3]) : end;
            node->setPosition(cubicBezier(begin, control1, control2, end, t));
            break;
        }
        case Kind::Visible:
        case Kind::DisplayFrame:
        case Kind::Start:
            break;
    }
}

// Discrete kinds need the keyframe itself, since their ends carry no numbers. The others finish
// through the tween at 1, so a bezier arrival moves the node without touching its record.
void AnimatedProperty::arrive(Node* node, const Start& start, const Ends& ends,
                              const Keyframe& to) const {
    if (isDiscrete()) {
        setAtOnce(node, to.value);
    } else {
        tween(node, start, ends, 1);
    }
}

}  // namespace reef
