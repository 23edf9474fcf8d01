/*
 * Looks up texts and picture names in the current language, using one catalogue shared by the
 * whole process. tr and frameFor first call loadIfNeeded, which takes the language from the
 * environment unless selectLanguage has set it, and reads the table only for English. parseTable
 * fills the map and uses conversionsOf to keep out entries whose printf fields differ from those
 * of their key.
 */
#include "App/Services/Texts.h"

#include <cstdlib>
#include <set>
#include <string_view>

#include "reef/base/Log.h"
#include "reef/io/FileUtils.h"

namespace {

constexpr const char* kEnglishTable = "texts_en.csv";
// What may stand between a '%' and its conversion letter; widths and flags do not change
// which argument a conversion reads, lengths do.
constexpr const char* kFlagsAndLengths = "-+ #0123456789.*lhzjt";

// `reported` remembers the texts already logged as missing, which keeps a label that is looked up
// again and again from flooding the log.
struct Catalogue {
    bool chosen = false;
    bool loaded = false;
    std::string language = "zh";
    std::map<std::string, std::string> entries;
    std::set<std::string> reported;
};

Catalogue& catalogue() {
    static Catalogue state;
    return state;
}

// Texts without a letter of another script (numbers, "%d/%d") are shown as they are.
bool isPlainAscii(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// A prefix test, so that locale names such as "en_US.UTF-8" count as English.
bool startsWithEnglish(const char* value) {
    return value && std::string_view(value).substr(0, 2) == "en";
}

// A variable that is set but empty does not decide, as with the C library's locale rules.
const char* decidingVariable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Only a backslash followed by "n" is replaced; any other backslash stays in the text as it is.
std::string unescape(std::string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            result += '\n';
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

void loadIfNeeded(Catalogue& state) {
    if (!state.chosen) {
        state.language = Texts::languageFromEnvironment();
        state.chosen = true;
    }
    if (state.loaded || state.language != "en")
        return;
    // Set before the read, so a missing table is tried and warned about once and not at every
    // lookup.
    state.loaded = true;
    std::string text = reef::FileUtils::getInstance()->getStringFromFile(kEnglishTable);
    if (text.empty()) {
        reef::logWarning("Texts: %s not found; showing the Chinese texts", kEnglishTable);
        return;
    }
    state.entries = Texts::parseTable(text, kEnglishTable);
}

}  // namespace

std::string Texts::tr(const std::string& chinese) {
    Catalogue& state = catalogue();
    loadIfNeeded(state);
    if (state.language != "en" || isPlainAscii(chinese))
        return chinese;
    auto entry = state.entries.find(chinese);
    if (entry != state.entries.end())
        return entry->second;
    if (state.reported.insert(chinese).second)
        reef::log("Texts: no English text for \"%s\"; showing it in Chinese", chinese.c_str());
    return chinese;
}

std::string Texts::frameFor(const std::string& frameName) {
    Catalogue& state = catalogue();
    loadIfNeeded(state);
    if (state.language == "zh")
        return frameName;
    // The last dot marks the extension, so "a.b.png" becomes "a.b_en.png"; a name without a dot
    // gets the language at its end.
    size_t dot = frameName.rfind('.');
    if (dot == std::string::npos)
        return frameName + "_" + state.language;
    return frameName.substr(0, dot) + "_" + state.language + frameName.substr(dot);
}

std::string Texts::languageFromEnvironment() {
    // The first variable with a value decides, even against English: FISHING_LANG=zh wins over
    // LANG=en_US.
    for (const char* name : {"FISHING_LANG", "LC_ALL", "LANG"}) {
        if (const char* value = decidingVariable(name))
            return startsWithEnglish(value) ? "en" : "zh";
    }
    return "zh";
}

void Texts::selectLanguage(const std::string& language) {
    Catalogue& state = catalogue();
    // A fresh catalogue also clears `loaded` and the entries, so the next English lookup reads the
    // table again.
    state = Catalogue();
    state.chosen = true;
    state.language = language == "en" ? "en" : "zh";
}

std::map<std::string, std::string> Texts::parseTable(const std::string& text,
                                                     const std::string& name) {
    std::map<std::string, std::string> entries;
    size_t lineStart = text.find('\n');  // the header line names the columns only
    int lineNumber = 1;
    // lineStart stands on the newline before the next line, hence the step past it at the top. A
    // text without a newline has only a header and gives an empty map.
    while (lineStart != std::string::npos && lineStart < text.size()) {
        ++lineStart;
        ++lineNumber;
        size_t lineEnd = text.find('\n', lineStart);
        std::string_view line(text.data() + lineStart,
                              (lineEnd == std::string::npos ? text.size() : lineEnd) - lineStart);
        lineStart = lineEnd;
        // In a file with CRLF line ends the carriage return would otherwise become part of the
        // English text.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty())
            continue;
        size_t comma = line.find(',');
        // Refuses a line without a comma, with an empty key (",text") or with an empty text
        // ("key,").
        if (comma == std::string_view::npos || comma == 0 || comma + 1 == line.size()) {
            reef::log("Texts: %s line %d is not key,text; skipped", name.c_str(), lineNumber);
            continue;
        }
        std::string key = unescape(line.substr(0, comma));
        std::string value = unescape(line.substr(comma + 1));
        // Order counts as well, since printf takes its arguments by position: "%s/%d" for a key
        // with "%d/%s" is refused.
        if (conversionsOf(key) != conversionsOf(value)) {
            reef::log("Texts: %s line %d changes the %% fields of \"%s\"; skipped", name.c_str(),
                      lineNumber, key.c_str());
            continue;
        }
        if (!entries.emplace(key, value).second)
            reef::log("Texts: %s line %d repeats \"%s\"; the first stays", name.c_str(), lineNumber,
                      key.c_str());
    }
    return entries;
}

std::string Texts::conversionsOf(const std::string& format) {
    std::string conversions;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        size_t j = i + 1;
        std::string lengths;
        for (; j < format.size() &&
               std::string_view(kFlagsAndLengths).find(format[j]) != std::string_view::npos;
             ++j) {
            // Lengths are kept because they change the argument's type, and "*" because it reads
            // an argument of its own: "%*d" takes two.
            if (std::string_view("lhzjt*").find(format[j]) != std::string_view::npos)
                lengths += format[j];
        }
        if (j >= format.size())
            break;
        if (format[j] != '%')
            conversions += "%" + lengths + format[j];
        // Continues after the conversion letter, so the second sign of "%%" does not start a new
        // conversion.
        i = j;
    }
    return conversions;
}
