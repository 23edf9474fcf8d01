/*
 * Checks the layer rules against small engine folders that each test writes to disk. A test
 * usually starts from writeCleanEngine, adds files that break one rule, and only then builds an
 * EngineLayers, because the constructor reads the folder once and later writes go unseen. The
 * expected problem counts matter as much as the texts: they show that the clean files and the near
 * misses add nothing.
 */
#include "EngineLayers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine_layers::EngineLayers;
using engine_layers::Leftover;

/// A small engine folder written file by file.
class EngineLayersTest : public ::testing::Test {
protected:
    void SetUp() override { root_ = testing_support::scratchDirectory("engine"); }

    // The temporary stream closes at the end of its statement, so the text is on disk before an
    // EngineLayers reads it. Writing a path a second time replaces the file.
    void write(const std::string& relative, const std::string& text) {
        fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    /// base at the bottom, scene on it, each with a public header and a source.
    void writeCleanEngine() {
        // The only edge these files give is scene -> base. The angle-bracket include is ignored,
        // and Node.cpp reaches its own module twice, once through reef/scene and once through the
        // bare name QuadMath.h.
        write("include/reef/base/Ref.h", "#pragma once\n#include <atomic>\n");
        write("src/base/Ref.cpp", "#include \"reef/base/Ref.h\"\n");
        write("include/reef/scene/Node.h", "#pragma once\n#include \"reef/base/Ref.h\"\n");
        write("src/scene/Node.cpp", "#include \"reef/scene/Node.h\"\n#include \"QuadMath.h\"\n");
        write("src/scene/QuadMath.h", "#pragma once\n");
    }

    // Looks for a part of a line, so tests can check one step of a cycle without fixing the whole
    // message.
    bool mentions(const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }

    fs::path root_;
};

TEST_F(EngineLayersTest, AnEngineWhoseModulesOnlyIncludeDownwardsIsClean) {
    writeCleanEngine();
    // Lies outside both include/reef and src, so it has no module, yet it is still searched for
    // the product's name.
    write("CMakeLists.txt", "add_library(reef STATIC ${SOURCES})\n");
    EngineLayers layers(root_);
    EXPECT_TRUE(layers.problems({}).empty());
    auto levels = layers.levels({});
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0], (std::set<std::string>{"base"}));
    EXPECT_EQ(levels[1], (std::set<std::string>{"scene"}));
}

TEST_F(EngineLayersTest, ACycleNamesEveryModuleOnItAndAnIncludeForEachStep) {
    writeCleanEngine();
    write("include/reef/core/Director.h", "#pragma once\n");
    // Private includes from the source root count as much as public ones.
    write("src/core/Director.cpp",
          "#include \"reef/core/Director.h\"\n#include \"scene/Walk.h\"\n");
    write("src/scene/Walk.h", "#pragma once\n");
    write("src/scene/Layer.cpp", "#include \"reef/core/Director.h\"\n");
    auto problems = EngineLayers(root_).problems({});
    // The cycle can be found from core and from scene; a count of one shows that the second find
    // was dropped.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(mentions(problems, "core -> scene (src/core/Director.cpp includes scene/Walk.h)"));
    EXPECT_TRUE(
        mentions(problems, "scene -> core (src/scene/Layer.cpp includes reef/core/Director.h)"));
}

TEST_F(EngineLayersTest, ALongerCycleIsFoundAndReportedOnce) {
    writeCleanEngine();
    // Closes a ring of three: base -> render through this file, render -> scene through Texture.h,
    // and scene -> base through the clean engine's Node.h.
    write("src/base/Log.cpp", "#include \"reef/render/Texture.h\"\n");
    write("include/reef/render/Texture.h", "#pragma once\n#include \"reef/scene/Node.h\"\n");
    auto problems = EngineLayers(root_).problems({});
    ASSERT_EQ(problems.size(), 1u) << problems.front();
    EXPECT_TRUE(mentions(problems, "base -> render"));
    EXPECT_TRUE(mentions(problems, "render -> scene"));
    EXPECT_TRUE(mentions(problems, "scene -> base"));
}

