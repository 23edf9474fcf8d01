// Creates the nodes of one class while a scene file is read and applies their
// properties. Each property type has a parse step, which reads the value from
// the reader (and registers the timeline's base value when the file animates
// the property), and a handler that applies it; a loader for a node kind
// overrides the handlers of the properties it knows and passes the others on
// to its base loader. A property nobody knows is logged and skipped.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "reef/base/Color.h"
#include "reef/base/Geometry.h"
#include "reef/base/Ref.h"
#include "reef/ccb/GExPos.h"
#include "reef/ccb/PropertyValue.h"
#include "reef/ccb/PropertyValues.h"
#include "reef/ccb/SceneFormat.h"

namespace reef {

class Node;
class SceneReader;
class SpriteFrame;
class Texture2D;

class NodeLoader : public Ref {
public:
    NodeLoader() = default;
    /// A new loader for plain nodes, autoreleased.
    static NodeLoader* loader();

    /// Makes the node for a file entry of this loader's class.
    virtual Node* createNode(Node* parent, SceneReader* reader);

    /// Reads one property of `type` from the reader and, when `apply` (the property
    /// is for this platform), hands it to the type's handler.
    void parseProperty(Node* node, Node* parent, SceneReader* reader, PropertyType type,
                       const char* propertyName, bool apply);

    // --- Parse steps: read a value from the reader ---
    virtual Point parsePropTypePosition(Node* node, Node* parent, SceneReader* reader,
                                        const char* propertyName);
    virtual Size parsePropTypeSize(Node* node, Node* parent, SceneReader* reader,
                                   const char* propertyName);
    virtual Point parsePropTypePoint(Node* node, Node* parent, SceneReader* reader,
                                     const char* propertyName);
    virtual Point parsePropTypePointLock(Node* node, Node* parent, SceneReader* reader,
                                         const char* propertyName);
    /// The x and y scale factors.
    virtual Point parsePropTypeScale(Node* node, Node* parent, SceneReader* reader,
                                     const char* propertyName);
    virtual float parsePropTypeDegrees(Node* node, Node* parent, SceneReader* reader,
                                       const char* propertyName);
    virtual int parsePropTypeInteger(Node* node, Node* parent, SceneReader* reader,
                                     const char* propertyName);
    virtual int parsePropTypeIntegerLabeled(Node* node, Node* parent, SceneReader* reader,
                                            const char* propertyName);
    virtual float parsePropTypeFloat(Node* node, Node* parent, SceneReader* reader,
                                     const char* propertyName);
    virtual FloatVariance parsePropTypeFloatVariance(Node* node, Node* parent, SceneReader* reader,
                                                     const char* propertyName);
    virtual float parsePropTypeFloatScale(Node* node, Node* parent, SceneReader* reader,
                                          const char* propertyName);
    virtual Point parsePropTypeFloatXY(Node* node, Node* parent, SceneReader* reader,
                                       const char* propertyName);
    virtual bool parsePropTypeCheck(Node* node, Node* parent, SceneReader* reader,
                                    const char* propertyName);
    virtual uint8_t parsePropTypeByte(Node* node, Node* parent, SceneReader* reader,
                                      const char* propertyName);
    virtual Color3B parsePropTypeColor3(Node* node, Node* parent, SceneReader* reader,
                                        const char* propertyName);
    virtual Color4Variance parsePropTypeColor4Variance(Node* node, Node* parent,
                                                       SceneReader* reader,
                                                       const char* propertyName);
    virtual FlipValue parsePropTypeFlip(Node* node, Node* parent, SceneReader* reader,
                                        const char* propertyName);
    virtual BlendMode parsePropTypeBlendMode(Node* node, Node* parent, SceneReader* reader,
                                             const char* propertyName);
    /// The frame named in the file, or null when it cannot be found.
    virtual SpriteFrame* parsePropTypeSpriteFrame(Node* node, Node* parent, SceneReader* reader,
                                                  const char* propertyName);
    /// The picture named in the file, or null when it cannot be found.
    virtual Texture2D* parsePropTypeTexture(Node* node, Node* parent, SceneReader* reader,
                                            const char* propertyName);
    /// The frame animation's name (the file it is kept in is read and dropped).
    virtual std::string parsePropTypeAnimation(Node* node, Node* parent, SceneReader* reader,
                                               const char* propertyName);
    virtual std::string parsePropTypeFontTTF(Node* node, Node* parent, SceneReader* reader,
                                             const char* propertyName);
    virtual std::string parsePropTypeBitmapFont(Node* node, Node* parent, SceneReader* reader,
                                                const char* propertyName);
    virtual std::string parsePropTypeText(Node* node, Node* parent, SceneReader* reader,
                                          const char* propertyName);
    virtual std::string parsePropTypeString(Node* node, Node* parent, SceneReader* reader,
                                            const char* propertyName);
    /// A menu item's action, resolved by name on the target the file names.
    virtual BlockData parsePropTypeBlock(Node* node, Node* parent, SceneReader* reader,
                                         const char* propertyName);
    virtual BlockControlData parsePropTypeBlockControl(Node* node, Node* parent,
                                                       SceneReader* reader,
                                                       const char* propertyName);
    /// The root of the sub-file the property names, read with the same library and
    /// owner, or null when it cannot be read.
    virtual Node* parsePropTypeSceneFile(Node* node, Node* parent, SceneReader* reader,
                                         const char* propertyName);
    /// Four floats and a position type; both points converted against the parent.
    virtual GExPos parsePropTypeExPos(Node* node, Node* parent, SceneReader* reader,
                                      const char* propertyName);

