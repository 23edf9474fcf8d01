/*
 * Checks how an art source text becomes a list of pictures, and what its ArtError says when it
 * can't. Most tests hand ArtSource::parse a JSON literal and a path, then look at the pictures'
 * names, widths and scopes. The path need not exist: it names the source in messages and is the
 * base from which included libraries are found. The IncludedLibrary fixture therefore writes a
 * library to a scratch folder and parses its sources as if they lay in a folder beside it.
 */
#include "ArtSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ArtError.h"
#include "Expression.h"
#include "TestSupport.h"

using artgen::ArtError;
using artgen::ArtSource;

namespace {

// Keeps the order of the pictures, so a comparison with a list also checks the order in which
// variants and values are expanded.
std::vector<std::string> namesOf(const ArtSource& source) {
    std::vector<std::string> names;
    for (const auto& picture : source.pictures())
        names.push_back(picture.name);
    return names;
}

// Turns the outcome of a parse into text, so a source that is wrongly accepted yields "(no
// error)", which matches none of the expected messages and shows up in the failure output. An
// exception of another type is not caught and fails the test itself.
std::string loadError(const std::string& text) {
    try {
        ArtSource::parse(text, "art/broken.json");
    } catch (const ArtError& error) {
        return error.what();
    }
    return "(no error)";
}

}  // namespace

TEST(ArtSource, MakesOnePicturePerVariantAndValue) {
    ArtSource source = ArtSource::parse(R"({
        "atlas": "digits",
        "params": {"edge": "#000"},
        "pictures": [
          {"name": "{style}{d}.PNG", "size": ["w", 30], "each": {"d": "0..2"},
           "variants": [{"style": "no", "w": 20}, {"style": "rn", "w": 22}], "draw": []},
          {"name": "{kind}_{n}.png", "size": [8, 8], "each": {"kind": ["a", "b"], "n": [1, 2]},
           "draw": []}]})",
                                        "art/digits.json");
    // Variants change slowest and the values of "each" fastest. The range "0..2" includes both
    // ends, so two variants times three digits make six pictures; then two kinds times two numbers
    // make four more, with "kind" changing slower than "n".
    const std::vector<std::string> expected = {"no0.PNG", "no1.PNG", "no2.PNG", "rn0.PNG",
                                               "rn1.PNG", "rn2.PNG", "a_1.png", "a_2.png",
                                               "b_1.png", "b_2.png"};
    EXPECT_EQ(namesOf(source), expected);
    EXPECT_EQ(source.pictures()[0].width, 20);
    // Picture 3 is the first one of the second variant, so the "w" in its size now stands for 22
    // instead of 20.
    EXPECT_EQ(source.pictures()[3].width, 22);
    // Picture 4 is rn1.PNG. Its scope holds d = 1 from "each", and W = 22, the picture's own
    // width, which the source never defines by that name.
    const auto& scope = *source.pictures()[4].scope;
    EXPECT_EQ(artgen::number("d", scope), 1);
    EXPECT_EQ(artgen::number("W", scope), 22);
    EXPECT_EQ(artgen::interpolate("{edge}", scope), "#000")
        << "the file's values reach every picture";
    EXPECT_EQ(source.atlasName(), "digits");
    // The source gives no padding, so this is the default.
    EXPECT_EQ(source.padding(), 2);
}

TEST(ArtSource, NamesTheFileAndTheProblemOfABrokenSource) {
    // Messages are matched as fragments, so a case may give just the part that matters. The case
    // with an empty list and the key "colour" breaks two rules at once and expects the key to be
    // named, which fixes the order of those two checks.
    struct BrokenCase {
        std::string text;
        std::string message;
    };
    // A picture that is valid by itself, so the key placed beside it is what the error must be
    // about. Listed twice, it gives the two equal names of the duplicate case.
    const std::string picture = R"({"name": "a.png", "size": [4, 4], "draw": []})";
    const BrokenCase cases[] = {
        {R"({"pictures": [)", "art/broken.json: is not valid JSON"},
        {R"({"atlas": "x"})", "art/broken.json: needs \"pictures\": a non-empty list"},
        {R"({"pictures": [], "colour": 1})",
         "art/broken.json: unknown key \"colour\" in the source"},
        {R"({"padding": -1, "pictures": [)" + picture + "]}",
         "\"padding\" must be a whole number from 0 to 64"},
        {R"({"output": "../elsewhere", "pictures": [)" + picture + "]}",
         "may not leave the output root"},
        {R"({"atlas": "my atlas", "pictures": [)" + picture + "]}", "may not contain spaces"},
        {R"({"pictures": [)" + picture + ", " + picture + "]}",
         "art/broken.json: pictures[1]: makes a second picture named \"a.png\" (the first is "
         "pictures[0] \"a.png\")"},
        {R"({"pictures": [{"name": "a.png", "size": [0, 4], "draw": []}]})",
         "art/broken.json: pictures[0]: the width must be a whole number from 1 to 4096, not 0"},
        {R"({"pictures": [{"name": "a.png", "size": [4.5, 4], "draw": []}]})", "not 4.5"},
        {R"({"pictures": [{"name": "{kind}.png", "size": [4, 4], "draw": []}]})",
         "pictures[0]: cannot read expression \"kind\": unknown name \"kind\""},
        {R"({"pictures": [{"name": "a.png", "size": [4, 4]}]})", "needs \"draw\""},
        {R"({"pictures": [{"name": "a.png", "size": [4, 4], "draw": [], "each": {"d": "9..1"}}]})",
         "a range such as \"0..9\""},
        {R"({"pictures": [{"name": "a.png", "size": [4, 4], "draw": [], "variant": []}]})",
         "pictures[0]: unknown key \"variant\" in a picture"},
    };
    for (const auto& c : cases) {
        const std::string message = loadError(c.text);
        EXPECT_NE(message.find(c.message), std::string::npos)
            << "source:   " << c.text << "\ngot:      " << message << "\nexpected: " << c.message;
    }
}

