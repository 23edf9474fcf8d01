/*
 * Describes how the values in a scene file are laid out, using constant tables: which fields make
 * up each property type and its keyframes, and which names stand for the codes of enum fields.
 * Lookups by PropertyType index kTypes directly, while lookups by name scan a table from the front
 * and return the index found as the code. The limits reported by valueFieldMaximum come from the
 * lengths of the same name tables, so names and limits stay in step.
 */
#include "reef/ccb/SceneFormat.h"

#include <array>

namespace reef {
namespace {

using F = ValueField;

// The two floats come first and the code for their unit last. In kTypes the keyframes of a
// position use kTwoFloats instead, so a keyframe carries no PositionType of its own.
constexpr F kPosition[] = {F::Float, F::Float, F::PositionType};
constexpr F kSize[] = {F::Float, F::Float, F::SizeType};
constexpr F kTwoFloats[] = {F::Float, F::Float};
constexpr F kScale[] = {F::Float, F::Float, F::ScaleType};
constexpr F kFloat[] = {F::Float};
constexpr F kInt[] = {F::Int};
constexpr F kFloatScale[] = {F::Float, F::ScaleType};
constexpr F kBool[] = {F::Bool};
constexpr F kByte[] = {F::Byte};
constexpr F kColor3[] = {F::Byte, F::Byte, F::Byte};
constexpr F kColor4Variance[] = {F::Float, F::Float, F::Float, F::Float,
                                 F::Float, F::Float, F::Float, F::Float};
constexpr F kFlip[] = {F::Bool, F::Bool};
constexpr F kBlendMode[] = {F::BlendMode};
constexpr F kOneString[] = {F::String};
constexpr F kTwoStrings[] = {F::String, F::String};
constexpr F kBlock[] = {F::String, F::MemberTarget};
constexpr F kBlockControl[] = {F::String, F::MemberTarget, F::UInt};
constexpr F kExPos[] = {F::Float, F::Float, F::Float, F::Float, F::PositionType};
constexpr F kFourFloats[] = {F::Float, F::Float, F::Float, F::Float};

// One row of kTypes. An empty keyframe span, as "size" has, means there is no keyframe layout for
// the type, and layoutSize gives 0 for it.
struct TypeInfo {
    std::string_view name;
    std::span<const ValueField> property;
    std::span<const ValueField> keyframe;
};

// Adds up the field sizes with no padding, so kPosition takes two Float sizes plus one
// PositionType size.
constexpr size_t sizeOf(std::span<const ValueField> layout) {
    size_t size = 0;
    for (ValueField field : layout)
        size += valueFieldSize(field);
    return size;
}

// Indexed by PropertyType.
constexpr std::array<TypeInfo, kPropertyTypeCount> kTypes = {{
    {"position", kPosition, kTwoFloats},
    {"size", kSize, {}},
    {"point", kTwoFloats, {}},
    {"pointLock", kTwoFloats, {}},
    {"scale", kScale, kTwoFloats},
    {"degrees", kFloat, kFloat},
    {"integer", kInt, {}},
    {"integerLabeled", kInt, {}},
    {"float", kFloat, kFloat},
    {"floatVariance", kTwoFloats, {}},
    {"floatScale", kFloatScale, {}},
    {"floatXY", kTwoFloats, {}},
    {"check", kBool, kBool},
    {"byte", kByte, kByte},
    {"color3", kColor3, kColor3},
    {"color4Variance", kColor4Variance, {}},
    {"flip", kFlip, {}},
    {"blendMode", kBlendMode, {}},
    {"spriteFrame", kTwoStrings, kTwoStrings},
    {"texture", kOneString, {}},
    {"animation", kTwoStrings, {}},
    {"fontTTF", kOneString, {}},
    {"bitmapFont", kOneString, {}},
    {"text", kOneString, {}},
    {"string", kOneString, {}},
    {"block", kBlock, {}},
    {"blockControl", kBlockControl, {}},
    {"sceneFile", kOneString, {}},
    {"exPos", kExPos, kFourFloats},
}};

// A name's index is its code: "topLeft" is 1 and "percent" is 4. Inserting or reordering names
// would change the meaning of codes already stored in files.
constexpr std::string_view kPositionTypes[] = {"bottomLeft",  "topLeft", "topRight",
                                               "bottomRight", "percent", "multiplyResolution"};
constexpr std::string_view kSizeTypes[] = {"absolute",          "percent",
                                           "relativeContainer", "horizontalPercent",
                                           "verticalPercent",   "multiplyResolution"};
constexpr std::string_view kScaleTypes[] = {"absolute", "multiplyResolution"};
constexpr std::string_view kMemberTargets[] = {"none", "root", "owner"};
constexpr std::string_view kBlendModes[] = {"alpha", "additive"};
constexpr std::string_view kPlatforms[] = {"all", "android", "desktop"};

// Plain fields such as Float get an empty span, which the callers rely on: enumFieldName then
// finds no code in range, and indexOf runs its loop zero times.
std::span<const std::string_view> enumNames(ValueField field) {
    switch (field) {
        case F::PositionType:
            return kPositionTypes;
        case F::SizeType:
            return kSizeTypes;
        case F::ScaleType:
            return kScaleTypes;
        case F::MemberTarget:
            return kMemberTargets;
        case F::BlendMode:
            return kBlendModes;
        default:
            return {};
    }
}

// A template so that it accepts both the span from enumNames and the plain array kPlatforms. The
// match is exact, including case.
template <typename Names>
std::optional<uint32_t> indexOf(const Names& names, std::string_view name) {
    for (uint32_t i = 0; i < std::size(names); ++i) {
        if (names[i] == name)
            return i;
    }
    return std::nullopt;
}

}  // namespace

// The largest valid code is one less than the table length, so six position names give 5. Nullopt
// means that the field has no name table, not that its maximum is 0.
std::optional<uint32_t> valueFieldMaximum(ValueField field) {
    switch (field) {
        case F::PositionType:
            return static_cast<uint32_t>(std::size(kPositionTypes) - 1);
        case F::SizeType:
            return static_cast<uint32_t>(std::size(kSizeTypes) - 1);
        case F::ScaleType:
            return static_cast<uint32_t>(std::size(kScaleTypes) - 1);
        case F::MemberTarget:
            return static_cast<uint32_t>(std::size(kMemberTargets) - 1);
        case F::BlendMode:
            return static_cast<uint32_t>(std::size(kBlendModes) - 1);
        default:
            return std::nullopt;
    }
}

// The type indexes kTypes without a range check, so callers must pass a real PropertyType; the
// same holds for keyframeLayout and propertyTypeName.
std::span<const ValueField> propertyLayout(PropertyType type) {
    return kTypes[static_cast<uint32_t>(type)].property;
}

std::span<const ValueField> keyframeLayout(PropertyType type) {
    return kTypes[static_cast<uint32_t>(type)].keyframe;
}

size_t layoutSize(std::span<const ValueField> layout) {
    return sizeOf(layout);
}

std::string_view propertyTypeName(PropertyType type) {
    return kTypes[static_cast<uint32_t>(type)].name;
}

std::optional<PropertyType> propertyTypeFromName(std::string_view name) {
    for (uint32_t i = 0; i < kTypes.size(); ++i) {
        if (kTypes[i].name == name)
            return static_cast<PropertyType>(i);
    }
    return std::nullopt;
}

// An out-of-range code gives an empty view: BlendMode 1 is "additive", 2 is empty.
std::string_view enumFieldName(ValueField field, uint32_t code) {
    auto names = enumNames(field);
    return code < names.size() ? names[code] : std::string_view{};
}

std::optional<uint32_t> enumFieldFromName(ValueField field, std::string_view name) {
    return indexOf(enumNames(field), name);
}

// Expects one of the three filters in kPlatforms, since the value is used as an index unchecked.
std::string_view platformName(PlatformFilter platform) {
    return kPlatforms[static_cast<uint8_t>(platform)];
}

std::optional<PlatformFilter> platformFromName(std::string_view name) {
    auto index = indexOf(kPlatforms, name);
    if (!index)
        return std::nullopt;
    return static_cast<PlatformFilter>(*index);
}

}  // namespace reef
