// Loads TTF labels: text, font, size, box and alignments.
#pragma once

#include "reef/ccb/NodeLoader.h"

namespace reef {

class LabelTTFLoader : public NodeLoader {
public:
    static LabelTTFLoader* loader();
    Node* createNode(Node* parent, SceneReader* reader) override;
    void onHandlePropTypeText(Node* node, Node* parent, const char* propertyName,
                              const std::string& text, SceneReader* reader) override;
    void onHandlePropTypeFontTTF(Node* node, Node* parent, const char* propertyName,
                                 const std::string& font, SceneReader* reader) override;
    void onHandlePropTypeFloatScale(Node* node, Node* parent, const char* propertyName, float value,
                                    SceneReader* reader) override;
    void onHandlePropTypeSize(Node* node, Node* parent, const char* propertyName, Size size,
                              SceneReader* reader) override;
    /// "horizontalAlignment" 0 left, 1 centre, 2 right; "verticalAlignment" 0 top,
    /// 1 centre, 2 bottom. Other codes are logged and ignored.
    void onHandlePropTypeIntegerLabeled(Node* node, Node* parent, const char* propertyName,
                                        int integer, SceneReader* reader) override;
};

}  // namespace reef