// Here load is called with a real path instead of text, and the whole message is compared, not a
// fragment.
TEST(ArtSource, ReportsAMissingFile) {
    try {
        ArtSource::load("/nonexistent/art.json");
        // Reached if load returns normally; without it the test would pass when no error is
        // thrown.
        FAIL() << "a missing file was read";
    } catch (const ArtError& error) {
        EXPECT_STREQ(error.what(), "/nonexistent/art.json: cannot be read");
    }
}

// When the values of an "each" key are objects, one object is one step and its members become
// names together. "swim" stays with 0 and "kill" with 1, so there are two pictures, not the four
// that separate lists of states and numbers would give. The key "frame" itself takes no part in
// the names.
TEST(ArtSource, ObjectValuesOfEachNameTheirMembers) {
    ArtSource source = ArtSource::parse(R"({
        "pictures": [{"name": "{id}_{state}_{n}.png", "size": [8, 8], "draw": [],
          "variants": [{"id": "fish"}],
          "each": {"frame": [{"state": "swim", "n": 0, "phase": 0}, {"state": "kill", "n": 1, "phase": 90}]}}]})",
                                        "art/fish.json");
    const std::vector<std::string> expected = {"fish_swim_0.png", "fish_kill_1.png"};
    EXPECT_EQ(namesOf(source), expected);
    // A member the name does not use still reaches the picture's scope: the second object sets
    // phase to 90. The text is passed as a JSON value, which number reads as an expression.
    EXPECT_EQ(artgen::number(nlohmann::json("phase"), *source.pictures()[1].scope), 90);
}

class IncludedLibrary : public ::testing::Test {
protected:
    // The stream is a temporary that closes at the end of its statement, so the library is
    // completely on disk before a test parses a source that includes it.
    void SetUp() override {
        folder_ = testing_support::scratchDirectory("art_include");
        std::filesystem::create_directories(folder_ + "/lib");
        std::ofstream(folder_ + "/lib/shapes.json") << R"({
            "note": "shared shapes",
            "params": {"edge": "#102030", "size": 5},
            "recipes": {"dot": [{"op": "ellipse", "cx": 2, "cy": 2, "r": 1, "fill": "$edge"}],
                        "ring": [{"op": "ellipse", "cx": 2, "cy": 2, "r": 2, "stroke": "#fff"}]}})";
    }
    // The source path lies in a "sources" folder that is not created, since the text is passed in
    // directly. It matters as the starting point of "../lib/shapes.json", which leads to the
    // library written by SetUp.
    ArtSource parse(const std::string& text) {
        return ArtSource::parse(text, folder_ + "/sources/source.json");
    }
    std::string folder_;
};

// "dot" exists only in the library, while "ring" and "size" are in both. The picture's width is
// the expression "size", so it is 7 if the source wins and 5 if the library does.
TEST_F(IncludedLibrary, LendsItsRecipesAndValuesAndTheSourceWins) {
    ArtSource source = parse(R"({"include": ["../lib/shapes.json"], "params": {"size": 7},
        "recipes": {"ring": [{"op": "rect", "w": 1, "h": 1, "fill": "#000"}]},
        "pictures": [{"name": "p.png", "size": ["size", 4], "draw": [{"op": "use", "recipe": "dot"}]}]})");
    EXPECT_TRUE(source.recipes().contains("dot"));
    EXPECT_EQ(source.recipes()["ring"][0]["op"], "rect") << "the source's own recipe";
    EXPECT_EQ(source.pictures()[0].width, 7) << "the source's own value";
    ASSERT_EQ(source.includes().size(), 1u);
    // The path is reported with "sources/.." already resolved, not as the source wrote it.
    EXPECT_EQ(source.includes()[0], folder_ + "/lib/shapes.json");
}

TEST_F(IncludedLibrary, ReportsAMissingOrBrokenLibrary) {
    // The three values are a path with no file behind it, a text where a list is wanted, and a
    // list whose item is not a text. The error must name the including source in each case,
    // whatever else it says.
    for (const char* include : {R"(["../lib/none.json"])", R"("../lib/shapes.json")", R"([3])"}) {
        SCOPED_TRACE(include);
        try {
            parse(std::string(R"({"include": )") + include +
                  R"(, "pictures": [{"name": "p.png", "size": [4, 4], "draw": []}]})");
            ADD_FAILURE() << "no error";
        } catch (const ArtError& error) {
            EXPECT_NE(std::string(error.what()).find("source.json"), std::string::npos)
                << error.what();
        }
    }
    // A library that can be read but holds a key meant for sources. The list is empty, so it is
    // the key itself that is refused, not a picture in it.
    std::ofstream(folder_ + "/lib/bad.json") << R"({"pictures": []})";
    try {
        parse(
            R"({"include": ["../lib/bad.json"], "pictures": [{"name": "p.png", "size": [4, 4], "draw": []}]})");
        ADD_FAILURE() << "a library may not hold pictures";
    } catch (const ArtError& error) {
        EXPECT_NE(std::string(error.what()).find("unknown key \"pictures\""), std::string::npos)
            << error.what();
    }
}
