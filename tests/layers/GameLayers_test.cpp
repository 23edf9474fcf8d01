/*
 * Runs the folder checks on a small tree of real files written to a scratch folder. The fixture
 * writes a tree that breaks no rule, and the tests add files to it or query it as it stands. Files
 * have to be written before a GameLayers is built, since its constructor does the reading.
 */
#include "GameLayers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine_layers::GameLayers;

/// A small Classes/ folder, written file by file, with three folders bottom up.
class GameLayersTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = testing_support::scratchDirectory("classes");
        // Besides the permitted steps down, these files hold an angle-bracket include, an engine
        // header and an include within one folder, none of which may be reported.
        write("App/Services/Sound.h", "#pragma once\n#include <string>\n");
        write("Data/GameData.h", "#pragma once\n#include \"App/Services/Sound.h\"\n");
        write("Data/GameData.cpp", "#include \"Data/GameData.h\"\n#include \"reef/base/Log.h\"\n");
        write("Ui/Battle/GameLayer.h", "#pragma once\n#include \"Data/GameData.h\"\n");
    }

    void write(const std::string& relative, const std::string& text) {
        fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // checker reads it.
        std::ofstream(path) << text;
    }

    // Builds a new checker on every call, so it sees the files written so far.
    std::vector<std::string> problems() const {
        return GameLayers(root_, {"App/Services", "Data", "Ui/Battle"}).problems({});
    }

    static std::string joined(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    }

    fs::path root_;
};

TEST_F(GameLayersTest, FoldersIncludingOnlyThoseBelowPass) {
    EXPECT_TRUE(problems().empty()) << joined(problems());
    auto graph = GameLayers(root_, {"App/Services", "Data", "Ui/Battle"}).graph({});
    EXPECT_EQ(graph["Ui/Battle"], (std::set<std::string>{"Data"}));
    EXPECT_EQ(graph["Data"], (std::set<std::string>{"App/Services"}));
}

TEST_F(GameLayersTest, EachBreakIsReportedWithItsFileAndInclude) {
    struct Case {
        const char* file;
        const char* text;
        const char* reported;
    };
    const Case cases[] = {
        {"Data/Profile.cpp", "#include \"Ui/Battle/GameLayer.h\"\n",
         "Data/Profile.cpp includes Ui/Battle/GameLayer.h: Data reaches up to Ui/Battle"},
        {"Data/Records.cpp", "#include \"GameData.h\"\n",
         "Data/Records.cpp:1: includes GameData.h by its bare name; write Data/GameData.h"},
        {"Ui/Extra/Panel.h", "#pragma once\n", "folder Ui/Extra has no place in the order"},
    };
    for (const Case& c : cases) {
        // Runs the setup again for each case, on top of the run made before the test body.
        SetUp();
        write(c.file, c.text);
        std::string text = joined(problems());
        EXPECT_NE(text.find(c.reported), std::string::npos) << c.file << ":\n" << text;
        // Removes the case's file so that its break can't show up in the next case.
        fs::remove_all(root_ / c.file);
    }
}

// Ui/Pond is missing from the order and ranks -1, so no rank comparison can catch this pair; the
// cycle search works on the graph's edges alone. The text also holds a line about the unplaced
// folder, hence the search for a part of it.
TEST_F(GameLayersTest, ACircleBetweenFoldersIsReportedEvenOutsideTheOrder) {
    write("Ui/Battle/Fish.h", "#pragma once\n#include \"Ui/Pond/Water.h\"\n");
    write("Ui/Pond/Water.h", "#pragma once\n#include \"Ui/Battle/Fish.h\"\n");
    std::string text = joined(problems());
    EXPECT_NE(text.find("include cycle: Ui/Battle -> Ui/Pond"), std::string::npos) << text;
}

// Three files include the header: its own source, another file of its folder, and one from a
// folder above. Only the second may be reported, so the count of one matters as much as the text.
TEST_F(GameLayersTest, OnlyTheCoordinatorsOwnSourceAndFoldersAboveIncludeIt) {
    write("Ui/Battle/GameLayer.cpp", "#include \"Ui/Battle/GameLayer.h\"\n");
    write("Ui/Battle/SkillBar.cpp", "#include \"Ui/Battle/GameLayer.h\"\n");
    write("Ui/Screens/Panel.cpp", "#include \"Ui/Battle/GameLayer.h\"\n");
    GameLayers layers(root_, {"App/Services", "Data", "Ui/Battle", "Ui/Screens"});
    layers.setCoordinators({"Ui/Battle/GameLayer.h"});
    std::vector<std::string> lines = layers.problems({});
    ASSERT_EQ(lines.size(), 1u) << joined(lines);
    EXPECT_EQ(lines[0],
              "Ui/Battle/SkillBar.cpp includes Ui/Battle/GameLayer.h: a part of "
              "Ui/Battle reaches back into its coordinator");
}

TEST_F(GameLayersTest, ALeftoverThatMatchesNothingIsNamed) {
    GameLayers layers(root_, {"App/Services", "Data", "Ui/Battle"});
    // Data/GameData.cpp exists but doesn't include this header, so a matching file alone doesn't
    // keep an entry in use.
    auto stale = layers.unused({{"Data/GameData.cpp", "Ui/Battle/GameLayer.h", "gone"}});
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_EQ(stale[0].file, "Data/GameData.cpp");
}

}  // namespace
