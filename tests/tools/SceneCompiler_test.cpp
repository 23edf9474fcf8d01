/*
 * Tests the path of a scene from JSON source to compiled bytes and back. SceneSource loads a file
 * and puts its included fragments in place, SceneCompiler turns the resulting document into bytes,
 * and dumpScene turns bytes into JSON again. Faulty input must end in a SceneSourceError whose
 * text points at the fault, so many checks look for a part of that message. The last test covers
 * the number formatting that an exact round trip depends on.
 */
#include "SceneCompiler.h"

#include <gtest/gtest.h>

#include <bit>
#include <fstream>

#include "SceneDumper.h"
#include "SceneSource.h"
#include "SceneSourceError.h"
#include "TestSupport.h"
#include "ValueText.h"

namespace {

using Json = nlohmann::json;

// The folder comes from a macro that the build has to define as a string.
std::string fixtureSource(const std::string& name) {
    return std::string(FISHING_FIXTURES_DIR) + "/scenes/" + name;
}

// Wraps a root node in a document with a single sequence, "Go", which the animation cases below
// refer to by name. In the nested braces the innermost are key and value pairs, the next level
// makes an object of them, and the outermost makes the array.
Json minimalScene(Json root) {
    return {{"reef-scene", 1},
            {"sequences", {{{"name", "Go"}, {"duration", 1}}}},
            {"root", std::move(root)}};
}

// Catches SceneSourceError alone; another kind of exception passes through and fails the calling
// test.
std::string compileError(const Json& document) {
    try {
        scenec::SceneCompiler().compile(document);
    } catch (const scenec::SceneSourceError& error) {
        return error.what();
    }
    return "";
}

TEST(SceneSource, PutsFragmentsInPlaceWithTheirParameters) {
    scenec::SceneSource source = scenec::SceneSource::load(fixtureSource("basic.json"));
    const Json& children = source.document()["root"]["children"];
    // An assertion rather than an expectation, because the lines below index into the array up to
    // 3.
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[2]["member"]["name"], "m_first");
    EXPECT_EQ(children[3]["properties"][0]["value"], Json({3, 4.25, "bottomLeft"}));
    EXPECT_EQ(children[3]["properties"][1]["value"], 12);
    ASSERT_EQ(source.files().size(), 2u) << "the source and its fragment, once";
    // Also fixes the order: the fragment is the second entry, after the source that includes it.
    EXPECT_NE(source.files()[1].find("fragments/labelled_node.json"), std::string::npos);
}

// Covers both ways to use a parameter: ${index} inside a longer string is pasted in as text, while
// a value that is just "$index" is replaced by the parameter itself and keeps its type.
TEST(SceneSource, SubstitutesInsideStringsAndNamesAMissingParameter) {
    std::string dir = testing_support::scratchDirectory("fragments");
    std::ofstream(dir + "/piece.json") << R"({"class": "Node", "member": {"target": "root",
        "name": "icon_${index}"}, "properties": [{"name": "tag", "type": "integer",
        "value": "$index"}]})";
    std::ofstream(dir + "/scene.json") << R"({"root": {"class": "Node", "children": [
        {"include": "piece.json", "params": {"index": 7}}]}})";
    std::ofstream(dir + "/broken.json") << R"({"root": {"include": "piece.json"}})";
    scenec::SceneSource source = scenec::SceneSource::load(dir + "/scene.json");
    const Json& piece = source.document()["root"]["children"][0];
    EXPECT_EQ(piece["member"]["name"], "icon_7");
    // Compares with a number, so the string "7" would fail here.
    EXPECT_EQ(piece["properties"][0]["value"], 7);
    EXPECT_THROW(
        {
            try {
                // Includes the same fragment without params, so index has no value to take.
                scenec::SceneSource::load(dir + "/broken.json");
            } catch (const scenec::SceneSourceError& error) {
                EXPECT_NE(std::string(error.what()).find("no parameter 'index'"),
                          std::string::npos);
                // Thrown again so that EXPECT_THROW can check the type; the message can only be
                // examined in this inner handler.
                throw;
            }
        },
        scenec::SceneSourceError);
}

TEST(SceneSource, StopsAnIncludeCycle) {
    std::string dir = testing_support::scratchDirectory("cycle");
    // The fragment includes itself, so loading it could never finish unless the repeat is noticed.
    std::ofstream(dir + "/loop.json") << R"({"include": "loop.json"})";
    std::ofstream(dir + "/scene.json") << R"({"root": {"include": "loop.json"}})";
    EXPECT_THROW(scenec::SceneSource::load(dir + "/scene.json"), scenec::SceneSourceError);
}

// `what` labels the case in a failure message, `root` is the node to compile, and `error` is a
// part of the message expected for it.
struct ErrorCase {
    const char* what;
    Json root;
    const char* error;
};

