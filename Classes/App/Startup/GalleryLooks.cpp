#include "App/Startup/GalleryLooks.h"

#include <algorithm>
#include <cstdio>

#include "App/Services/TextFit.h"
#include "App/Startup/TapTargets.h"
#include "Core/Fish.h"
#include "Ui/Toolkit/CcbMenuFather.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Sprite.h"
#include "reef/ui/Menu.h"
#include "reef/ui/MenuItem.h"

namespace {

/// Rendering rounds to whole pixels; a pixel more is not a fault.
constexpr float kLooksSlack = 1.5f;
/// A picture framing a text is at least this share of the letters' height tall: smaller
/// pictures under a text (an icon, a coin) are not its frame.
constexpr float kFrameHeight = 0.8f;

/// The shown nodes of the scope in drawing order (a parent before its children).
struct Drawn {
    std::vector<reef::Node*> nodes;
};

void collectDrawn(reef::Node* node, Drawn& out) {
    if (!node->isVisible() || node->getOpacity() == 0)
        return;
    // A fish swims under the texts: it frames none of them.
    if (dynamic_cast<Fish*>(node))
        return;
    out.nodes.push_back(node);
    for (reef::Node* child : node->getChildren())
        collectDrawn(child, out);
}

reef::Rect boxOf(const reef::Node* node) {
    const reef::Size& size = node->getContentSize();
    reef::Point a = node->convertToWorldSpace({0, 0});
    reef::Point b = node->convertToWorldSpace({size.width, size.height});
    float left = std::min(a.x, b.x);
    float bottom = std::min(a.y, b.y);
    return {left, bottom, std::max(a.x, b.x) - left, std::max(a.y, b.y) - bottom};
}

bool isPicture(const reef::Node* node) {
    return (dynamic_cast<const reef::Sprite*>(node) || dynamic_cast<const reef::MenuItem*>(node)) &&
           node->getContentSize().width > 0 && node->getContentSize().height > 0;
}

bool inside(const reef::Rect& inner, const reef::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - kLooksSlack &&
           inner.getMinY() >= outer.getMinY() - kLooksSlack &&
           inner.getMaxX() <= outer.getMaxX() + kLooksSlack &&
           inner.getMaxY() <= outer.getMaxY() + kLooksSlack;
}

bool overlap(const reef::Rect& a, const reef::Rect& b) {
    float width = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    float height = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return width > kLooksSlack && height > kLooksSlack;
}

std::string quoted(const reef::LabelTTF* label) {
    return "\"" + label->getString() + "\"";
}

std::string spans(const char* what, const reef::Rect& box) {
    char text[96];
    std::snprintf(text, sizeof text, "%s %.0f..%.0f x %.0f..%.0f", what, box.getMinX(),
                  box.getMaxX(), box.getMinY(), box.getMaxY());
    return text;
}

/// The picture that frames a text: the smallest drawn before it, as tall as its letters,
/// whose box holds the middle of its letters.
const reef::Node* frameOf(const Drawn& drawn, size_t labelAt, const reef::Rect& letters) {
    const reef::Node* frame = nullptr;
    float frameArea = 0;
    reef::Point middle{letters.getMidX(), letters.getMidY()};
    for (size_t i = 0; i < labelAt; ++i) {
        const reef::Node* node = drawn.nodes[i];
        if (!isPicture(node))
            continue;
        reef::Rect box = boxOf(node);
        if (box.size.height < kFrameHeight * letters.size.height || !box.containsPoint(middle))
            continue;
        float area = box.size.width * box.size.height;
        if (!frame || area < frameArea) {
            frame = node;
            frameArea = area;
        }
    }
    return frame;
}

struct ShownLabel {
    reef::LabelTTF* label;
    size_t at;  ///< its place in drawing order
    reef::Rect letters;
};

void checkSpills(const Drawn& drawn, const std::vector<ShownLabel>& labels,
                 std::vector<std::string>& lines) {
    for (const ShownLabel& shown : labels) {
        const reef::Node* frame = frameOf(drawn, shown.at, shown.letters);
        if (frame && !inside(shown.letters, boxOf(frame)))
            lines.push_back(quoted(shown.label) + " spills out of its frame (" +
                            spans("letters", shown.letters) + ", " + spans("frame", boxOf(frame)) +
                            ")");
    }
}

/// Texts of one parent are TextFit's to check; texts of different parts of the screen are
/// checked here.
void checkOverlaps(const std::vector<ShownLabel>& labels, std::vector<std::string>& lines) {
    for (size_t i = 0; i < labels.size(); ++i) {
        for (size_t j = i + 1; j < labels.size(); ++j) {
            if (labels[i].label->getParent() != labels[j].label->getParent() &&
                overlap(labels[i].letters, labels[j].letters))
                lines.push_back(quoted(labels[j].label) + " is drawn over " +
                                quoted(labels[i].label));
        }
    }
}

/// Whether `node` shows a word or a model: a label with text, or a picture that is not a
/// button's own image.
bool showsContent(const reef::Node* node, bool inButton) {
    if (!node->isVisible() || node->getOpacity() == 0)
        return false;
    if (auto* label = dynamic_cast<const reef::LabelTTF*>(node))
        return !label->getString().empty();
    inButton = inButton || dynamic_cast<const reef::MenuItem*>(node);
    if (!inButton && dynamic_cast<const reef::Sprite*>(node))
        return true;
    for (const reef::Node* child : node->getChildren()) {
        if (showsContent(child, inButton))
            return true;
    }
    return false;
}

bool hasLabel(const reef::Node* node) {
    if (dynamic_cast<const reef::LabelTTF*>(node))
        return true;
    for (const reef::Node* child : node->getChildren()) {
        if (hasLabel(child))
            return true;
    }
    return false;
}

/// A tip or card is a scene file's button whose words (and model) sit on a node of their
/// own beside its menu; a plain button keeps its label beside its picture and is not one.
/// It is empty when nothing beside its menu shows a word or a model.
bool isEmptyTip(const reef::Node* node) {
    if (!dynamic_cast<const CcbMenuFather*>(node))
        return false;
    bool tip = false;
    for (const reef::Node* child : node->getChildren()) {
        if (dynamic_cast<const reef::Menu*>(child))
            continue;
        if (showsContent(child, false))
            return false;
        tip = tip || (!dynamic_cast<const reef::LabelTTF*>(child) && hasLabel(child));
    }
    return tip;
}

/// Adds the boxes of the shown pictures under `node` to `out` (a model: a fish or a cannon).
void modelBoxes(const reef::Node* node, std::vector<reef::Rect>& out) {
    if (!node->isVisible() || node->getOpacity() == 0 || dynamic_cast<const reef::MenuItem*>(node))
        return;
    if (dynamic_cast<const reef::Sprite*>(node) && node->getContentSize().width > 0)
        out.push_back(boxOf(node));
    for (const reef::Node* child : node->getChildren())
        modelBoxes(child, out);
}

void shownTexts(const reef::Node* node, std::vector<const reef::LabelTTF*>& out) {
    if (!node->isVisible() || node->getOpacity() == 0)
        return;
    if (auto* label = dynamic_cast<const reef::LabelTTF*>(node);
        label && !label->getString().empty())
        out.push_back(label);
    for (const reef::Node* child : node->getChildren())
        shownTexts(child, out);
}

/// A tip's words stay clear of its model, which fills the tip's round window: both sit on
/// the tip's node for its words, beside its menu.
void checkModels(const Drawn& drawn, std::vector<std::string>& lines) {
    for (const reef::Node* node : drawn.nodes) {
        if (!dynamic_cast<const CcbMenuFather*>(node))
            continue;
        for (const reef::Node* child : node->getChildren()) {
            if (dynamic_cast<const reef::Menu*>(child) ||
                dynamic_cast<const reef::LabelTTF*>(child))
                continue;
            std::vector<reef::Rect> models;
            std::vector<const reef::LabelTTF*> texts;
            modelBoxes(child, models);
            shownTexts(child, texts);
            for (const reef::LabelTTF* text : texts) {
                reef::Rect letters = TextFit::lettersOf(text);
                for (const reef::Rect& model : models) {
                    if (overlap(letters, model)) {
                        lines.push_back(quoted(text) + " is drawn over the model in its window (" +
                                        spans("letters", letters) + ", " + spans("model", model) +
                                        ")");
                        break;
                    }
                }
            }
        }
    }
}

void checkEmpty(const Drawn& drawn, std::vector<std::string>& lines) {
    for (const reef::Node* node : drawn.nodes) {
        if (isEmptyTip(node)) {
            reef::Point at = node->getParent()
                                 ? node->getParent()->convertToWorldSpace(node->getPosition())
                                 : node->getPosition();
            char text[96];
            std::snprintf(text, sizeof text, "a tip or card at %.0f,%.0f is empty", at.x, at.y);
            lines.push_back(text);
        }
    }
}

}  // namespace

std::vector<std::string> GalleryLooks::misfitsIn(reef::Node* root) {
    std::vector<std::string> lines;
    reef::Node* scope = TapTargets::reachableScope(root);
    if (!scope)
        return lines;
    Drawn drawn;
    collectDrawn(scope, drawn);
    std::vector<ShownLabel> labels;
    for (size_t i = 0; i < drawn.nodes.size(); ++i) {
        auto* label = dynamic_cast<reef::LabelTTF*>(drawn.nodes[i]);
        if (label && !label->getString().empty())
            labels.push_back({label, i, TextFit::lettersOf(label)});
    }
    checkSpills(drawn, labels, lines);
    checkOverlaps(labels, lines);
    checkModels(drawn, lines);
    checkEmpty(drawn, lines);
    return lines;
}
