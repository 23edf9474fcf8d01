// The art the game ships, as the build drew it under build/assets.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AtlasIndexFile.h"
#include "PngImage.h"
#include "TestSupport.h"
#include "reef/io/FileUtils.h"
#include "reef/render/SpriteFrameCache.h"
#include "reef/render/TextureCache.h"

using testing_support::PngImage;
using testing_support::Rgba;

namespace {

const std::string kAssets = std::string(FISHING_BINARY_DIR) + "/assets";

// A digit style: the start of its frame names and the one size its digits share.
struct Family {
    const char* prefix;
    int width, height;
};

// The frame's pixels as text, to tell pictures apart.
std::string pixelsOf(const PngImage& atlas, const IndexedFrame& f) {
    // Colour counts as well as shape, so two frames of the same form in different colours still
    // differ.
    std::string bytes;
    for (int y = f.y; y < f.y + f.height; ++y) {
        for (int x = f.x; x < f.x + f.width; ++x) {
            Rgba p = atlas.at(x, y);
            bytes += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b),
                      static_cast<char>(p.a)};
        }
    }
    return bytes;
}

// Counts pixels that are more than half opaque, which leaves out soft edges and faint glows.
int inked(const PngImage& atlas, const IndexedFrame& f) {
    return atlas.count(f.x, f.y, f.width, f.height, [](Rgba p) { return p.a > 128; });
}

// The engine reading the shipped art the way the game finds it, through its search paths.
class ShippedArtInTheEngine : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The engine looks for a plain file name in the search paths below this root, so the tests
        // can ask for "numbers.atlas" or "demo.atlas" without a folder.
        reef::FileUtils::getInstance()->setDefaultResourceRoot(kAssets);
        reef::FileUtils::getInstance()->setSearchPaths({"ios", "ios/ccbResources", "demo"});
    }
    void TearDown() override {
        // The caches and the file utilities are singletons that outlive a test. They are emptied
        // here so that the next one loads its art afresh, and the base fixture is closed last
        // because it was set up first.
        reef::SpriteFrameCache::getInstance()->removeSpriteFrames();
        reef::TextureCache::getInstance()->removeAllTextures();
        reef::FileUtils::getInstance()->reset();
        EngineTest::TearDown();
    }
};

int visiblePixels(const reef::SpriteFrame& frame) {
    const reef::Texture2D& texture = *frame.getTexture();
    const reef::Rect& rect = frame.getRect();
    int count = 0;
    // The rectangle runs up to but not including its maximum, so neighbouring frames in the
    // texture are not counted.
    for (int y = static_cast<int>(rect.getMinY()); y < static_cast<int>(rect.getMaxY()); ++y) {
        for (int x = static_cast<int>(rect.getMinX()); x < static_cast<int>(rect.getMaxX()); ++x)
            count += (texture.getPixels()[static_cast<size_t>(y) * texture.getPixelsWide() + x] >>
                      24) > 0;
    }
    return count;
}

class ShippedNumbers : public ::testing::Test {
protected:
    void SetUp() override {
        index_ = AtlasIndexFile::read(kAssets + "/ios/ccbResources/numbers.atlas");
        // The picture's name comes from the index, so this also checks that the two files belong
        // together.
        atlas_ = PngImage::load(kAssets + "/ios/ccbResources/" + index_.texture);
        // A failed assertion in SetUp keeps the test body from running on an empty picture.
        ASSERT_FALSE(atlas_.empty()) << "numbers.atlas names the picture " << index_.texture;
    }
    AtlasIndexFile index_;
    PngImage atlas_;
};

}  // namespace

