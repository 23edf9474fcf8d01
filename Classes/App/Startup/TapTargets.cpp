/*
 * Walks the scene tree to find what can be tapped and reports targets that leave the frame or
 * overlap. The walk first narrows the tree to the topmost screen-dimming dialog, then gathers
 * enabled targets with their world boxes, cut to the scroll view around them. The boxes are then
 * compared with the frame and with each other. Nothing is kept between calls, and the targets hold
 * plain node pointers, so use them while the tree stands.
 */
#include "App/Startup/TapTargets.h"

#include <algorithm>
#include <cstdio>

#include "Ui/Toolkit/ModularLayer.h"
#include "reef/core/Director.h"
#include "reef/scene/LabelTTF.h"
#include "reef/scene/Node.h"
#include "reef/ui/Control.h"
#include "reef/ui/MenuItem.h"
#include "reef/ui/ScrollView.h"
#include "reef/ui/Visibility.h"

namespace {

/// Two targets whose boxes share less than this, in points each way, only touch.
constexpr float kTouching = 1;

// The upright box around the node's four transformed corners. Two corners would not do for a
// turned node: one of 100x20 turned by 90 degrees gives a box 20 wide and 100 high.
reef::Rect worldBox(const reef::Node* node) {
    const reef::Size& size = node->getContentSize();
    const reef::Point corners[] = {
        {0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    // Starts from a real corner rather than from zero, which would stretch the box to the origin.
    reef::Point low = node->convertToWorldSpace(corners[0]);
    reef::Point high = low;
    for (const reef::Point& corner : corners) {
        reef::Point at = node->convertToWorldSpace(corner);
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    return {low, {high.x - low.x, high.y - low.y}};
}

// A disabled item or control is no target, but its children are still visited by collect.
bool isTarget(reef::Node* node) {
    if (auto* item = dynamic_cast<reef::MenuItem*>(node))
        return item->isEnabled();
    if (auto* control = dynamic_cast<reef::Control*>(node))
        return control->isEnabled();
    return false;
}

/// Whether a modal layer dims the screen: a dialog's covers it, while the small one on a
/// skill button only keeps touches off that button while the skill runs.
bool coversTheScreen(const reef::Node* modal) {
    reef::Rect box = worldBox(modal);
    reef::Size window = reef::Director::getInstance()->getWinSize();
    // Half the window each way is enough: in a 1024x576 window, a layer of 512x288 counts and one
    // of 500x400 does not.
    return box.size.width >= window.width / 2 && box.size.height >= window.height / 2;
}

/// The last shown modal layer in drawing order that dims the screen: it takes every touch
/// outside its dialog.
void findTopModal(reef::Node* node, reef::Node*& top) {
    // A hidden node hides its whole subtree, so its children are skipped too.
    if (!node->isVisible())
        return;
    // Each later match replaces the earlier one, so the last in child order wins.
    if (dynamic_cast<ModularLayer*>(node) && coversTheScreen(node))
        top = node;
    for (reef::Node* child : node->getChildren())
        findTopModal(child, top);
}

// Adds the shown, enabled targets under the node, parents before children. A null clip means that
// no scroll view has been met on the way down.
void collect(reef::Node* node, const reef::Rect* clip, std::vector<TapTargets::Target>& out) {
    if (!node->isVisible())
        return;
    reef::Rect clipBox;
    if (auto* scroll = dynamic_cast<reef::ScrollView*>(node)) {
        clipBox = worldBox(scroll);
        // The pointer refers to this call's local box, which stays alive while the children below
        // are visited.
        clip = &clipBox;
    }
    if (isTarget(node)) {
        reef::Rect box = worldBox(node);
        if (clip) {
            float left = std::max(box.getMinX(), clip->getMinX());
            float right = std::min(box.getMaxX(), clip->getMaxX());
            float bottom = std::max(box.getMinY(), clip->getMinY());
            float top = std::min(box.getMaxY(), clip->getMaxY());
            // A target scrolled out of view, or showing a sliver of at most one point, is left
            // out.
            if (right - left > kTouching && top - bottom > kTouching)
                out.push_back({node, {left, bottom, right - left, top - bottom}, true});
        } else if (box.size.width > 0 && box.size.height > 0) {
            out.push_back({node, box, false});
        }
    }
    for (reef::Node* child : node->getChildren())
        collect(child, clip, out);
}

/// The words on a target, or its kind, to name it in a line.
std::string nameOf(const TapTargets::Target& target) {
    // A stack instead of recursion; the last child is taken first, so with several labels the one
    // in the last branch gives the name.
    std::vector<reef::Node*> open{target.node};
    while (!open.empty()) {
        reef::Node* node = open.back();
        open.pop_back();
        if (auto* label = dynamic_cast<reef::LabelTTF*>(node); label && !label->getString().empty())
            return "\"" + label->getString() + "\"";
        for (reef::Node* child : node->getChildren())
            open.push_back(child);
    }
    char text[96];
    std::snprintf(text, sizeof text, "a target at %.0f,%.0f (%.0fx%.0f)", target.world.getMidX(),
                  target.world.getMidY(), target.world.size.width, target.world.size.height);
    return text;
}

bool overlap(const reef::Rect& a, const reef::Rect& b) {
    // The shared width is negative when the boxes are apart. Spans 0 to 100 and 99 to 200 share 1
    // and only touch; 0 to 100 and 98 to 200 share 2 and overlap if the heights do too.
    float width = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    float height = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return width > kTouching && height > kTouching;
}

}  // namespace

reef::Node* TapTargets::reachableScope(reef::Node* root) {
    if (!root)
        return nullptr;
    reef::Node* modal = nullptr;
    findTopModal(root, modal);
    // A dialog's own buttons are its modal layer's siblings under the dialog's root.
    return modal && modal->getParent() ? modal->getParent() : root;
}

std::vector<TapTargets::Target> TapTargets::reachable(reef::Node* root) {
    std::vector<Target> targets;
    if (reef::Node* scope = reachableScope(root))
        collect(scope, nullptr, targets);
    return targets;
}

std::vector<std::string> TapTargets::misfitsIn(reef::Node* root, const reef::Size& frame) {
    std::vector<std::string> lines;
    std::vector<Target> targets = reachable(root);
    for (size_t i = 0; i < targets.size(); ++i) {
        const Target& target = targets[i];
        const reef::Rect& box = target.world;
        // Scrolled targets are exempt, as a scroll view may itself move them past the frame; the
        // others get one point of slack on each side.
        if (!target.scrolled &&
            (box.getMinX() < -kTouching || box.getMinY() < -kTouching ||
             box.getMaxX() > frame.width + kTouching || box.getMaxY() > frame.height + kTouching))
            lines.push_back(nameOf(target) + " leaves the frame");
        // Starting after i tests each pair once and no target against itself.
        for (size_t j = i + 1; j < targets.size(); ++j) {
            if (overlap(box, targets[j].world))
                lines.push_back(nameOf(target) + " overlaps " + nameOf(targets[j]));
        }
    }
    return lines;
}
