// The codes of the binary scene format (docs/scene-format.md): property
// types, the layouts of their values, position, size and scale types,
// member targets and platforms (keyframe easings are the codes of EaseKind).
// The reader, the scene compiler and its dump all take the wire layout of a
// value from here.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace reef {

/// The four bytes every scene file starts with.
inline constexpr char kSceneFileMagic[4] = {'R', 'S', 'C', 'N'};
/// The format version this engine writes and reads.
inline constexpr uint32_t kSceneFileVersion = 1;
/// Files above this size are refused before anything is read.
inline constexpr size_t kMaxSceneFileSize = 16u << 20;
/// Node trees deeper than this are refused (the reader recurses per level).
inline constexpr int kMaxSceneNodeDepth = 64;

/// Property types 0 to 27 are the engine's; 28 is the game's extended position.
enum class PropertyType : uint32_t {
    Position = 0,
    Size = 1,
    Point = 2,
    PointLock = 3,
    Scale = 4,
    Degrees = 5,
    Integer = 6,
    IntegerLabeled = 7,
    Float = 8,
    FloatVariance = 9,
    FloatScale = 10,
    FloatXY = 11,
    Check = 12,
    Byte = 13,
    Color3 = 14,
    Color4Variance = 15,
    Flip = 16,
    BlendMode = 17,
    SpriteFrame = 18,
    Texture = 19,
    Animation = 20,
    FontTTF = 21,
    BitmapFont = 22,
    Text = 23,
    String = 24,
    Block = 25,
    BlockControl = 26,
    SceneFile = 27,
    ExPos = 28,
};
inline constexpr uint32_t kPropertyTypeCount = 29;

/// How a position's raw x and y become a point in the parent's space.
enum class PositionType : uint32_t {
    RelativeBottomLeft = 0,   ///< x from the left edge, y from the bottom
    RelativeTopLeft = 1,      ///< x from the left edge, y down from the top
    RelativeTopRight = 2,     ///< x left from the right edge, y down from the top
    RelativeBottomRight = 3,  ///< x left from the right edge, y from the bottom
    Percent = 4,              ///< percentages of the container's width and height
    MultiplyResolution = 5,   ///< x and y times the resolution scale
};

/// How a size's raw width and height become a content size.
enum class SizeType : uint32_t {
    Absolute = 0,
    Percent = 1,            ///< percentages of the container
    RelativeContainer = 2,  ///< the container's size minus the values
    HorizontalPercent = 3,  ///< width in percent, height absolute
    VerticalPercent = 4,    ///< width absolute, height in percent
    MultiplyResolution = 5,
};

/// How a scale or a float scale is applied.
enum class ScaleType : uint32_t {
    Absolute = 0,
    MultiplyResolution = 1,
};

/// Which object receives a member binding or resolves a selector.
enum class MemberTarget : uint32_t {
    None = 0,
    DocumentRoot = 1,
    Owner = 2,
};

/// The platforms a property applies to.
enum class PlatformFilter : uint8_t {
    All = 0,
    Android = 1,
    Desktop = 2,
};

/// One field of a value on the wire. Numbers are little-endian, 4 bytes except
/// Bool and Byte (1 byte); String is a 4-byte index into the string table; the
/// enumeration fields are 4-byte codes checked against their ranges.
enum class ValueField : uint8_t {
    Float,
    Int,
    UInt,
    Bool,
    Byte,
    String,
    PositionType,
    SizeType,
    ScaleType,
    MemberTarget,
    BlendMode,
};

/// Bytes one field takes in a file.
constexpr size_t valueFieldSize(ValueField field) {
    return field == ValueField::Bool || field == ValueField::Byte ? 1 : 4;
}
/// The largest valid code of an enumeration field, or nothing for the other fields.
std::optional<uint32_t> valueFieldMaximum(ValueField field);

/// The fields of a property value of `type`, in file order.
std::span<const ValueField> propertyLayout(PropertyType type);
/// The fields of a keyframe value of `type`; empty when the type cannot be animated.
std::span<const ValueField> keyframeLayout(PropertyType type);
/// Bytes a whole value with these fields takes.
size_t layoutSize(std::span<const ValueField> layout);

/// The names the text sources use for the codes above ("position", "percent", ...).
std::string_view propertyTypeName(PropertyType type);
std::optional<PropertyType> propertyTypeFromName(std::string_view name);
std::string_view enumFieldName(ValueField field, uint32_t code);
std::optional<uint32_t> enumFieldFromName(ValueField field, std::string_view name);
std::string_view platformName(PlatformFilter platform);
std::optional<PlatformFilter> platformFromName(std::string_view name);

}  // namespace reef
