/*
 * Reads node properties from a scene file and applies those common to every node. parseProperty
 * picks a pair of methods by the property's type: a parse step takes the value from the reader and
 * converts it, then a handler matches the name and calls a setter. Derived loaders override
 * handlers and call these as the last resort, where an unknown name is logged. Parse steps must
 * consume exactly the fields of their type, in order, because the next property is read from where
 * they stop. Several of them also hand the unconverted value to the timeline player.
 */
#include "reef/ccb/NodeLoader.h"

#include "SceneResources.h"
#include "reef/base/Log.h"
#include "reef/ccb/ScenePositions.h"
#include "reef/ccb/SceneReader.h"
#include "reef/ccb/TimelinePlayer.h"
#include "reef/scene/Node.h"

namespace reef {
namespace {

// Compares the characters, not the pointers.
bool is(const char* propertyName, const char* expected) {
    return std::string_view(propertyName) == expected;
}

// The reader's enumeration fields are checked before any loader sees them.
template <typename Enum>
Enum readCode(SceneReader* reader) {
    return static_cast<Enum>(reader->readUInt());
}

}  // namespace

NodeLoader* NodeLoader::loader() {
    auto* loader = new NodeLoader();
    loader->autorelease();
    return loader;
}

Node* NodeLoader::createNode(Node*, SceneReader*) {
    return Node::create();
}

// Logging is enough for an unknown name: its value has already been read by the parse step, so
// loading goes on with the next property.
void NodeLoader::logUnexpectedProperty(const char* propertyName) {
    log("Unexpected property: '%s'!\n", propertyName);
}

// Keeps the value for the timeline player, but only when the reader reports the property as
// animated on this node. Callers pass the numbers as they stand in the file, with the position or
// scale type last, because keyframes are converted later with that same type. Registering a
// converted value would apply the conversion twice.
void NodeLoader::registerBaseValue(Node* node, SceneReader* reader, const char* propertyName,
                                   std::initializer_list<ValueItem> value) {
    if (reader->isAnimatedProperty(node, propertyName)) {
        reader->getTimelinePlayer()->setBaseValue(node, propertyName, PropertyValue(value));
    }
}

// With `apply` false the handler is skipped, but the parse step still has its side effects: the
// reader moves on, base values are registered and sub files are read.
void NodeLoader::parseProperty(Node* node, Node* parent, SceneReader* reader, PropertyType type,
                               const char* name, bool apply) {
// Each type: parse always (the value must be read), handle only when it applies.
#define REEF_PROPERTY(Type)                                            \
    case PropertyType::Type: {                                         \
        auto value = parsePropType##Type(node, parent, reader, name);  \
        if (apply)                                                     \
            onHandlePropType##Type(node, parent, name, value, reader); \
        break;                                                         \
    }
    // A new property type needs a line here, a parse step and a handler. A type without a case
    // reads nothing, which would leave the reader in front of the value instead of behind it.
    switch (type) {
        // The macro pastes the type's name into both method names, so Position calls
        // parsePropTypePosition and then onHandlePropTypePosition.
        REEF_PROPERTY(Position)
        REEF_PROPERTY(Size)
        REEF_PROPERTY(Point)
        REEF_PROPERTY(PointLock)
        REEF_PROPERTY(Scale)
        REEF_PROPERTY(Degrees)
        REEF_PROPERTY(Integer)
        REEF_PROPERTY(IntegerLabeled)
        REEF_PROPERTY(Float)
        REEF_PROPERTY(FloatVariance)
        REEF_PROPERTY(FloatScale)
        REEF_PROPERTY(FloatXY)
        REEF_PROPERTY(Check)
        REEF_PROPERTY(Byte)
        REEF_PROPERTY(Color3)
        REEF_PROPERTY(Color4Variance)
        REEF_PROPERTY(Flip)
        REEF_PROPERTY(BlendMode)
        REEF_PROPERTY(SpriteFrame)
        REEF_PROPERTY(Texture)
        REEF_PROPERTY(Animation)
        REEF_PROPERTY(FontTTF)
        REEF_PROPERTY(BitmapFont)
        REEF_PROPERTY(Text)
        REEF_PROPERTY(String)
        REEF_PROPERTY(Block)
        REEF_PROPERTY(BlockControl)
        REEF_PROPERTY(SceneFile)
        REEF_PROPERTY(ExPos)
    }
#undef REEF_PROPERTY
}

// --- Parse steps ---

Point NodeLoader::parsePropTypePosition(Node* node, Node* parent, SceneReader* reader,
                                        const char* name) {
    // Braces evaluate their items from left to right, so x is read before y. The arguments of an
    // ordinary function call have no such order.
    Point raw{reader->readFloat(), reader->readFloat()};
    auto type = readCode<PositionType>(reader);
    // Registers the raw x and y with their type, since the player converts positions against the
    // parent's size itself.
    registerBaseValue(node, reader, name, {raw.x, raw.y, int64_t{static_cast<int>(type)}});
    // The node gets a position that depends on the parent's container size, so that size has to be
    // known when the child's properties are read.
    return convertPosition(raw, type, reader->containerSizeOf(parent),
                           SceneReader::getResolutionScale());
}

// Converted like a position, but no base value is registered, as sizes are not among the
// properties the player animates.
Size NodeLoader::parsePropTypeSize(Node*, Node* parent, SceneReader* reader, const char*) {
    Size raw{reader->readFloat(), reader->readFloat()};
    auto type = readCode<SizeType>(reader);
    return convertSize(raw, type, reader->containerSizeOf(parent),
                       SceneReader::getResolutionScale());
}

// The two numbers have no type field and are used as they are; neither the parent's size nor the
// resolution scale plays a part.
Point NodeLoader::parsePropTypePoint(Node*, Node*, SceneReader* reader, const char*) {
    return {reader->readFloat(), reader->readFloat()};
}

// Takes the same two floats as a Point, but goes to a handler of its own.
Point NodeLoader::parsePropTypePointLock(Node*, Node*, SceneReader* reader, const char*) {
    return {reader->readFloat(), reader->readFloat()};
}

// One scale type covers both axes. The raw pair is registered first, and each axis is then
// converted on its own for the node.
Point NodeLoader::parsePropTypeScale(Node* node, Node*, SceneReader* reader, const char* name) {
    float x = reader->readFloat();
    float y = reader->readFloat();
    auto type = readCode<ScaleType>(reader);
    registerBaseValue(node, reader, name, {x, y, int64_t{static_cast<int>(type)}});
    float scale = SceneReader::getResolutionScale();
    return {convertScale(x, type, scale), convertScale(y, type, scale)};
}

float NodeLoader::parsePropTypeDegrees(Node* node, Node*, SceneReader* reader, const char* name) {
    float degrees = reader->readFloat();
    // Degrees need no conversion, so the registered number and the one set on the node are the
    // same.
    registerBaseValue(node, reader, name, {degrees});
    return degrees;
}

int NodeLoader::parsePropTypeInteger(Node*, Node*, SceneReader* reader, const char*) {
    return reader->readInt();
}

int NodeLoader::parsePropTypeIntegerLabeled(Node*, Node*, SceneReader* reader, const char*) {
    return reader->readInt();
}

// The base value is registered for any animated float, even though this class's own handler knows
// no float property.
float NodeLoader::parsePropTypeFloat(Node* node, Node*, SceneReader* reader, const char* name) {
    float value = reader->readFloat();
    registerBaseValue(node, reader, name, {value});
    return value;
}

FloatVariance NodeLoader::parsePropTypeFloatVariance(Node*, Node*, SceneReader* reader,
                                                     const char*) {
    FloatVariance value;
    // The value comes first in the file and its variance second; separate statements keep the two
    // reads in that order.
    value.value = reader->readFloat();
    value.variance = reader->readFloat();
    return value;
}

float NodeLoader::parsePropTypeFloatScale(Node*, Node*, SceneReader* reader, const char*) {
    // The number is read into a local first. With both reads inside the argument list of
    // convertScale, their order would be unspecified and the type might be read before the number.
    float value = reader->readFloat();
    return convertScale(value, readCode<ScaleType>(reader), SceneReader::getResolutionScale());
}

Point NodeLoader::parsePropTypeFloatXY(Node*, Node*, SceneReader* reader, const char*) {
    return {reader->readFloat(), reader->readFloat()};
}

bool NodeLoader::parsePropTypeCheck(Node* node, Node*, SceneReader* reader, const char* name) {
    bool check = reader->readBool();
    // The flag goes to the player as a bool, and the handler later gets the same value.
    registerBaseValue(node, reader, name, {check});
    return check;
}

uint8_t NodeLoader::parsePropTypeByte(Node* node, Node*, SceneReader* reader, const char* name) {
    uint8_t byte = reader->readByte();
    // The byte is widened to 64 bits because base values hold their integers in that form, as the
    // type codes above do.
    registerBaseValue(node, reader, name, {int64_t{byte}});
    return byte;
}

Color3B NodeLoader::parsePropTypeColor3(Node* node, Node*, SceneReader* reader, const char* name) {
    Color3B color;
    color.r = reader->readByte();
    color.g = reader->readByte();
    color.b = reader->readByte();
    // The channels are stored as three separate integers in the order red, green, blue, which is
    // also their order in the file.
    registerBaseValue(node, reader, name, {int64_t{color.r}, int64_t{color.g}, int64_t{color.b}});
    return color;
}

Color4Variance NodeLoader::parsePropTypeColor4Variance(Node*, Node*, SceneReader* reader,
                                                       const char*) {
    Color4Variance value;
    // Reads eight floats: red, green, blue and alpha of the colour, then the same four for its
    // variance.
    for (Color4F* color : {&value.color, &value.variance}) {
        color->r = reader->readFloat();
        color->g = reader->readFloat();
        color->b = reader->readFloat();
        color->a = reader->readFloat();
    }
    return value;
}

FlipValue NodeLoader::parsePropTypeFlip(Node*, Node*, SceneReader* reader, const char*) {
    FlipValue flip;
    // Two separate flags, the one for x first.
    flip.x = reader->readBool();
    flip.y = reader->readBool();
    return flip;
}

BlendMode NodeLoader::parsePropTypeBlendMode(Node*, Node*, SceneReader* reader, const char*) {
    return readCode<BlendMode>(reader);
}

SpriteFrame* NodeLoader::parsePropTypeSpriteFrame(Node* node, Node*, SceneReader* reader,
                                                  const char* name) {
    std::string sheet = reader->readString();
    std::string frame = reader->readString();
    // The base value holds the two names, not the frame found for them. Sheet and frame are read
    // in separate statements, which fixes their order.
    registerBaseValue(node, reader, name, {sheet, frame});
    return findSceneSpriteFrame(sheet, frame);
}

Texture2D* NodeLoader::parsePropTypeTexture(Node*, Node*, SceneReader* reader, const char*) {
    // Only one name is read here, whereas a sprite frame has a sheet name in front of its own.
    return findSceneTexture(reader->readString());
}

std::string NodeLoader::parsePropTypeAnimation(Node*, Node*, SceneReader* reader, const char*) {
    // The first of the two strings is not used, but it must be read so that the next call returns
    // the second one and the reader ends behind the property.
    reader->readString();
    return reader->readString();
}

std::string NodeLoader::parsePropTypeFontTTF(Node*, Node*, SceneReader* reader, const char*) {
    return reader->readString();
}

std::string NodeLoader::parsePropTypeBitmapFont(Node*, Node*, SceneReader* reader, const char*) {
    return reader->readString();
}

std::string NodeLoader::parsePropTypeText(Node*, Node*, SceneReader* reader, const char*) {
    // Returned as read; the label's handler applies the text filter when it sets the string.
    return reader->readString();
}

std::string NodeLoader::parsePropTypeString(Node*, Node*, SceneReader* reader, const char*) {
    return reader->readString();
}

BlockData NodeLoader::parsePropTypeBlock(Node*, Node*, SceneReader* reader, const char*) {
    // The selector's name precedes the code for its target, and both are needed before the reader
    // can resolve them. The result may have no selector, which MenuItemLoader checks for.
    std::string selector = reader->readString();
    auto target = readCode<MemberTarget>(reader);
    return reader->resolveMenuSelector(selector, target);
}

BlockControlData NodeLoader::parsePropTypeBlockControl(Node*, Node*, SceneReader* reader,
                                                       const char*) {
    // Three fields are read here, one more than for a menu block: selector, target and control
    // events.
    std::string selector = reader->readString();
    auto target = readCode<MemberTarget>(reader);
    auto events = static_cast<ControlEvent>(reader->readUInt());
    BlockControlData block = reader->resolveControlSelector(selector, target);
    // The resolver is not given the events, so they are filled in afterwards. ControlLoader passes
    // them on when it adds the target.
    block.controlEvents = events;
    return block;
}

Node* NodeLoader::parsePropTypeSceneFile(Node*, Node*, SceneReader* reader, const char*) {
    // The name is read first and the sub file is then loaded through the same reader. This happens
    // even when the property is not applied, because the parse step always runs.
    return reader->readSubFile(reader->readString());
}

GExPos NodeLoader::parsePropTypeExPos(Node* node, Node* parent, SceneReader* reader,
                                      const char* name) {
    float raw[4];
    // Four floats come before the type: the x and y of a first point, then those of a second.
    for (float& number : raw)
        number = reader->readFloat();
    auto type = readCode<PositionType>(reader);
    Size container = reader->containerSizeOf(parent);
    float scale = SceneReader::getResolutionScale();
    // Both points share one position type, container size and scale, so they are converted in the
    // same way.
    GExPos position{convertPosition({raw[0], raw[1]}, type, container, scale),
                    convertPosition({raw[2], raw[3]}, type, container, scale)};
    // The four raw numbers and the type are registered, five items in all, in the order of the
    // file.
    registerBaseValue(node, reader, name,
                      {raw[0], raw[1], raw[2], raw[3], int64_t{static_cast<int>(type)}});
    return position;
}

// --- Handlers ---

void NodeLoader::onHandlePropTypePosition(Node* node, Node*, const char* name, Point position,
                                          SceneReader*) {
    // The position is already converted for the parent, so it can be set directly.
    if (is(name, "position")) {
        node->setPosition(position);
    } else {
        logUnexpectedProperty(name);
    }
}

void NodeLoader::onHandlePropTypeSize(Node* node, Node*, const char* name, Size size,
                                      SceneReader*) {
    // Only "contentSize" is general to nodes; names such as "preferredSize" or "dimensions" are
    // taken by derived loaders before this point.
    if (is(name, "contentSize")) {
        node->setContentSize(size);
    } else {
        logUnexpectedProperty(name);
    }
}

void NodeLoader::onHandlePropTypePoint(Node* node, Node*, const char* name, Point point,
                                       SceneReader*) {
    // The label anchor of a button has the same type but another name, and its loader takes it
    // before calling this handler.
    if (is(name, "anchorPoint")) {
        node->setAnchorPoint(point);
    } else {
        logUnexpectedProperty(name);
    }
}

void NodeLoader::onHandlePropTypePointLock(Node*, Node*, const char* name, Point, SceneReader*) {
    // No name of this type is known here. The handlers below that only log do the same: they end
    // the chain for types that have a meaning only in derived loaders.
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeScale(Node* node, Node*, const char* name, Point scale,
                                       SceneReader*) {
    if (is(name, "scale")) {
        // The parse step may give different factors for the two axes, so each is set on its own.
        node->setScaleX(scale.x);
        node->setScaleY(scale.y);
    } else {
        logUnexpectedProperty(name);
    }
}

void NodeLoader::onHandlePropTypeDegrees(Node* node, Node*, const char* name, float degrees,
                                         SceneReader*) {
    // The angle is passed on unchanged from the file.
    if (is(name, "rotation")) {
        node->setRotation(degrees);
    } else {
        logUnexpectedProperty(name);
    }
}

void NodeLoader::onHandlePropTypeInteger(Node* node, Node*, const char* name, int integer,
                                         SceneReader*) {
    // Tag and z-order share the plain integer type and are told apart by name alone. Neither has a
    // registered base value.
    if (is(name, "tag")) {
        node->setTag(integer);
    } else if (is(name, "zOrder")) {
        node->setZOrder(integer);
    } else {
        logUnexpectedProperty(name);
    }
}

void NodeLoader::onHandlePropTypeIntegerLabeled(Node*, Node*, const char* name, int, SceneReader*) {
    // Label alignments have this type, and LabelTTFLoader handles them; other names end here.
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeFloat(Node*, Node*, const char* name, float, SceneReader*) {
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeFloatVariance(Node*, Node*, const char* name, FloatVariance,
                                               SceneReader*) {
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeFloatScale(Node*, Node*, const char* name, float, SceneReader*) {
    // Font sizes come with this type and are taken by the label and button loaders.
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeFloatXY(Node*, Node*, const char* name, Point, SceneReader*) {
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeCheck(Node* node, Node*, const char* name, bool check,
                                       SceneReader*) {
    // These three flags apply to nodes in general. Checks for layers, menus and controls are tried
    // first in their own loaders, so a name gets here only after those have declined it.
    if (is(name, "visible")) {
        node->setVisible(check);
    } else if (is(name, "ignoreAnchorPointForPosition")) {
        node->ignoreAnchorPointForPosition(check);
    } else if (is(name, "cascadeOpacityEnabled")) {
        node->setCascadeOpacityEnabled(check);
    } else {
        logUnexpectedProperty(name);
    }
}

void NodeLoader::onHandlePropTypeByte(Node* node, Node*, const char* name, uint8_t byte,
                                      SceneReader*) {
    // The byte goes in as read, from 0 to 255, without a conversion to a fraction.
    if (is(name, "opacity")) {
        node->setOpacity(byte);
    } else {
        logUnexpectedProperty(name);
    }
}

void NodeLoader::onHandlePropTypeColor3(Node* node, Node*, const char* name, Color3B color,
                                        SceneReader*) {
    // The colour of a button's title has this type too, but carries a state suffix, so it does not
    // match here.
    if (is(name, "color")) {
        node->setColor(color);
    } else {
        logUnexpectedProperty(name);
    }
}

void NodeLoader::onHandlePropTypeColor4Variance(Node*, Node*, const char* name, Color4Variance,
                                                SceneReader*) {
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeFlip(Node*, Node*, const char* name, FlipValue, SceneReader*) {
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeBlendMode(Node*, Node*, const char* name, BlendMode,
                                           SceneReader*) {
    // LayerColorLoader takes "blendFunc" for colour layers; on a plain node the same name is only
    // logged.
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeSpriteFrame(Node*, Node*, const char* name, SpriteFrame*,
                                             SceneReader*) {
    // Plain nodes have no image, so the frame is dropped, whether it was found or is null.
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeTexture(Node*, Node*, const char* name, Texture2D*, SceneReader*) {
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeAnimation(Node*, Node*, const char* name, const std::string&,
                                           SceneReader*) {
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeFontTTF(Node*, Node*, const char* name, const std::string&,
                                         SceneReader*) {
    // The name logged is that of the property, not the font it asked for.
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeBitmapFont(Node*, Node*, const char* name, const std::string&,
                                            SceneReader*) {
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeText(Node*, Node*, const char* name, const std::string&,
                                      SceneReader*) {
    // A plain node shows no text, so "string" is known only to loaders such as LabelTTFLoader.
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeString(Node*, Node*, const char* name, const std::string&,
                                        SceneReader*) {
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeBlock(Node*, Node*, const char* name, BlockData, SceneReader*) {
    // MenuItemLoader handles "block"; on a node of another class the resolved target and selector
    // are dropped here.
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeBlockControl(Node*, Node*, const char* name, BlockControlData,
                                              SceneReader*) {
    // ControlLoader handles "ccControl" and sends other names on to this point.
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeSceneFile(Node*, Node*, const char* name, Node*, SceneReader*) {
    // By now the parse step has read the sub file; this handler does not attach the resulting
    // node.
    logUnexpectedProperty(name);
}

void NodeLoader::onHandlePropTypeExPos(Node*, Node*, const char* name, GExPos, SceneReader*) {
    // Both points were converted and registered in the parse step, so an animated property of this
    // type has its base value even though no setter is called here.
    logUnexpectedProperty(name);
}

}  // namespace reef
