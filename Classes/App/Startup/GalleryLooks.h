// The gallery's checks of what a player sees around the texts, beyond each label's own
// fit (TextFit): a text whose letters run out of the picture that frames it (its plate,
// card, tip or button), a text drawn over a text of another part of the screen, and a tip
// or card shown empty (no word and no model) where its scene file has labels for words.
// Only what a player can see counts: shown nodes, and while a dialog or panel dims the
// screen only that dialog's.
#pragma once

#include <string>
#include <vector>

namespace reef {
class Node;
}

class GalleryLooks {
public:
    /// One line per fault under `root`: "spills out of its frame", "is drawn over", or
    /// "is empty".
    static std::vector<std::string> misfitsIn(reef::Node* root);
};
