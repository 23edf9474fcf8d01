/*
 * Fills a text label from a scene file: its string, font name, font size, box dimensions and
 * alignments. Each handler checks the node's class and the property name, and leaves other
 * combinations to the NodeLoader handler of the same type. Sizes arrive already converted by the
 * parse steps, while the string is filtered and the alignment codes are range-checked here.
 */
#include "reef/ccb/LabelTTFLoader.h"

#include <string_view>

#include "reef/base/Log.h"
#include "reef/ccb/SceneReader.h"
#include "reef/scene/LabelTTF.h"

namespace reef {

LabelTTFLoader* LabelTTFLoader::loader() {
    auto* loader = new LabelTTFLoader();
    loader->autorelease();
    return loader;
}

Node* LabelTTFLoader::createNode(Node*, SceneReader*) {
    return LabelTTF::create();
}

void LabelTTFLoader::onHandlePropTypeText(Node* node, Node* parent, const char* name,
                                          const std::string& text, SceneReader* reader) {
    auto* label = dynamic_cast<LabelTTF*>(node);
    if (label && std::string_view(name) == "string") {
        // The parse step returns the text as read, so filterText has to be applied here, before
        // the label gets it.
        label->setString(SceneReader::filterText(text));
    } else {
        NodeLoader::onHandlePropTypeText(node, parent, name, text, reader);
    }
}

void LabelTTFLoader::onHandlePropTypeFontTTF(Node* node, Node* parent, const char* name,
                                             const std::string& font, SceneReader* reader) {
    auto* label = dynamic_cast<LabelTTF*>(node);
    if (label && std::string_view(name) == "fontName") {
        label->setFontName(font);
    } else {
        NodeLoader::onHandlePropTypeFontTTF(node, parent, name, font, reader);
    }
}

void LabelTTFLoader::onHandlePropTypeFloatScale(Node* node, Node* parent, const char* name,
                                                float value, SceneReader* reader) {
    auto* label = dynamic_cast<LabelTTF*>(node);
    if (label && std::string_view(name) == "fontSize") {
        // The parse step has applied the scale type and resolution scale, so the value is final.
        label->setFontSize(value);
    } else {
        NodeLoader::onHandlePropTypeFloatScale(node, parent, name, value, reader);
    }
}

void LabelTTFLoader::onHandlePropTypeSize(Node* node, Node* parent, const char* name, Size size,
                                          SceneReader* reader) {
    auto* label = dynamic_cast<LabelTTF*>(node);
    if (label && std::string_view(name) == "dimensions") {
        label->setDimensions(size);
    } else {
        NodeLoader::onHandlePropTypeSize(node, parent, name, size, reader);
    }
}

void LabelTTFLoader::onHandlePropTypeIntegerLabeled(Node* node, Node* parent, const char* name,
                                                    int integer, SceneReader* reader) {
    auto* label = dynamic_cast<LabelTTF*>(node);
    std::string_view property(name);
    bool horizontal = property == "horizontalAlignment";
    // Both alignment names share one path, so that the range check below covers both. `horizontal`
    // later picks the setter; a name that is neither goes to the base handler.
    if (!label || (!horizontal && property != "verticalAlignment")) {
        NodeLoader::onHandlePropTypeIntegerLabeled(node, parent, name, integer, reader);
        return;
    }
    // The check comes before the casts because an enum cast accepts other numbers as well. A code
    // such as 3 is logged and the label keeps the alignment it had.
    if (integer < 0 || integer > 2) {
        log("scene file: label alignment %d is none of 0, 1, 2; ignored", integer);
    } else if (horizontal) {
        // The casts take the file's codes 0 to 2 directly as enum values, so both enums depend on
        // that numbering.
        label->setHorizontalAlignment(static_cast<TextAlignment>(integer));
    } else {
        label->setVerticalAlignment(static_cast<VerticalTextAlignment>(integer));
    }
}

}  // namespace reef