TEST_F(ShippedNumbers, HasEveryDigitOfEveryStyleAndTheyAreDrawn) {
    const Family families[] = {{"no", 26, 34}, {"rn", 26, 34}};
    for (const auto& family : families) {
        std::set<std::string> different;
        for (int digit = 0; digit <= 9; ++digit) {
            // The capital .PNG is part of the frame's name and must match exactly, because the
            // index is searched by text.
            const std::string name = family.prefix + std::to_string(digit) + "_f_fish_ui.PNG";
            SCOPED_TRACE(name);
            ASSERT_EQ(index_.frames.count(name), 1u);
            const IndexedFrame& f = index_.frames.at(name);
            // All digits of a style are as wide, so numbers space evenly.
            EXPECT_EQ(f.width, family.width);
            EXPECT_EQ(f.height, family.height);
            // A 26 by 34 digit has 884 pixels, so at least 148 must be well covered; a thin stroke
            // or a stray dot would not reach that.
            EXPECT_GT(inked(atlas_, f), f.width * f.height / 6) << "the digit is drawn";
            EXPECT_EQ(atlas_.count(f.x, f.y, f.width, 1, [](Rgba p) { return p.a > 200; }), 0)
                << "the top row stays clear, so the outline is not cut";
            // Equal pixels fall together in the set, so ten entries at the end mean that no digit
            // was drawn twice.
            different.insert(pixelsOf(atlas_, f));
        }
        EXPECT_EQ(different.size(), 10u) << family.prefix << ": every digit looks different";
    }
}