TEST(SceneCompiler, NamesTheFaultyPartOfASource) {
    // The class is valid, so that only the properties passed in can be at fault.
    auto node = [](Json properties) {
        return Json{{"class", "Node"}, {"properties", std::move(properties)}};
    };
    // Animates a property in the sequence that minimalScene declares, which leaves the keyframes
    // as the only possible fault.
    auto track = [](Json keyframes) {
        return Json{{"class", "Node"},
                    {"animations",
                     {{{"sequence", "Go"},
                       {"property", "rotation"},
                       {"type", "degrees"},
                       {"keyframes", std::move(keyframes)}}}}};
    };
    // Each case has one fault, often just past a limit: 256 is one more than a byte holds, 1e39
    // lies above the largest float of about 3.4e38, and the position {1, 2} lacks its third value.
    // The unknown sequence and the type that cannot be animated come with empty keyframe lists, so
    // no keyframe can be the cause of their errors. A new case should keep to one fault as well,
    // since the first one reported hides the others.
    const ErrorCase cases[] = {
        {"unknown key", {{"class", "Node"}, {"colour", 1}}, "root: unknown key \"colour\""},
        {"no class", Json::object(), "missing \"class\""},
        {"unknown type", node({{{"name", "a"}, {"type", "vector"}, {"value", 1}}}),
         "unknown property type \"vector\""},
        {"arity", node({{{"name", "a"}, {"type", "position"}, {"value", {1, 2}}}}),
         "root.properties[0].value: expected an array of 3 values"},
        {"position type",
         node({{{"name", "a"}, {"type", "position"}, {"value", {1, 2, "middle"}}}}),
         "unknown name \"middle\""},
        {"byte range", node({{{"name", "a"}, {"type", "byte"}, {"value", 256}}}), "out of range"},
        {"float range", node({{{"name", "a"}, {"type", "float"}, {"value", 1e39}}}),
         "does not fit a float"},
        {"platform",
         node({{{"name", "a"}, {"type", "check"}, {"value", true}, {"platform", "ios"}}}),
         "unknown platform \"ios\""},
        {"member target",
         {{"class", "Node"}, {"member", {{"target", "none"}, {"name", "m"}}}},
         "\"root\" or \"owner\""},
        {"sequence",
         {{"class", "Node"},
          {"animations",
           {{{"sequence", "Stop"},
             {"property", "x"},
             {"type", "degrees"},
             {"keyframes", Json::array()}}}}},
         "no sequence named \"Stop\""},
        {"order", track({{{"time", 1}, {"value", 0}}, {{"time", 0.5}, {"value", 1}}}),
         "keyframes must be in time order"},
        {"easing", track({{{"time", 0}, {"value", 0}, {"easing", "wobbly"}}}),
         "unknown easing \"wobbly\""},
        {"not animatable",
         {{"class", "Node"},
          {"animations",
           {{{"sequence", "Go"},
             {"property", "tag"},
             {"type", "integer"},
             {"keyframes", Json::array()}}}}},
         "cannot be animated"},
    };
    for (const auto& c : cases) {
        std::string error = compileError(minimalScene(c.root));
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": got \"" << error << "\"";
    }
}

TEST(SceneCompiler, RefusesTwoAutoPlayedSequences) {
    // Written out in full because minimalScene has room for one sequence only, and the clash needs
    // two.
    Json document = {{"sequences",
                      {{{"name", "A"}, {"duration", 1}, {"autoPlay", true}},
                       {{"name", "B"}, {"duration", 1}, {"autoPlay", true}}}},
                     {"root", {{"class", "Node"}}}};
    EXPECT_NE(compileError(document).find("a second auto-played sequence"), std::string::npos);
}

TEST(SceneCompiler, ItsDumpCompilesBackToTheSameBytes) {
    scenec::SceneSource source = scenec::SceneSource::load(fixtureSource("every_type.json"));
    std::vector<uint8_t> file = scenec::SceneCompiler().compile(source.document());
    // Goes through text instead of using the dumped object directly, so number formatting and
    // string escaping are part of the round trip.
    Json dumped = Json::parse(scenec::dumpScene(file).dump());
    EXPECT_EQ(scenec::SceneCompiler().compile(dumped), file);
    // Covers characters outside ASCII, quotes and a line break in one string. The index is the
    // property's place in the dump, so it has to follow if the fixture gains a property before it.
    EXPECT_EQ(dumped["root"]["properties"][23]["value"], "领取 \"quoted\"\nline");
}

TEST(ValueText, WritesEachFloatInTheShortestFormThatReadsBackExactly) {
    // Widening 0.1f to a double and printing that would give 0.10000000149011612.
    EXPECT_EQ(scenec::floatToJson(0.1f).dump(), "0.1");
    EXPECT_EQ(scenec::floatToJson(12).dump(), "12");
    // The sign of zero has to survive, or the bits read back would differ.
    EXPECT_EQ(scenec::floatToJson(-0.0f).dump(), "-0.0");
    uint32_t bits = 0x3f800000;  // walk through many patterns, normal and not
    for (int i = 0; i < 20000; ++i) {
        // Unsigned arithmetic wraps around at 32 bits, and the fixed start makes every run test
        // the same numbers.
        bits = bits * 1664525u + 1013904223u;
        float number = std::bit_cast<float>(bits);
        // JSON has no way to write infinity or NaN. The next pattern is computed before this test,
        // so skipping one does not stall the walk.
        if (!std::isfinite(number))
            continue;
        Json text = Json::parse(scenec::floatToJson(number).dump());
        float back = scenec::floatFromJson(text, "test");
        // Compares bits because == would take -0.0 and 0.0 for equal.
        ASSERT_EQ(std::bit_cast<uint32_t>(back), bits) << text.dump();
    }
}

}  // namespace
