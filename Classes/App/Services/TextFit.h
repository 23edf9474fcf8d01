// Finds the texts of a screen that do not fit where it shows them, as a player
// would see them: a label of fixed size whose text needs more lines than its
// height holds (the rest is cut off), a word wider than its label (broken in
// the middle), a text wider than the button it sits on, and two texts of one
// parent drawn over each other. Longer translations are what usually causes
// them, so the gallery checks every screen it draws with this.
#pragma once

#include <string>
#include <vector>

#include "reef/base/Geometry.h"

namespace reef {
class LabelTTF;
class Node;
}  // namespace reef

class TextFit {
public:
    /// One line per misfit among the shown labels under `root`, naming the text and sizes.
    static std::vector<std::string> misfitsIn(reef::Node* root);
    /// The labels under `root` that show a text (visible, not transparent), in tree order.
    static std::vector<reef::LabelTTF*> shownLabels(reef::Node* root);
    /// Where the letters of `label` are, in world points (its box trimmed to its text).
    static reef::Rect lettersOf(const reef::LabelTTF* label);
};