TEST(ShippedArt, DemoAtlasHasItsPictures) {
    const AtlasIndexFile index = AtlasIndexFile::read(kAssets + "/demo/demo.atlas");
    const PngImage atlas = PngImage::load(kAssets + "/demo/" + index.texture);
    ASSERT_FALSE(atlas.empty());
    for (const char* name : {"fish_clown.png", "fish_tang.png", "fish_lemon.png", "bubble.png",
                             "button_normal.png", "button_pressed.png", "panel.png"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(index.frames.count(name), 1u);
        const IndexedFrame& f = index.frames.at(name);
        // At least a quarter of the frame must show something. The limit is low because fish and
        // bubbles leave much of their rectangle clear.
        EXPECT_GT(atlas.count(f.x, f.y, f.width, f.height, [](Rgba p) { return p.a > 0; }),
                  f.width * f.height / 4);
    }
    // Pressing a button must be visible, so the two states may not have the same pixels.
    EXPECT_NE(pixelsOf(atlas, index.frames.at("button_normal.png")),
              pixelsOf(atlas, index.frames.at("button_pressed.png")));
}

TEST(ShippedArt, DialogAtlasHasItsPictures) {
    const AtlasIndexFile index =
        AtlasIndexFile::read(kAssets + "/ios/ccbResources/ui_dialogs.atlas");
    const PngImage atlas = PngImage::load(kAssets + "/ios/ccbResources/" + index.texture);
    ASSERT_FALSE(atlas.empty());
    for (const char* name :
         {"dialog_panel.png", "toast_plate.png", "button_confirm_normal.png",
          "button_confirm_pressed.png", "button_close_normal.png", "button_close_pressed.png",
          "reward_chest_normal.png", "reward_chest_pressed.png", "list_card.png"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(index.frames.count(name), 1u);
        const IndexedFrame& f = index.frames.at(name);
        // Panels and buttons fill more of their frames than the demo pictures do, so the limit
        // here is half.
        EXPECT_GT(atlas.count(f.x, f.y, f.width, f.height, [](Rgba p) { return p.a > 0; }),
                  f.width * f.height / 2);
    }
    for (const char* family : {"button_confirm_", "button_close_", "reward_chest_"}) {
        SCOPED_TRACE(family);
        EXPECT_NE(pixelsOf(atlas, index.frames.at(std::string(family) + "normal.png")),
                  pixelsOf(atlas, index.frames.at(std::string(family) + "pressed.png")));
    }
}

TEST(ShippedArt, BackgroundFillsTheDesignScreen) {
    const PngImage background = PngImage::load(kAssets + "/ios/ccbResources/bg01.jpg");
    ASSERT_EQ(background.width(), 1024);
    ASSERT_EQ(background.height(), 768);
    // One point near the top and one near the bottom stand for water and sand. Comparing channels
    // with a margin, not with exact colours, leaves room for JPEG losses and small changes to the
    // art.
    const Rgba water = background.at(512, 100);
    EXPECT_GT(water.b, water.r + 60) << "blue water above";
    const Rgba sand = background.at(500, 740);
    EXPECT_GT(sand.r, sand.b + 40) << "sand below";
}

TEST_F(ShippedArtInTheEngine, DigitFramesLoadThroughTheSpriteFrameCache) {
    auto* cache = reef::SpriteFrameCache::getInstance();
    // Both atlases go into one cache, and frames are then asked for by name alone, without saying
    // which atlas holds them.
    ASSERT_TRUE(cache->addSpriteFramesWithFile("numbers.atlas"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("BathSprite.atlas"));
    for (const char* prefix : {"no", "rn", "szx"}) {
        for (int digit = 0; digit <= 9; ++digit) {
            const std::string name = prefix + std::to_string(digit) + "_f_fish_ui.PNG";
            reef::SpriteFrame* frame = cache->spriteFrameByName(name);
            ASSERT_NE(frame, nullptr) << name;
            EXPECT_GT(visiblePixels(*frame),
                      frame->getRect().size.width * frame->getRect().size.height / 6)
                << name << " is not blank";
        }
    }
    reef::SpriteFrame* seven = cache->spriteFrameByName("no7_f_fish_ui.PNG");
    ASSERT_NE(seven, nullptr);
    // The original size must be the full digit size, which keeps the spacing of numbers even.
    EXPECT_EQ(seven->getOriginalSize(), (reef::Size{26, 34}));
    EXPECT_FALSE(seven->isRotated());
    EXPECT_NE(cache->spriteFrameByName("gb_03.PNG"), nullptr);
    // "none.png" is a real frame without visible pixels. The lookup must find it, so code that
    // wants to show nothing still gets a frame and not null.
    reef::SpriteFrame* none = cache->spriteFrameByName("none.png");
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(visiblePixels(*none), 0);
}

// The atlas lies in the demo folder and the background in ios/ccbResources, so this passes only if
// more than one search path works.
TEST_F(ShippedArtInTheEngine, DemoAtlasAndBackgroundLoad) {
    ASSERT_TRUE(reef::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("demo.atlas"));
    EXPECT_NE(reef::SpriteFrameCache::getInstance()->spriteFrameByName("fish_clown.png"), nullptr);
    reef::Texture2D* background = reef::TextureCache::getInstance()->addImage("bg01.jpg");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getPixelsWide(), 1024);
    EXPECT_EQ(background->getPixelsHigh(), 768);
}

// ---------------------------------------------------------------------------------------------
// The frame manifest of docs/assets.md is the contract with the code and the scene files: every
// frame it lists exists, at its size, in the atlas it names, and is drawn.

namespace {

// Ends with a slash, so file names can be appended directly.
const std::string kPictures = kAssets + "/ios/ccbResources/";

// Empty parts in the middle are kept, but one at the end is dropped: "a,,b" gives three parts and
// "a," gives one. Columns therefore keep their positions, but a row may come out shorter than its
// header.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);)
        parts.push_back(part);
    return parts;
}

std::string trimmed(const std::string& text) {
    // Only spaces are removed. A text of nothing but spaces has no first character to keep and
    // gives an empty text.
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// "bullet_{1..3}.png" is bullet_1.png to bullet_3.png; "btn_{a,b}_{x,y}.png" every combination.
std::vector<std::string> expandNames(const std::string& pattern) {
    // Handles the first pair of braces and leaves the rest of the pattern to a call of itself. An
    // opening brace must have its closing one.
    const size_t open = pattern.find('{');
    // A pattern without braces stands for itself, which also ends the recursion.
    if (open == std::string::npos)
        return {pattern};
    const size_t close = pattern.find('}', open);
    const std::string inside = pattern.substr(open + 1, close - open - 1);
    std::vector<std::string> choices;
    const size_t dots = inside.find("..");
    if (dots != std::string::npos) {
        // Both ends belong to the range, so "1..3" gives 1, 2 and 3. The numbers are written
        // without leading zeros.
        for (int i = std::stoi(inside.substr(0, dots)); i <= std::stoi(inside.substr(dots + 2));
             ++i)
            choices.push_back(std::to_string(i));
    } else {
        choices = split(inside, ',');
    }
    std::vector<std::string> names;
    // For "btn_{a,b}_{x,y}.png" the rest expands to "_x.png" and "_y.png", and each choice is
    // joined with both: a_x, a_y, b_x, b_y. The first braces change slowest.
    for (const auto& choice : choices) {
        for (auto& rest : expandNames(pattern.substr(close + 1)))
            names.push_back(pattern.substr(0, open) + choice + rest);
    }
    return names;
}

// The names in backticks of a table cell.
std::vector<std::string> quotedNames(const std::string& cell) {
    std::vector<std::string> names;
    for (size_t start = cell.find('`'); start != std::string::npos;) {
        const size_t end = cell.find('`', start + 1);
        // A backtick without a partner ends the search, and the names found so far are kept.
        if (end == std::string::npos)
            break;
        names.push_back(cell.substr(start + 1, end - start - 1));
        start = cell.find('`', end + 1);
    }
    return names;
}

// "18×64" gives {18, 64}; a range of sizes ("24×44 … 42×74") gives {0, 0}.
std::pair<int, int> sizeOf(const std::string& cell) {
    // A range has to be ruled out first, because it contains "×" too and would otherwise be read
    // as its first size.
    if (cell.find("…") != std::string::npos)
        return {0, 0};
    const size_t times = cell.find("×");
    if (times == std::string::npos)
        return {0, 0};
    // The sign "×" takes two bytes in UTF-8, so the height starts two places after it. Both sides
    // must begin with a number, or std::stoi throws.
    return {std::stoi(cell.substr(0, times)), std::stoi(cell.substr(times + 2))};
}

struct ListedFrame {
    std::string atlas, name;
    // Zero means that the manifest gives no single size, and the size is then not compared.
    int width = 0, height = 0;
};

// What follows a fish's id in its frame names. The manifest has one row per fish, and this list
// turns that row into seven frames.
const std::vector<std::string> kFishFrames = {"swim_0", "swim_1", "swim_2", "swim_3",
                                              "kill_0", "kill_1", "kill_2"};

// Every frame of the manifest's atlas tables, the fish table included.
std::vector<ListedFrame> manifestFrames() {
    // The manifest is read from the source tree, while the atlases come from the build. If it
    // cannot be opened the list stays empty, which the test using it catches by asking for a
    // minimum number of frames.
    std::ifstream in(std::string(FISHING_SOURCE_DIR) + "/docs/assets.md");
    std::vector<ListedFrame> frames;
    std::string atlas;
    bool inManifest = false, fishTable = false;
    for (std::string line; std::getline(in, line);) {
        // A heading of the second level opens or closes the section. One of the third level does
        // not match, since its third character is "#" and not a space.
        if (line.rfind("## ", 0) == 0)
            inManifest = line == "## Frame manifest";
        if (!inManifest)
            continue;
        if (line.rfind("### ", 0) == 0) {
            const auto names = quotedNames(line);
            // A heading must quote exactly two names, the second being the atlas file; its
            // six-character ending is cut off to get the key used by ShippedAtlases. Any other
            // heading clears the name, so frames of the table below it are not credited to the
            // previous atlas.
            atlas = names.size() == 2 && names[1].ends_with(".atlas")
                        ? names[1].substr(0, names[1].size() - 6)
                        : "";
            fishTable = line.rfind("### Fish", 0) == 0;
            continue;
        }
        if (line.rfind("| ", 0) != 0 || line.rfind("|---", 0) == 0)
            continue;
        // The leading bar is dropped first, so cells[0] is the first column and not an empty text.
        const auto cells = split(line.substr(1), '|');
        // A fish row holds its atlas, its id in backticks and its size, so the atlas comes from
        // the row and not from the heading. The column titles have no size and are passed over
        // here.
        if (fishTable && cells.size() >= 3 && sizeOf(trimmed(cells[2])).first > 0) {
            const auto [w, h] = sizeOf(trimmed(cells[2]));
            for (const auto& frame : kFishFrames)
                frames.push_back(
                    {trimmed(cells[0]), quotedNames(cells[1])[0] + "_" + frame + ".png", w, h});
        } else if (!atlas.empty() && cells.size() >= 2) {
            const auto [w, h] = sizeOf(trimmed(cells[1]));
            // One cell may quote several patterns, and they share the row's size. A row with
            // `bullet_{1..3}.png` and 18×64 adds three frames of 18 by 64. Column titles without
            // backticks add nothing.
            for (const auto& pattern : quotedNames(cells[0])) {
                for (const auto& name : expandNames(pattern))
                    frames.push_back({atlas, name, w, h});
            }
        }
    }
    return frames;
}

// One column of a table of assets/config.
std::vector<std::string> configColumn(const std::string& table, const std::string& column) {
    std::ifstream in(std::string(FISHING_SOURCE_DIR) + "/assets/config/" + table);
    std::string header;
    std::getline(in, header);
    const auto names = split(header, ',');
    // If the column does not exist, the index equals the number of names, so rows no longer than
    // the header give no values and the callers' counts fail. Cells are split at plain commas, so
    // a quoted comma would shift the columns.
    const size_t index = std::find(names.begin(), names.end(), column) - names.begin();
    std::vector<std::string> values;
    for (std::string line; std::getline(in, line);) {
        const auto cells = split(line, ',');
        // Empty cells are left out, so the result can be shorter than the table and its positions
        // need not match the rows.
        if (index < cells.size() && !cells[index].empty())
            values.push_back(cells[index]);
    }
    return values;
}

// Loads the atlases once for the whole suite, because reading all the pictures again for each test
// would be slow. The tests share them and must not change them.
class ShippedAtlases : public ::testing::Test {
protected:
    struct Atlas {
        AtlasIndexFile index;
        PngImage picture;
    };
    static void SetUpTestSuite() {
        atlases_ = new std::map<std::string, Atlas>();
        for (const auto& entry : std::filesystem::directory_iterator(kPictures)) {
            if (entry.path().extension() != ".atlas")
                continue;
            // The key is the file name without its ending, so "numbers.atlas" is found as
            // "numbers", the form manifestFrames returns.
            Atlas& atlas = (*atlases_)[entry.path().stem().string()];
            atlas.index = AtlasIndexFile::read(entry.path().string());
            atlas.picture = PngImage::load(kPictures + atlas.index.texture);
        }
    }
    static void TearDownTestSuite() {
        // The suite owns the map, so pointers returned by atlas and holder are valid until here.
        // Clearing the pointer lets a repeated run of the suite start afresh.
        delete atlases_;
        atlases_ = nullptr;
    }
    static const Atlas* atlas(const std::string& name) {
        // Looks up without creating an entry, so a wrong name gives null and the map keeps just
        // the atlases that were built.
        auto found = atlases_->find(name);
        return found == atlases_->end() ? nullptr : &found->second;
    }
    // The atlas holding `frame`, or null.
    static const Atlas* holder(const std::string& frame) {
        // Goes through the atlases in the order of their names and returns the first match. A
        // separate test makes sure that no name is in two of them, so the order does not matter.
        for (const auto& [name, atlas] : *atlases_) {
            if (atlas.index.frames.count(frame))
                return &atlas;
        }
        return nullptr;
    }
    // Counts a pixel with any alpha at all, so faint art such as glows and shadows counts too;
    // inked asks for more than half.
    static int painted(const Atlas& atlas, const IndexedFrame& f) {
        return atlas.picture.count(f.x, f.y, f.width, f.height, [](Rgba p) { return p.a > 0; });
    }
    static std::map<std::string, Atlas>* atlases_;
};

std::map<std::string, ShippedAtlases::Atlas>* ShippedAtlases::atlases_ = nullptr;

}  // namespace

TEST_F(ShippedAtlases, EveryFrameOfTheManifestIsInItsAtlasAtItsSizeAndDrawn) {
    const auto frames = manifestFrames();
    // Without this, a manifest that was moved or laid out differently would give an empty list,
    // and the loop below would pass without checking anything.
    ASSERT_GT(frames.size(), 300u) << "the manifest's tables were read";
    for (const auto& listed : frames) {
        SCOPED_TRACE(listed.atlas + " " + listed.name);
        const Atlas* shipped = atlas(listed.atlas);
        ASSERT_NE(shipped, nullptr) << "the atlas is built";
        ASSERT_FALSE(shipped->picture.empty());
        auto found = shipped->index.frames.find(listed.name);
        ASSERT_NE(found, shipped->index.frames.end());
        const IndexedFrame& f = found->second;
        // The listed size is compared with the frame's original size, while the count of painted
        // pixels uses its rectangle in the atlas.
        if (listed.width > 0) {
            EXPECT_EQ(f.originalWidth, listed.width);
            EXPECT_EQ(f.originalHeight, listed.height);
        }
        // This frame is meant to be blank, so it has to exist but is not asked for any pixels.
        if (listed.name != "none.png") {
            EXPECT_GT(painted(*shipped, f), f.width * f.height / 10) << "the frame is drawn";
        }
    }
}

// The sprite frame cache finds frames by name alone, so a name used twice would leave it open
// which picture is shown.
TEST_F(ShippedAtlases, NoFrameNameIsInTwoAtlases) {
    std::map<std::string, std::string> owner;
    for (const auto& [name, shipped] : *atlases_) {
        // The map keeps one entry per name, so a repeat inside one atlas shows only as a line
        // count larger than the map.
        EXPECT_EQ(static_cast<size_t>(shipped.index.frameLines), shipped.index.frames.size())
            << name << " repeats a frame";
        for (const auto& [frame, rect] : shipped.index.frames) {
            // emplace does not replace an existing entry, so on a clash "where" still points to
            // the atlas that had the name first, and the message can name both.
            auto [where, fresh] = owner.emplace(frame, name);
            EXPECT_TRUE(fresh) << frame << " is in " << where->second << " and " << name;
        }
    }
}

TEST_F(ShippedAtlases, EveryFishKindSwimsAndDiesInFrames) {
    const auto kinds = configColumn("fish.csv", "id");
    ASSERT_GE(kinds.size(), 24u);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind);
        // The atlas is found through the first swimming frame, and the other six are then looked
        // up in that same atlas, so a fish split over two atlases fails.
        const Atlas* shipped = holder(kind + "_swim_0.png");
        ASSERT_NE(shipped, nullptr);
        // Identical frames fall together in this set, so seven entries mean that no frame repeats
        // another.
        std::set<std::string> looks;
        for (const auto& frame : kFishFrames) {
            auto found = shipped->index.frames.find(kind + "_" + frame + ".png");
            ASSERT_NE(found, shipped->index.frames.end()) << frame << " is beside swim_0";
            looks.insert(pixelsOf(shipped->picture, found->second));
        }
        EXPECT_EQ(looks.size(), kFishFrames.size()) << "every frame moves or changes";
    }
}

