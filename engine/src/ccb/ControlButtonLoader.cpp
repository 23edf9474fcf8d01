/*
 * Passes the properties of a scene file on to a button. Each handler takes one value type, checks
 * that the node is a ControlButton and that it knows the name, and calls the matching setter.
 * Anything else goes to the ControlLoader handler of the same type, so general node properties
 * still reach NodeLoader, which logs the names it does not know. Names that hold one value per
 * button state end in a suffix that stateOf turns into a ControlState.
 */
#include "reef/ccb/ControlButtonLoader.h"

#include <optional>
#include <string_view>

#include "reef/ccb/SceneReader.h"
#include "reef/ui/ControlButton.h"

namespace reef {
namespace {

// The state a per-state property names: `prefix` followed by "|1" to "|4".
std::optional<ControlState> stateOf(std::string_view name, std::string_view prefix) {
    // The exact length is tested first, which keeps the index of '|' in range and tells names with
    // a common beginning apart: for the prefix "title" a name needs 7 characters, so "title|1"
    // passes and "titleTTF|1", with 10, does not.
    if (name.size() != prefix.size() + 2 || name.substr(0, prefix.size()) != prefix ||
        name[prefix.size()] != '|') {
        return std::nullopt;
    }
    char digit = name.back();
    // A name such as "title|0" or "title|5" gives no state and so falls through to the base
    // loader.
    if (digit < '1' || digit > '4')
        return std::nullopt;
    // The cast relies on the ControlState values following the digits from 0: '1' gives 0 and '4'
    // gives 3.
    return static_cast<ControlState>(digit - '1');
}

}  // namespace

// The creator's reference goes to the autorelease pool, so a caller that keeps the loader has to
// retain it.
ControlButtonLoader* ControlButtonLoader::loader() {
    auto* loader = new ControlButtonLoader();
    loader->autorelease();
    return loader;
}

Node* ControlButtonLoader::createNode(Node*, SceneReader*) {
    return ControlButton::create();
}

void ControlButtonLoader::onHandlePropTypeCheck(Node* node, Node* parent, const char* name,
                                                bool check, SceneReader* reader) {
    auto* button = dynamic_cast<ControlButton*>(node);
    std::string_view property(name);
    if (button && property == "zoomOnTouchDown") {
        button->setZoomOnTouchDown(check);
    } else if (button && property == "adjustBackgroundImage") {
        button->setAdjustBackgroundImage(check);
    } else {
        ControlLoader::onHandlePropTypeCheck(node, parent, name, check, reader);
    }
}

void ControlButtonLoader::onHandlePropTypeString(Node* node, Node* parent, const char* name,
                                                 const std::string& text, SceneReader* reader) {
    auto* button = dynamic_cast<ControlButton*>(node);
    auto state = stateOf(name, "title");
    if (button && state) {
        // Unlike the font name below, the title goes through SceneReader::filterText before the
        // button gets it.
        button->setTitleForState(SceneReader::filterText(text), *state);
    } else {
        ControlLoader::onHandlePropTypeString(node, parent, name, text, reader);
    }
}

void ControlButtonLoader::onHandlePropTypeFontTTF(Node* node, Node* parent, const char* name,
                                                  const std::string& font, SceneReader* reader) {
    auto* button = dynamic_cast<ControlButton*>(node);
    auto state = stateOf(name, "titleTTF");
    if (button && state) {
        button->setTitleTTFForState(font, *state);
    } else {
        ControlLoader::onHandlePropTypeFontTTF(node, parent, name, font, reader);
    }
}

void ControlButtonLoader::onHandlePropTypeFloatScale(Node* node, Node* parent, const char* name,
                                                     float value, SceneReader* reader) {
    auto* button = dynamic_cast<ControlButton*>(node);
    auto state = stateOf(name, "titleTTFSize");
    if (button && state) {
        // The size was already converted by the parse step from its scale type and the resolution
        // scale, so it is not scaled again here.
        button->setTitleTTFSizeForState(value, *state);
    } else {
        ControlLoader::onHandlePropTypeFloatScale(node, parent, name, value, reader);
    }
}

void ControlButtonLoader::onHandlePropTypeColor3(Node* node, Node* parent, const char* name,
                                                 Color3B color, SceneReader* reader) {
    auto* button = dynamic_cast<ControlButton*>(node);
    auto state = stateOf(name, "titleColor");
    if (button && state) {
        button->setTitleColorForState(color, *state);
    } else {
        ControlLoader::onHandlePropTypeColor3(node, parent, name, color, reader);
    }
}

void ControlButtonLoader::onHandlePropTypeSpriteFrame(Node* node, Node* parent, const char* name,
                                                      SpriteFrame* frame, SceneReader* reader) {
    auto* button = dynamic_cast<ControlButton*>(node);
    auto state = stateOf(name, "backgroundSpriteFrame");
    if (button && state) {
        // A null frame leaves the state's background as it was. The test sits inside the branch so
        // that the name still counts as handled and is not logged as unexpected.
        if (frame)
            button->setBackgroundSpriteFrameForState(frame, *state);
    } else {
        ControlLoader::onHandlePropTypeSpriteFrame(node, parent, name, frame, reader);
    }
}

void ControlButtonLoader::onHandlePropTypePoint(Node* node, Node* parent, const char* name,
                                                Point point, SceneReader* reader) {
    auto* button = dynamic_cast<ControlButton*>(node);
    if (button && std::string_view(name) == "labelAnchorPoint") {
        button->setLabelAnchorPoint(point);
    } else {
        ControlLoader::onHandlePropTypePoint(node, parent, name, point, reader);
    }
}

void ControlButtonLoader::onHandlePropTypeSize(Node* node, Node* parent, const char* name,
                                               Size size, SceneReader* reader) {
    auto* button = dynamic_cast<ControlButton*>(node);
    // "contentSize" is not taken here and ends in NodeLoader, so a button can receive both sizes.
    if (button && std::string_view(name) == "preferredSize") {
        button->setPreferredSize(size);
    } else {
        ControlLoader::onHandlePropTypeSize(node, parent, name, size, reader);
    }
}

}  // namespace reef