    // --- Handlers: apply a value; the defaults know the plain node's properties ---
    virtual void onHandlePropTypePosition(Node* node, Node* parent, const char* propertyName,
                                          Point position, SceneReader* reader);
    virtual void onHandlePropTypeSize(Node* node, Node* parent, const char* propertyName, Size size,
                                      SceneReader* reader);
    virtual void onHandlePropTypePoint(Node* node, Node* parent, const char* propertyName,
                                       Point point, SceneReader* reader);
    virtual void onHandlePropTypePointLock(Node* node, Node* parent, const char* propertyName,
                                           Point point, SceneReader* reader);
    virtual void onHandlePropTypeScale(Node* node, Node* parent, const char* propertyName,
                                       Point scale, SceneReader* reader);
    virtual void onHandlePropTypeDegrees(Node* node, Node* parent, const char* propertyName,
                                         float degrees, SceneReader* reader);
    virtual void onHandlePropTypeInteger(Node* node, Node* parent, const char* propertyName,
                                         int integer, SceneReader* reader);
    virtual void onHandlePropTypeIntegerLabeled(Node* node, Node* parent, const char* propertyName,
                                                int integer, SceneReader* reader);
    virtual void onHandlePropTypeFloat(Node* node, Node* parent, const char* propertyName,
                                       float value, SceneReader* reader);
    virtual void onHandlePropTypeFloatVariance(Node* node, Node* parent, const char* propertyName,
                                               FloatVariance value, SceneReader* reader);
    virtual void onHandlePropTypeFloatScale(Node* node, Node* parent, const char* propertyName,
                                            float value, SceneReader* reader);
    virtual void onHandlePropTypeFloatXY(Node* node, Node* parent, const char* propertyName,
                                         Point value, SceneReader* reader);
    virtual void onHandlePropTypeCheck(Node* node, Node* parent, const char* propertyName,
                                       bool check, SceneReader* reader);
    virtual void onHandlePropTypeByte(Node* node, Node* parent, const char* propertyName,
                                      uint8_t byte, SceneReader* reader);
    virtual void onHandlePropTypeColor3(Node* node, Node* parent, const char* propertyName,
                                        Color3B color, SceneReader* reader);
    virtual void onHandlePropTypeColor4Variance(Node* node, Node* parent, const char* propertyName,
                                                Color4Variance color, SceneReader* reader);
    virtual void onHandlePropTypeFlip(Node* node, Node* parent, const char* propertyName,
                                      FlipValue flip, SceneReader* reader);
    virtual void onHandlePropTypeBlendMode(Node* node, Node* parent, const char* propertyName,
                                           BlendMode blend, SceneReader* reader);
    virtual void onHandlePropTypeSpriteFrame(Node* node, Node* parent, const char* propertyName,
                                             SpriteFrame* frame, SceneReader* reader);
    virtual void onHandlePropTypeTexture(Node* node, Node* parent, const char* propertyName,
                                         Texture2D* texture, SceneReader* reader);
    virtual void onHandlePropTypeAnimation(Node* node, Node* parent, const char* propertyName,
                                           const std::string& animation, SceneReader* reader);
    virtual void onHandlePropTypeFontTTF(Node* node, Node* parent, const char* propertyName,
                                         const std::string& font, SceneReader* reader);
    virtual void onHandlePropTypeBitmapFont(Node* node, Node* parent, const char* propertyName,
                                            const std::string& font, SceneReader* reader);
    virtual void onHandlePropTypeText(Node* node, Node* parent, const char* propertyName,
                                      const std::string& text, SceneReader* reader);
    virtual void onHandlePropTypeString(Node* node, Node* parent, const char* propertyName,
                                        const std::string& text, SceneReader* reader);
    virtual void onHandlePropTypeBlock(Node* node, Node* parent, const char* propertyName,
                                       BlockData block, SceneReader* reader);
    virtual void onHandlePropTypeBlockControl(Node* node, Node* parent, const char* propertyName,
                                              BlockControlData block, SceneReader* reader);
    virtual void onHandlePropTypeSceneFile(Node* node, Node* parent, const char* propertyName,
                                           Node* fileRoot, SceneReader* reader);
    /// The default logs "Unexpected property: '<name>'!" and changes nothing.
    virtual void onHandlePropTypeExPos(Node* node, Node* parent, const char* propertyName,
                                       GExPos position, SceneReader* reader);

protected:
    /// Logs a property this loader does not apply; reading goes on.
    static void logUnexpectedProperty(const char* propertyName);
    /// Gives the timeline player the property's raw value when the file animates it.
    static void registerBaseValue(Node* node, SceneReader* reader, const char* propertyName,
                                  std::initializer_list<ValueItem> value);
};

}  // namespace reef