TEST_F(ShippedAtlases, CannonsGrowWithTheirLevel) {
    const size_t levels = configColumn("cannon_set.csv", "id").size();
    // Fixed to ten, so a level added to the table makes this test fail until it is looked at
    // again.
    ASSERT_EQ(levels, 10u);
    const Atlas* cannons = atlas("cannon");
    const Atlas* bullets = atlas("BathSprite");
    ASSERT_NE(cannons, nullptr);
    ASSERT_NE(bullets, nullptr);
    // Starts with zero sizes, so the first level has only to be larger than nothing; after that
    // each barrel is compared with the one before it.
    IndexedFrame previous;
    for (size_t level = 1; level <= levels; ++level) {
        SCOPED_TRACE(level);
        const std::string name = "cannon_barrel_" + std::to_string(level) + ".png";
        ASSERT_EQ(cannons->index.frames.count(name), 1u);
        const IndexedFrame& barrel = cannons->index.frames.at(name);
        EXPECT_GT(barrel.originalHeight, previous.originalHeight) << "longer";
        EXPECT_GT(barrel.originalWidth, previous.originalWidth) << "thicker";
        EXPECT_GT(painted(*cannons, barrel), painted(*cannons, previous)) << "more metal";
        // Each level also needs its own bullet, which lies in a different atlas from the barrel.
        EXPECT_EQ(bullets->index.frames.count("bullet_" + std::to_string(level) + ".png"), 1u);
        previous = barrel;
    }
}

