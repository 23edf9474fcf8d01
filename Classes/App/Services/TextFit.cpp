/*
 * Measures where the letters of the shown labels lie in world space and reports the texts that do
 * not fit. misfitsIn gathers the labels, has checkLabel test each against its own box and return
 * the rectangle of its letters, then compares that rectangle with a parent menu item and with the
 * other texts of the same parent. Sizes come from separate probe labels, so the labels under test
 * are not changed.
 */
#include "App/Services/TextFit.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "reef/scene/LabelTTF.h"
#include "reef/ui/MenuItem.h"

namespace {

/// Rendering rounds to whole pixels; a pixel more is not a misfit.
constexpr float kSlack = 1.5f;
/// A button's ends are round: its word keeps this share of the button's height clear at
/// either end.
constexpr float kButtonEnd = 0.25f;

struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;
    float width() const { return right - left; }
    float height() const { return top - bottom; }
};

struct ShownText {
    reef::LabelTTF* label = nullptr;
    Box box;  ///< where its letters are, in world points
};

// Walks up to the root because one invisible ancestor hides everything below it; collectLabels
// looks only downwards and would not notice.
bool isShown(const reef::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

void collectLabels(reef::Node* node, std::vector<reef::LabelTTF*>& found) {
    if (!node->isVisible())
        return;
    if (auto* label = dynamic_cast<reef::LabelTTF*>(node)) {
        if (!label->getString().empty() && label->getOpacity() > 0)
            found.push_back(label);
    }
    for (reef::Node* child : node->getChildren())
        collectLabels(child, found);
}

/// The size the label's text takes when drawn `wrapWidth` wide (0: on one line).
reef::Size measured(const reef::LabelTTF* label, const std::string& text, float wrapWidth) {
    // The probe gets no fixed height, so its content size tells what the text needs and not what
    // the label allows.
    reef::LabelTTF* probe = reef::LabelTTF::create(text, label->getFontName(), label->getFontSize(),
                                                   {wrapWidth, 0}, label->getHorizontalAlignment());
    return probe ? probe->getContentSize() : reef::Size{};
}

// Offset from the starting edge: 0 keeps the text there, 1 centres it, any other value moves it to
// the far edge. With room 100 and used 60 the results are 0, 20 and 40.
float aligned(float room, float used, int alignment) {
    return alignment == 0 ? 0 : alignment == 1 ? (room - used) / 2 : room - used;
}

// The two transformed corners are sorted again, since a negative scale swaps them and the width
// and height must not turn negative.
Box worldBox(const reef::Node* node, float x, float y, float width, float height) {
    reef::Point a = node->convertToWorldSpace({x, y});
    reef::Point b = node->convertToWorldSpace({x + width, y + height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Box nodeBox(const reef::Node* node) {
    const reef::Size& size = node->getContentSize();
    return worldBox(node, 0, 0, size.width, size.height);
}

std::string describe(const reef::LabelTTF* label) {
    const reef::Node* parent = label->getParent();
    reef::Point at = parent ? parent->convertToWorldSpace(label->getPosition()) : reef::Point{};
    char place[64];
    std::snprintf(place, sizeof place, " (at %.0f,%.0f, size %.0f)", at.x, at.y,
                  label->getFontSize());
    return "\"" + label->getString() + "\"" + place;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // The last word has no separator after it to store it in the loop.
    if (!word.empty())
        words.push_back(word);
    return words;
}

/// Checks one label against its own size; returns where its letters are.
Box checkLabel(const reef::LabelTTF* label, std::vector<std::string>& misfits) {
    const reef::Size& box = label->getDimensions();
    reef::Size oneLine = measured(label, label->getString(), 0);
    char sizes[96];
    // Without a width the label does not wrap, so there is no fit to test and only the place of
    // the letters is worked out. Offsets count from the top but y grows upwards: a 20 high text
    // centred in 40 has top 10 and bottom 40 - 10 - 20 = 10.
    if (box.width <= 0) {
        float height = box.height > 0 ? box.height : oneLine.height;
        float top =
            aligned(height, oneLine.height, static_cast<int>(label->getVerticalAlignment()));
        return worldBox(label, 0, height - top - oneLine.height, oneLine.width, oneLine.height);
    }
    for (const std::string& word : wordsOf(label->getString())) {
        float width = measured(label, word, 0).width;
        if (width > box.width + kSlack) {
            std::snprintf(sizes, sizeof sizes, " is broken: \"%s\" needs %.0f of %.0f wide",
                          word.c_str(), width, box.width);
            misfits.push_back(describe(label) + sizes);
        }
    }
    reef::Size wrapped = measured(label, label->getString(), box.width);
    if (box.height > 0 && wrapped.height > box.height + kSlack) {
        std::snprintf(sizes, sizeof sizes, " is cut off: needs %.0f of %.0f high", wrapped.height,
                      box.height);
        misfits.push_back(describe(label) + sizes);
    }
    // A text that is cut off covers no more than its label's height, so the overlap test sees only
    // the part that is drawn.
    float height = box.height > 0 ? std::min(box.height, wrapped.height) : wrapped.height;
    float room = box.height > 0 ? box.height : wrapped.height;
    // A text that wraps is taken to fill the label's width, a shorter one only its own. In a label
    // 200 wide, a text of 260 uses 200, while a centred one of 80 starts at 60.
    float used = std::min(oneLine.width, box.width);
    float left = aligned(box.width, used, static_cast<int>(label->getHorizontalAlignment()));
    float fromTop = aligned(room, height, static_cast<int>(label->getVerticalAlignment()));
    return worldBox(label, left, room - fromTop - height, used, height);
}

bool overlap(const Box& a, const Box& b) {
    // The shared part must exceed the slack both across and up, so texts that merely touch do not
    // count. For boxes that lie apart the difference is negative.
    return std::min(a.right, b.right) - std::max(a.left, b.left) > kSlack &&
           std::min(a.top, b.top) - std::max(a.bottom, b.bottom) > kSlack;
}

}  // namespace

reef::Rect TextFit::lettersOf(const reef::LabelTTF* label) {
    // checkLabel also reports misfits; here only the box is wanted, so the list is dropped.
    std::vector<std::string> ignored;
    Box box = checkLabel(label, ignored);
    return {box.left, box.bottom, box.width(), box.height()};
}

std::vector<reef::LabelTTF*> TextFit::shownLabels(reef::Node* root) {
    std::vector<reef::LabelTTF*> labels;
    if (root && isShown(root))
        collectLabels(root, labels);
    return labels;
}

std::vector<std::string> TextFit::misfitsIn(reef::Node* root) {
    std::vector<std::string> misfits;
    std::vector<reef::LabelTTF*> labels = shownLabels(root);
    std::map<const reef::Node*, std::vector<ShownText>> byParent;
    for (reef::LabelTTF* label : labels) {
        ShownText shown{label, checkLabel(label, misfits)};
        reef::Node* parent = label->getParent();
        if (dynamic_cast<reef::MenuItem*>(parent)) {
            Box button = nodeBox(parent);
            // A button 200 wide and 80 high keeps 20 clear at either end, leaving 160 for the
            // text.
            float room = button.width() - 2 * kButtonEnd * button.height();
            if (shown.box.width() > room + kSlack) {
                char sizes[80];
                std::snprintf(sizes, sizeof sizes, " is too wide for its button: %.0f of %.0f",
                              shown.box.width(), room);
                misfits.push_back(describe(label) + sizes);
            }
        }
        byParent[parent].push_back(shown);
    }
    for (const auto& [parent, texts] : byParent) {
        for (size_t i = 0; i < texts.size(); ++i) {
            // Starting at i + 1 reports a pair once and compares no text with itself.
            for (size_t j = i + 1; j < texts.size(); ++j) {
                if (overlap(texts[i].box, texts[j].box))
                    misfits.push_back(describe(texts[i].label) + " overlaps " +
                                      describe(texts[j].label));
            }
        }
    }
    return misfits;
}
