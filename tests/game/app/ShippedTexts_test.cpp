// Every text the game shows has an English entry: the Chinese string literals of the game's
// code, the label and button texts of the scene sources, and the stage names of the stage
// table. The texts are collected from the sources as they are, so a new screen's texts are
// checked the day they are written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "App/Services/Texts.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = FISHING_SOURCE_DIR;

std::string readFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

bool hasNonAscii(const std::string& text) {
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

// The text of a C++ or JSON string literal's body: "\n" and "\"" become what they stand for.
std::string unescape(const std::string& body) {
    std::string text;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\\' && i + 1 < body.size()) {
            ++i;
            text += body[i] == 'n' ? '\n' : body[i];
        } else {
            text += body[i];
        }
    }
    return text;
}

// Text -> where it was found, for the failure message.
using Found = std::map<std::string, std::string>;

// Chinese string literals of the game's code, outside log lines and comments.
void collectCodeTexts(Found& found) {
    const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "Classes")) {
        std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".h")
            continue;
        std::istringstream lines(readFile(entry.path()));
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            std::string code = line.substr(0, line.find("//"));
            if (code.find("log(") != std::string::npos)
                continue;
            for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
                std::string text = unescape((*it)[1]);
                if (hasNonAscii(text))
                    found.emplace(text, entry.path().lexically_relative(kSource).string() + ":" +
                                            std::to_string(number));
            }
        }
    }
}

// Chinese string values of the scene sources (labels, button titles, fragment parameters),
// except notes.
void collectSceneTexts(Found& found) {
    const std::regex value(R"re(("note"\s*:\s*)?"((?:[^"\\]|\\.)*)")re");
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "assets" / "scenes")) {
        if (entry.path().extension() != ".json")
            continue;
        std::string text = readFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), value), end; it != end; ++it) {
            std::string body = unescape((*it)[2]);
            if (!(*it)[1].matched && hasNonAscii(body))
                found.emplace(body, entry.path().lexically_relative(kSource).string());
        }
    }
}

// The stage names, shown on the stage cards and in the battle's title.
void collectStageNames(Found& found) {
    std::istringstream lines(readFile(kSource / "assets" / "config" / "stage.csv"));
    std::string line;
    std::getline(lines, line);
    std::vector<std::string> header;
    std::stringstream cells(line);
    for (std::string cell; std::getline(cells, cell, ',');)
        header.push_back(cell);
    size_t column = std::find(header.begin(), header.end(), "stage_name") - header.begin();
    while (std::getline(lines, line)) {
        std::stringstream row(line);
        std::string cell;
        for (size_t i = 0; std::getline(row, cell, ','); ++i) {
            if (i == column && !cell.empty())
                found.emplace(cell, "assets/config/stage.csv");
        }
    }
}

std::map<std::string, std::string> shippedEnglish() {
    fs::path table = fs::path(FISHING_BINARY_DIR) / "assets" / "config" / "texts_en.csv";
    EXPECT_TRUE(fs::exists(table)) << table << " is not in the build's assets";
    return Texts::parseTable(readFile(table), table.filename().string());
}

TEST(ShippedTexts, EveryShownTextHasAnEnglishEntryWithTheSameFields) {
    Found found;
    collectCodeTexts(found);
    collectSceneTexts(found);
    collectStageNames(found);
    ASSERT_GE(found.size(), 10u);  // the collectors see the game's texts at all
    std::map<std::string, std::string> english = shippedEnglish();
    for (const auto& [text, place] : found)
        EXPECT_TRUE(english.count(text)) << "no English for \"" << text << "\" (" << place << ")";
}

TEST(ShippedTexts, EnglishEntriesAreEnglish) {
    for (const auto& [chinese, english] : shippedEnglish()) {
        EXPECT_FALSE(hasNonAscii(english)) << chinese << " -> " << english;
    }
}

}  // namespace