TEST(ShippedArt, FiveDistinctStageBackgroundsAndTheTitle) {
    // The mean red, green and blue of the backgrounds seen so far. A picture is compared with
    // those before it, so each pair is compared once.
    std::vector<std::array<long, 3>> averages;
    for (const char* name :
         {"bg01.jpg", "bg02.jpg", "bg03.jpg", "bg04.jpg", "bg05.jpg", "title_bg.jpg"}) {
        SCOPED_TRACE(name);
        const PngImage picture = PngImage::load(kPictures + name);
        ASSERT_EQ(picture.width(), 1024);
        ASSERT_EQ(picture.height(), 768);
        std::array<long, 3> sum{};
        // Looks at each eighth pixel in both directions: 128 columns and 96 rows, the same numbers
        // the sums are divided by below. Changing the step means changing that divisor too.
        for (int y = 0; y < 768; y += 8) {
            for (int x = 0; x < 1024; x += 8) {
                const Rgba p = picture.at(x, y);
                sum[0] += p.r, sum[1] += p.g, sum[2] += p.b;
            }
        }
        for (auto& channel : sum)
            channel /= 128 * 96;
        for (const auto& other : averages) {
            const long difference = std::abs(sum[0] - other[0]) + std::abs(sum[1] - other[1]) +
                                    std::abs(sum[2] - other[2]);
            // The differences of the three channels are added up. Averages of (10, 80, 120) and
            // (14, 84, 125) differ by 4 + 4 + 5 = 13 and just pass.
            EXPECT_GT(difference, 12) << "looks like an earlier background";
        }
        averages.push_back(sum);
    }
}

