// The texts the game shows, in the player's language. Every text on a button,
// label, toast or dialog goes through `Texts::tr`, keyed by the game's own
// Chinese text, so the Chinese stays exactly as written in the code and the
// scene files, and another language is one more table beside it.
#pragma once

#include <string>

class Texts {
public:
    /// The text to show for the game's Chinese text `chinese` in the current language; the
    /// Chinese text itself when the language is Chinese or the table has no entry for it.
    static std::string tr(const std::string& chinese);
};