TEST_F(EngineLayersTest, AKnownLeftoverLiftsOnlyItsOwnInclude) {
    writeCleanEngine();
    write("include/reef/core/Director.h", "#pragma once\n#include \"reef/scene/Node.h\"\n");
    write("src/scene/Layer.cpp", "#include \"reef/core/Director.h\"\n");
    // Without the edge from Layer.cpp only core -> scene -> base is left, which has no cycle. Both
    // parts of the entry must equal what the scan records, the target exactly as written in the
    // include.
    std::vector<Leftover> leftovers = {
        {"src/scene/Layer.cpp", "reef/core/Director.h", "on its way"}};
    EngineLayers layers(root_);
    EXPECT_TRUE(layers.problems(leftovers).empty());
    EXPECT_TRUE(layers.unused(leftovers).empty());

    // Brings the scene -> core edge back from a file the leftover does not name. The message must
    // then show Scene.cpp, although Layer.cpp comes first in the sorted list.
    write("src/scene/Scene.cpp", "#include \"reef/core/Director.h\"\n");
    EXPECT_TRUE(mentions(EngineLayers(root_).problems(leftovers), "src/scene/Scene.cpp"));
}

TEST_F(EngineLayersTest, SdlIsIncludedOnlyUnderThePlatformsSdlFolder) {
    writeCleanEngine();
    write("src/platform/sdl/SdlRenderer.cpp", "#include <SDL.h>\n#include <SDL_image.h>\n");
    write("src/render/TextureCache.cpp", "#include <SDL_image.h>\n");
    write("src/platform/headless/Offscreen.h", "#pragma once\n#include <SDL2/SDL.h>\n");
    write("src/scene/Fonts.h",
          "#pragma once\n#include \"SDL_ttf.h\"\n// SDL_ttf does the glyphs\n");
    auto problems = EngineLayers(root_).problems({});
    // One for each file outside src/platform/sdl. The headless folder belongs to the same platform
    // module but gets no exemption, and the comment that mentions SDL_ttf is not an include line.
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_TRUE(mentions(problems, "src/render/TextureCache.cpp:1: includes SDL_image.h"));
    EXPECT_TRUE(mentions(problems, "src/platform/headless/Offscreen.h:2: includes SDL2/SDL.h"));
    EXPECT_TRUE(mentions(problems, "src/scene/Fonts.h:2: includes SDL_ttf.h"));
}

TEST_F(EngineLayersTest, TheProductsNameIsFoundInTextAndInFileNames) {
    writeCleanEngine();
    write("src/io/Files.cpp", "// our data\nconst char* kVariable = \"FISHING_DATA_DIR\";\n");
    write("src/scene/FishingRod.cpp", "int rod;\n");
    write("CMakeLists.txt", "set(TITLE Fishing)\n");
    write("src/scene/Fish.cpp", "// a fish is not the product\n");
    auto problems = EngineLayers(root_).problems({});
    // One from a string in Files.cpp, one from the name of FishingRod.cpp, whose text is harmless,
    // and one from the build script. Fish.cpp adds none.
    EXPECT_EQ(problems.size(), 3u);
    EXPECT_TRUE(mentions(problems, "src/io/Files.cpp:2: names the product (\"FISHING\")"));
    EXPECT_TRUE(mentions(problems, "src/scene/FishingRod.cpp: its name"));
    EXPECT_TRUE(mentions(problems, "CMakeLists.txt:1"));

    // The target is the matched spelling FISHING, not the whole word FISHING_DATA_DIR.
    std::vector<Leftover> leftovers = {{"src/io/Files.cpp", "FISHING", "on its way"}};
    EXPECT_EQ(EngineLayers(root_).problems(leftovers).size(), 2u);
}

TEST_F(EngineLayersTest, ALeftoverThatMatchesNothingIsReportedAsReadyToGo) {
    writeCleanEngine();
    std::vector<Leftover> leftovers = {{"src/scene/Node.cpp", "reef/core/Director.h", "fixed"},
                                       {"src/scene/Node.cpp", "reef/base/Ref.h", "still there"}};
    // Replaces the clean Node.cpp. Its include of reef/base/Ref.h breaks no rule, but it crosses
    // from scene to base and is therefore recorded, which keeps the second leftover from being
    // stale.
    write("src/scene/Node.cpp", "#include \"reef/base/Ref.h\"\n");
    auto stale = EngineLayers(root_).unused(leftovers);
    ASSERT_EQ(stale.size(), 1u);
    EXPECT_EQ(stale[0].target, "reef/core/Director.h");
}

}  // namespace