TEST_F(ShippedArtInTheEngine, TheBatchNodesFramesShareOneTexture) {
    auto* cache = reef::SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache->addSpriteFramesWithFile("BathSprite.atlas"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile("numbers.atlas"));
    // The index has already loaded this picture, so asking for it by name must give the same
    // texture object, not a copy. That is what makes the pointer comparison below meaningful.
    reef::Texture2D* batchTexture = reef::TextureCache::getInstance()->addImage("BathSprite.png");
    ASSERT_NE(batchTexture, nullptr);
    // Frames that batch nodes draw. A batch node draws its children from a single texture, so
    // moving one of these pictures to another atlas would break the scene that uses it.
    std::vector<std::string> names = {"gb_03.PNG", "none.png", "coin_spark.png",
                                      "bullet_double.png"};
    for (int i = 0; i <= 9; ++i)
        names.push_back("szx" + std::to_string(i) + "_f_fish_ui.PNG");
    for (int i = 1; i <= 10; ++i)
        names.push_back("bullet_" + std::to_string(i) + ".png");
    for (int i = 0; i <= 3; ++i) {
        names.push_back("net_small_" + std::to_string(i) + ".png");
        names.push_back("net_large_" + std::to_string(i) + ".png");
    }
    for (int i = 0; i <= 5; ++i) {
        names.push_back("coin_gold_" + std::to_string(i) + ".png");
        names.push_back("coin_silver_" + std::to_string(i) + ".png");
    }
    for (const auto& name : names) {
        reef::SpriteFrame* frame = cache->spriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_EQ(frame->getTexture(), batchTexture) << name << " is drawn by a batch node";
    }
    // The opposite check: the counter's digits have a texture of their own, so the names above are
    // not found there by accident.
    EXPECT_NE(cache->spriteFrameByName("no0_f_fish_ui.PNG")->getTexture(), batchTexture)
        << "the counter's digits stay in their own atlas";
}
