// The texts the game shows, in the player's language. Every text on a button,
// label, toast or dialog goes through `Texts::tr`, keyed by the game's own
// Chinese text, so the Chinese stays exactly as written in the code and the
// scene files, and another language is one more table beside it.
//
// The English table is "texts_en.csv" (found through the search paths): a header
// line, then one text a line, the Chinese key before the first comma and the
// English text after it (commas allowed there, "\n" for a line break). A key
// never holds an ASCII comma; the game's Chinese uses the full-width one.
#pragma once

#include <map>
#include <string>

class Texts {
public:
    /// The text to show for the game's Chinese text `chinese` in the current language; the
    /// Chinese text itself when the language is Chinese or the table has no entry for it
    /// (one log line per missing text).
    static std::string tr(const std::string& chinese);
    /// The picture to show for a frame whose art has words in it: in another language its
    /// twin with the language after the name ("baoji_word.png" -> "baoji_word_en.png"),
    /// which the scene reader takes when the atlas has it; in Chinese the frame itself.
    static std::string frameFor(const std::string& frameName);

    /// The language the environment asks for: "en" when FISHING_LANG, or else LC_ALL or
    /// LANG, starts with "en"; "zh" otherwise (Chinese is the default).
    static std::string languageFromEnvironment();
    /// Switches to `language` ("en" or "zh"); the table is read at the next lookup. Until
    /// this is called the language comes from the environment.
    static void selectLanguage(const std::string& language);

    /// Reads a table in the format above. An entry whose English text does not carry the
    /// same printf conversions as its key (a "%d" lost or turned into "%s") is dropped with a
    /// log line, since formatting it would read the wrong arguments.
    static std::map<std::string, std::string> parseTable(const std::string& text,
                                                         const std::string& name);
    /// The printf conversions of `format` in order, without widths and flags ("%d%s" for
    /// "第%d关  %s", "%ld" for "%5ld"); "%%" is none.
    static std::string conversionsOf(const std::string& format);
};
