/*
 * Tests the scene file parser with files built byte by byte, then the whole reader with damaged
 * copies of real ones. A hand-made file follows the order of the format: header with string table,
 * sequences, then the root node with its properties and children. The first tests look at the
 * parser's error text. The later ones cut or corrupt fixtures and demand either a tree that can
 * run or no node together with a log line.
 */
#include "reef/ccb/SceneFileParser.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>

#include "SceneTestSupport.h"
#include "TestSupport.h"
#include "reef/ccb/SceneReader.h"
#include "reef/core/Director.h"
#include "reef/scene/Scene.h"

namespace {

using scene_test::fixturePath;

// A file that cannot be opened gives an empty vector, so callers assert that it is not empty;
// otherwise their loops would pass without testing anything.
std::vector<uint8_t> readFixture(const std::string& name) {
    std::ifstream in(fixturePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Writes the little-endian fields of a hand-made file.
struct Bytes {
    std::vector<uint8_t> data;
    Bytes& u32(uint32_t value) {
        // Shifting puts the lowest byte first whatever the host's byte order: 0x40000000 becomes
        // 00 00 00 40.
        for (int shift = 0; shift < 32; shift += 8)
            data.push_back(uint8_t(value >> shift));
        return *this;
    }
    // Keeps the exact bit pattern, so a NaN reaches the parser as a NaN.
    Bytes& f32(float value) { return u32(std::bit_cast<uint32_t>(value)); }
    Bytes& u8(uint8_t value) {
        data.push_back(value);
        return *this;
    }
    // Strings carry a length and no terminator: "Go" is 02 00 00 00 followed by two characters.
    Bytes& text(const std::string& s) {
        u32(uint32_t(s.size()));
        data.insert(data.end(), s.begin(), s.end());
        return *this;
    }
    /// Header and a string table of "Node", "position", "Go".
    Bytes& header(uint32_t version = 1) {
        // The assignment discards earlier bytes, so this must come first in a chain. The strings
        // are used by index later: 0 is "Node", 1 is "position", 2 is "Go".
        data = {'R', 'S', 'C', 'N'};
        return u32(version).u32(3).text("Node").text("position").text("Go");
    }
    /// One sequence "Go" of 1 s, no auto-play.
    Bytes& oneSequence() { return u32(1).u32(2).f32(1).u32(uint32_t(-1)).u32(uint32_t(-1)); }
    // No sequences, and the all-ones index that stands for "none" as the auto-played one.
    Bytes& noSequences() { return u32(0).u32(uint32_t(-1)); }
    /// A node of class "Node" with no member, no tracks and `properties` properties.
    Bytes& nodeStart(uint32_t properties) { return u32(0).u32(0).u32(0).u32(properties); }
    // The last number is the child count. A node opened with nodeStart() needs its announced
    // properties and then this count after it.
    Bytes& leaf() { return nodeStart(0).u32(0); }
    // The fields are property type 0, name index 1, the platform filter, both coordinates and the
    // position type.
    Bytes& position(float x, float y, uint32_t type) {
        return u32(0).u32(1).u8(0).f32(x).f32(y).u32(type);
    }
};

// An empty result means the file was accepted; otherwise it is the parser's message.
std::string parseError(const std::vector<uint8_t>& data) {
    reef::SceneFileParser parser;
    return parser.parse(data, nullptr) ? "" : parser.getError();
}

TEST(SceneFileParser, AcceptsAHandMadeFile) {
    Bytes file;
    // A root with one position property and one child, which is the leaf at the end.
    file.header().noSequences().nodeStart(1).position(1, 2, 0).u32(1).leaf();
    EXPECT_EQ(parseError(file.data), "");
}

// The error is a part of the expected message, not the whole of it; what only labels a failed
// case.
struct FaultCase {
    const char* what;
    std::vector<uint8_t> data;
    const char* error;
};

TEST(SceneFileParser, RefusesEachKindOfFault) {
    // Each of the 65 nodes announces one child, so the file nests one level beyond the limit of
    // 64. It ends without a leaf, so the depth has to be noticed before the missing data.
    Bytes deep;
    deep.header().noSequences();
    for (int i = 0; i < 65; ++i)
        deep.nodeStart(0).u32(1);
    // Each entry spoils one field of an otherwise plausible file. A node begins with class index,
    // member target, number of sequences with tracks, and property count, so the class case puts 9
    // in the first and the member case 3 in the second. The auto-play case names sequence 0 where
    // there are none, the chained case leads from "Go" to sequence 5, and the keyframe case puts
    // 0.5 s before 0.25 s.
    const FaultCase cases[] = {
        {"empty", {}, "not a scene file"},
        {"wrong magic", {'R', 'S', 'C', 'X', 1, 0, 0, 0}, "not a scene file"},
        {"newer version", Bytes().header(2).data, "format version 2"},
        {"no sequence count", Bytes().header().data, "truncated before the sequence count"},
        {"huge string count", Bytes().u8('R').u8('S').u8('C').u8('N').u32(1).u32(0x40000000).data,
         "string count"},
        {"string past the end", Bytes().u8('R').u8('S').u8('C').u8('N').u32(1).u32(1).u32(100).data,
         "runs past the end"},
        {"class index", Bytes().header().noSequences().u32(9).u32(0).u32(0).u32(0).u32(0).data,
         "string index 9 out of range"},
        {"member target", Bytes().header().noSequences().u32(0).u32(3).u32(0).u32(0).u32(0).data,
         "bad member target 3"},
        {"position type", Bytes().header().noSequences().nodeStart(1).position(1, 2, 9).u32(0).data,
         "code 9 out of range"},
        {"not finite", Bytes().header().noSequences().nodeStart(1).position(NAN, 2, 0).u32(0).data,
         "not finite"},
        {"flag", Bytes().header().noSequences().nodeStart(1).u32(12).u32(1).u8(0).u8(2).u32(0).data,
         "neither 0 nor 1"},
        {"unknown type",
         Bytes().header().noSequences().nodeStart(1).u32(29).u32(1).u8(0).u32(0).data,
         "unknown type 29"},
        {"platform",
         Bytes().header().noSequences().nodeStart(1).u32(12).u32(1).u8(3).u8(1).u32(0).data,
         "bad platform filter"},
        {"child count", Bytes().header().noSequences().nodeStart(0).u32(1000).leaf().data,
         "child count 1000 exceeds"},
        {"nesting", deep.data, "nested deeper than 64"},
        {"stray bytes", Bytes().header().noSequences().leaf().u8(0).data, "1 stray bytes"},
        {"auto-play", Bytes().header().u32(0).u32(0).leaf().data, "auto-played sequence 0"},
        {"chained", Bytes().header().u32(1).u32(2).f32(1).u32(5).u32(uint32_t(-1)).leaf().data,
         "chains to a missing sequence"},
        {"track sequence",
         Bytes().header().noSequences().u32(0).u32(0).u32(1).u32(0).u32(1).u32(0).u32(0).data,
         "track of missing sequence 0"},
        {"untimed track",
         Bytes().header().oneSequence().u32(0).u32(0).u32(1).u32(0).u32(1).u32(6).u32(0).data,
         "cannot be animated"},
        {"keyframe order",
         Bytes()
             .header()
             .oneSequence()
             .u32(0)
             .u32(0)
             .u32(1)
             .u32(0)
             .u32(1)
             .u32(5)
             .u32(2)
             .f32(0.5f)
             .u32(1)
             .f32(0)
             .f32(0)
             .f32(0.25f)
             .u32(1)
             .f32(0)
             .f32(0)
             .u32(0)
             .u32(0)
             .data,
         "out of order"},
        {"easing",
         Bytes()
             .header()
             .oneSequence()
             .u32(0)
             .u32(0)
             .u32(1)
             .u32(0)
             .u32(1)
             .u32(5)
             .u32(1)
             .f32(0)
             .u32(23)
             .f32(0)
             .f32(0)
             .u32(0)
             .u32(0)
             .data,
         "bad easing"},
        {"over the size limit", std::vector<uint8_t>(reef::kMaxSceneFileSize + 1),
         "over the limit"},
    };
    for (const auto& c : cases) {
        // Searching for a part of the message also fails for an accepted file, since its empty
        // text contains none of the expected words.
        EXPECT_NE(parseError(c.data).find(c.error), std::string::npos)
            << c.what << ": got \"" << parseError(c.data) << "\"";
    }
}

class DamagedFileTest : public testing_support::EngineTest {};

TEST_F(DamagedFileTest, EveryTruncationOfAFileGivesNoNodeAndALogLine) {
    for (const char* name : {"screen.ccbi", "every_type.ccbi"}) {
        std::vector<uint8_t> file = readFixture(name);
        ASSERT_FALSE(file.empty()) << name;
        // Runs from no bytes at all up to one byte short of the full file, which itself would be
        // valid.
        for (size_t length = 0; length < file.size(); ++length) {
            // A fresh capture per round makes sure the log line belongs to this cut and not to an
            // earlier one.
            testing_support::LogCapture log;
            reef::SceneReader* reader = reef::SceneReader::create(scene_test::testLibrary());
            std::span<const uint8_t> prefix(file.data(), length);
            EXPECT_EQ(reader->readNodeGraphFromData(prefix, nullptr, {100, 100}, name), nullptr);
            EXPECT_TRUE(log.contains("is damaged")) << name << " cut at " << length;
        }
    }
}

TEST_F(DamagedFileTest, CorruptingAnyByteGivesAWorkingTreeOrNoNodeAndALogLine) {
    // Every accepted tree goes on one stage that then runs, timelines and all.
    auto stage = reef::RefPtr<reef::Scene>(reef::Scene::create());
    // Counted so that the test cannot pass without a single refusal; the check on the stage's
    // children does the same for accepted trees.
    size_t refused = 0;
    for (std::string name : {"screen.ccbi", "effects.ccbi", "every_type.ccbi"}) {
        std::vector<uint8_t> file = readFixture(name);
        ASSERT_FALSE(file.empty()) << name;
        for (size_t i = 0; i < file.size(); ++i) {
            // Flips the lowest bit, the highest bit, or all of them: 0x02 becomes 0x03, 0x82 or
            // 0xfd. That gives both slightly wrong and wildly wrong counts, indexes and numbers.
            for (uint8_t flip : {uint8_t{0x01}, uint8_t{0x80}, uint8_t{0xff}}) {
                std::vector<uint8_t> damaged = file;
                damaged[i] ^= flip;
                testing_support::LogCapture log;
                reef::SceneReader* reader = reef::SceneReader::create(scene_test::testLibrary());
                reef::Node* root =
                    reader->readNodeGraphFromData(damaged, nullptr, {100, 100}, name);
                if (root) {
                    // The first four bytes are the file's mark, so a change there must be refused.
                    EXPECT_GE(i, 4u) << name << ": a file with a broken mark was read";
                    stage->addChild(root);
                    continue;
                }
                ++refused;
                EXPECT_TRUE(log.contains("scene file '" + name + "'") &&
                            log.contains("no node is loaded"))
                    << name << ": byte " << i << " ^ " << int(flip) << " gave no node silently";
            }
        }
    }
    EXPECT_GT(refused, 0u);
    EXPECT_FALSE(stage->getChildren().empty());  // many flips only change a value
    reef::Director::getInstance()->runWithScene(stage.get());
    // Reading a damaged value may succeed and still cause trouble once it is used, so the accepted
    // trees also have to get through a few frames.
    testing_support::stepFrames(3);
    EXPECT_EQ(reef::Director::getInstance()->getRunningScene(), stage.get());
}

}  // namespace
