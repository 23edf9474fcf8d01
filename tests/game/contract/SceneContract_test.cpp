// The asset contract: every scene file the code reads holds what the code asks
// of it, and every frame, picture, sound and font that a scene or the code
// names is in the built assets. The checker's own tests show it catches each
// kind of fault on small broken fixtures.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "AssetIndex.h"
#include "ContractBook.h"
#include "SceneCompiler.h"
#include "SceneDocument.h"

namespace fs = std::filesystem;

namespace {

// The assets come from the build folder, whereas the contracts and tables below are read from the
// source folder.
const std::string kAssets = std::string(FISHING_BINARY_DIR) + "/assets";
const std::string kScenes = kAssets + "/ios";

// Loaded on first use and then shared. The scene tests below are generated from this list, so it
// has to be readable before any test body runs.
const ContractBook& book() {
    static const ContractBook shipped(
        std::string(FISHING_SOURCE_DIR) + "/tests/game/contract/contracts.json",
        std::string(FISHING_SOURCE_DIR) + "/assets/config");
    return shipped;
}

// Building the index also sets the engine's search paths, so file lookups in these tests go
// through this function and never ask the engine first.
const AssetIndex& assets() {
    static const AssetIndex index(kAssets);
    return index;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += "  " + line + "\n";
    return text;
}

/// Every compiled scene file the game ships (the fixtures of other tests are not shipped).
std::vector<std::string> shippedSceneFiles() {
    std::vector<std::string> files;
    // A missing folder gives an empty list here; the caller asserts that the list is not empty, or
    // the test would pass without checking anything.
    std::error_code error;
    for (fs::recursive_directory_iterator it(kScenes, error), end; it != end; it.increment(error))
        if (it->path().extension() == ".ccbi")
            files.push_back(it->path().string());
    // Directory order is unspecified, so sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

/// The problems with what a document names: frames, pictures, fonts and sub-files that the
/// built assets do not have.
std::vector<std::string> missingResources(const std::string& file, const SceneDocument& document,
                                          const AssetIndex& index) {
    std::vector<std::string> problems;
    document.root().walk([&](const SceneDocumentNode& node) {
        for (const auto& frame : node.frames) {
            // The atlas file and the frame are checked apart: a frame counts as present if any
            // atlas defines it, not necessarily the one named beside it.
            if (!frame.atlas.empty() && !index.hasFile(frame.atlas))
                problems.push_back(file + ": no atlas \"" + frame.atlas + "\"");
            // Without an atlas the name may be a whole picture file instead of a frame, and either
            // one will do.
            bool wholePicture = frame.atlas.empty() && index.hasFile(frame.frame);
            if (!wholePicture && !index.hasFrame(frame.frame))
                problems.push_back(file + ": no frame \"" + frame.frame + "\"");
        }
        for (const auto& picture : node.pictures)
            if (!index.hasFile(picture))
                problems.push_back(file + ": no picture \"" + picture + "\"");
        // An empty font name is passed over. A font may also be a path that exists on disk outside
        // the search paths.
        for (const auto& font : node.fonts)
            if (!font.empty() && !index.hasFile(font) && !fs::exists(font))
                problems.push_back(file + ": no font \"" + font + "\"");
        // Sub-files may be named with or without their extension, so both spellings are tried.
        for (const auto& subFile : node.subFiles)
            if (!index.hasFile(subFile) && !index.hasFile(subFile + ".ccbi"))
                problems.push_back(file + ": no sub-file \"" + subFile + "\"");
    });
    return problems;
}

}  // namespace

// Failures name the file rather than printing the contract's bytes.
void PrintTo(const SceneContract& contract, std::ostream* out) {
    *out << contract.file;
}

// Errors in the contract file are caught here, apart from faults in the assets. An empty scene
// list fails as well, because it would leave the generated scene tests with nothing to check.
TEST(ContractBook, ReadsWithoutErrors) {
    EXPECT_TRUE(book().errors().empty()) << joined(book().errors());
    EXPECT_FALSE(book().scenes().empty());
}

// Gets one test per contract, so a broken scene fails under its own name and the others still run.
class ShippedSceneContract : public testing::TestWithParam<SceneContract> {};

TEST_P(ShippedSceneContract, FileHoldsWhatTheCodeAsks) {
    const SceneContract& contract = GetParam();
    std::string path = assets().pathOf(contract.file);
    // Pending excuses only an absent file. As soon as the file is in the assets it is checked like
    // the rest.
    if (path.empty() && contract.pending)
        GTEST_SKIP() << contract.file << " is not shipped yet";
    ASSERT_FALSE(path.empty()) << contract.file << " is not in the built assets";
    std::string error;
    auto document = SceneDocument::read(path, error);
    ASSERT_TRUE(document) << contract.file << ": " << error;
    auto problems = checkSceneContract(contract, *document, book().kinds());
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShippedSceneContract, testing::ValuesIn(book().scenes()),
                         [](const testing::TestParamInfo<SceneContract>& param) {
                             // Test names may not hold characters such as dots or slashes, so
                             // these become underscores. "a-b.ccbi" and "a_b.ccbi" would then both
                             // be "a_b_ccbi"; the index at the end keeps them apart.
                             std::string name;
                             for (char c : param.param.file)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name + "_" + std::to_string(param.index);
                         });

// Goes through the files on disk and not through the contracts, so a scene without a contract is
// covered too.
TEST(ShippedScenes, EveryNamedFrameAtlasPictureFontAndSubFileExists) {
    auto files = shippedSceneFiles();
    ASSERT_FALSE(files.empty()) << "no scene files under " << kScenes;
    std::vector<std::string> problems;
    for (const auto& file : files) {
        std::string error;
        auto document = SceneDocument::read(file, error);
        // An unreadable scene is noted and the loop goes on, so one run reports the faults of all
        // files.
        if (!document) {
            problems.push_back(file + ": " + error);
            continue;
        }
        auto missing = missingResources(fs::path(file).filename().string(), *document, assets());
        problems.insert(problems.end(), missing.begin(), missing.end());
    }
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// Covers names that stand in the code or in balance tables; the names inside scene files are
// covered by the test above.
TEST(ShippedAssets, EverySoundPictureAndFrameTheCodeNamesExists) {
    std::vector<std::string> problems;
    for (const auto& sound : book().sounds())
        if (!assets().hasFile(sound))
            problems.push_back("no sound \"" + sound + "\"");
    for (const auto& picture : book().pictures())
        if (!assets().hasFile(picture))
            problems.push_back("no picture \"" + picture + "\"");
    for (const auto& frame : book().frames())
        if (!assets().hasFrame(frame))
            problems.push_back("no frame \"" + frame + "\"");
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(ShippedAssets, NoFrameNameIsDefinedByTwoAtlases) {
    EXPECT_TRUE(assets().duplicateFrames().empty()) << joined(assets().duplicateFrames());
}

// The checker on small broken fixtures: each fault is reported, naming the file and the part.
namespace {

/// A small dialog: root "Dialog" with a modal layer, the label member "info" (tag 4), a button
/// "closeClick" and the sequence "show".
nlohmann::json dialog() {
    // The broken cases below reach into this tree by position: child 0 is the layer, child 1 the
    // label, child 2 the menu, and property 1 of the button is its "block". Reordering anything
    // here means changing those indices too.
    return nlohmann::json::parse(R"({
      "reef-scene": 1,
      "sequences": [{"name": "show", "duration": 0.3}],
      "root": {"class": "Dialog", "children": [
        {"class": "ModularLayer"},
        {"class": "LabelTTF", "member": {"target": "root", "name": "info"},
         "properties": [{"name": "tag", "type": "integer", "value": 4}]},
        {"class": "Menu", "children": [
          {"class": "MenuItemImage", "properties": [
            {"name": "normalSpriteFrame", "type": "spriteFrame",
             "value": ["ui_dialogs.atlas", "button_confirm_normal.png"]},
            {"name": "block", "type": "block", "value": ["closeClick", "root"]}]}]}]}
    })");
}

/// A node to add to the dialog, from its text.
nlohmann::json node(const char* text) {
    return nlohmann::json::parse(text);
}

// Matches the dialog above point by point, so each broken case has an entry that should notice it.
SceneContract dialogContract() {
    SceneContract contract;
    contract.file = "Dialog.ccbi";
    contract.rootClass = "Dialog";
    contract.classes = {"ModularLayer"};
    contract.members = {{"info", "label"}};
    contract.menuSelectors = {"closeClick"};
    contract.sequences = {"show"};
    // The braces read from the outside in: a list with one requirement, its path of one step (by
    // tag, value 4), and the kind "label".
    contract.children = {{{{true, 4}}, "label"}};
    return contract;
}

// Compiles the JSON to bytes and parses them back, so the checks see a fixture through the same
// binary format as a shipped scene.
SceneDocument compiled(const nlohmann::json& source) {
    std::vector<uint8_t> bytes = scenec::SceneCompiler().compile(source);
    std::string error;
    auto document = SceneDocument::parse(bytes, error);
    EXPECT_TRUE(document) << error;
    return *document;
}

// A case changes a healthy dialog in one place. Its function is a plain pointer, so the lambdas in
// the table cannot capture anything. The expected text is only a part of the report.
struct BrokenCase {
    const char* name;
    void (*breakIt)(nlohmann::json& source);
    const char* expected;
};

// One change may cause several reports: turning the label into a Sprite breaks both the member
// "info" and the child at tag 4. Removing the layer moves the label to position 0, but it is found
// by name and tag, so only the class is missed.
const BrokenCase kBrokenCases[] = {
    {"root of another class", [](nlohmann::json& s) { s["root"]["class"] = "Layer"; },
     "root class is \"Layer\""},
    {"missing class", [](nlohmann::json& s) { s["root"]["children"].erase(0); },
     "no node of class \"ModularLayer\""},
    {"missing member", [](nlohmann::json& s) { s["root"]["children"][1].erase("member"); },
     "no member \"info\""},
    {"member of the wrong kind",
     [](nlohmann::json& s) { s["root"]["children"][1]["class"] = "Sprite"; },
     "member \"info\" is a Sprite"},
    {"missing selector",
     [](nlohmann::json& s) {
         // The value is a pair of selector name and target; only the name changes, so the target
         // is still "root".
         s["root"]["children"][2]["children"][0]["properties"][1]["value"][0] = "close";
     },
     "no menu selector \"closeClick\""},
    {"missing sequence", [](nlohmann::json& s) { s["sequences"][0]["name"] = "open"; },
     "no sequence \"show\""},
    {"missing tag",
     [](nlohmann::json& s) { s["root"]["children"][1]["properties"][0]["value"] = 5; },
     "no child at tag 4"},
};

}  // namespace

// The baseline for the broken cases: with no problems here, what they report comes from their
// change. The kinds are the shipped ones, so "label" in the contract file must go on admitting
// LabelTTF.
TEST(SceneContractCheck, AHealthyFileHoldsItsContract) {
    auto problems = checkSceneContract(dialogContract(), compiled(dialog()), book().kinds());
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(SceneContractCheck, EachBrokenFixtureIsReported) {
    for (const auto& broken : kBrokenCases) {
        // Built anew for each case, so that changes do not pile up.
        nlohmann::json source = dialog();
        broken.breakIt(source);
        auto problems = checkSceneContract(dialogContract(), compiled(source), book().kinds());
        std::string text = joined(problems);
        // Looks for the expected part in the whole report, since other lines may stand beside it.
        EXPECT_NE(text.find(broken.expected), std::string::npos)
            << broken.name << ": expected \"" << broken.expected << "\" in\n"
            << text;
        EXPECT_NE(text.find("Dialog.ccbi: "), std::string::npos) << broken.name;
    }
}

TEST(SceneContractCheck, MissingFramesPicturesAndSubFilesAreReported) {
    nlohmann::json source = dialog();
    // Replaces only the second entry of the pair, the frame name; the atlas name stays as it was.
    source["root"]["children"][2]["children"][0]["properties"][0]["value"][1] = "no_such.png";
    source["root"]["children"].push_back(node(
        R"({"class": "Sprite", "properties": [
              {"name": "texture", "type": "texture", "value": "no_such.jpg"}]})"));
    source["root"]["children"].push_back(node(
        R"({"class": "CCBFile", "properties": [
              {"name": "ccbFile", "type": "sceneFile", "value": "NoSuchFile.ccbi"}]})"));
    // Calls the resource check directly. The contract check would not notice these names, as it
    // looks only at classes, members, selectors, sequences and children.
    std::string text = joined(missingResources("Dialog.ccbi", compiled(source), assets()));
    EXPECT_NE(text.find("no frame \"no_such.png\""), std::string::npos) << text;
    EXPECT_NE(text.find("no picture \"no_such.jpg\""), std::string::npos) << text;
    EXPECT_NE(text.find("no sub-file \"NoSuchFile.ccbi\""), std::string::npos) << text;
}

TEST(SceneContractCheck, AnAbsentSoundIsNotFound) {
    EXPECT_FALSE(assets().hasFile("audio_no_such_sound.mp3"));
    // The counterpart to the line above: a lookup that found nothing at all would pass the first
    // check but fail this one.
    EXPECT_TRUE(assets().hasFile("audio_fire.mp3"));
}

TEST(SceneContractCheck, NumberedNamesExpand) {
    EXPECT_EQ(expandNumbered("icon{1..3}"), (std::vector<std::string>{"icon1", "icon2", "icon3"}));
    // A range may start at 0, and the text after the braces is kept on each name.
    EXPECT_EQ(expandNumbered("no{0..1}_f.PNG"),
              (std::vector<std::string>{"no0_f.PNG", "no1_f.PNG"}));
    EXPECT_EQ(expandNumbered("plain"), (std::vector<std::string>{"plain"}));
}
