// Loads control buttons: a control's properties plus the look per state. A
// per-state property ends in "|1" (normal), "|2" (highlighted), "|3"
// (disabled) or "|4" (selected): "title|1", "titleTTF|1", "titleTTFSize|1",
// "titleColor|1", "backgroundSpriteFrame|1".
#pragma once

#include "reef/ccb/ControlLoader.h"

namespace reef {

// Receives a button's properties through one handler per value type, so the property name has to
// tell both which property is meant and, by its suffix, which state. Each override replaces the
// inherited handling for its whole value type, so a name it doesn't pass on never reaches the base
// loader. The control's action block has no override here and stays with ControlLoader.
class ControlButtonLoader : public ControlLoader {
public:
    static ControlButtonLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    // Hides the ControlLoader handler that deals with the enabled and selected switches, so those
    // depend on this override passing them up.
    void onHandlePropTypeCheck(Node* node, Node* parent, const char* propertyName, bool check,
                               SceneReader* reader) override;
    void onHandlePropTypeString(Node* node, Node* parent, const char* propertyName,
                                const std::string& text, SceneReader* reader) override;
    void onHandlePropTypeFontTTF(Node* node, Node* parent, const char* propertyName,
                                 const std::string& font, SceneReader* reader) override;
    // For a name such as "titleTTFSize|1", the state is in the name and only the number is in
    // `value`.
    void onHandlePropTypeFloatScale(Node* node, Node* parent, const char* propertyName, float value,
                                    SceneReader* reader) override;
    void onHandlePropTypeColor3(Node* node, Node* parent, const char* propertyName, Color3B color,
                                SceneReader* reader) override;
    void onHandlePropTypeSpriteFrame(Node* node, Node* parent, const char* propertyName,
                                     SpriteFrame* frame, SceneReader* reader) override;
    void onHandlePropTypePoint(Node* node, Node* parent, const char* propertyName, Point point,
                               SceneReader* reader) override;
    void onHandlePropTypeSize(Node* node, Node* parent, const char* propertyName, Size size,
                              SceneReader* reader) override;
};

}  // namespace reef
