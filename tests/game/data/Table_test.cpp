/*
 * Tests how CSV text becomes a table, how a cell is found by table name, row key and column name,
 * and what a lookup answers when one of them is missing. Small texts are loaded into the shared
 * Table and read back, with a log capture where the warning matters. The line table takes its own
 * path: a test writes its file into the fixture's folder, calls loadLineTable and asks for points
 * scaled to a window.
 */
#include "Data/Table.h"

#include <gtest/gtest.h>

#include <climits>

#include "DataTest.h"

namespace {

using Pieces = std::vector<std::string>;

class TableTest : public DataTest {
protected:
    Table* table() { return Table::getSharedTable(); }
};

TEST_F(TableTest, FindsCellsByRowKeyAndColumnName) {
    loadTable("t.csv", "id,name\nk1,x\nk2,y\n");
    EXPECT_EQ(table()->readString("t.csv", "k2", "name"), "y");
    EXPECT_EQ(table()->readString("t.csv", "k1", "id"), "k1");
    // The final line feed makes one more, empty row whose key is the empty text.
    EXPECT_EQ(table()->readString("t.csv", "", "id"), "");
    testing_support::LogCapture log;
    // The empty row has one cell, so id is found in it and name lies past its end; that gets a
    // warning of its own.
    EXPECT_EQ(table()->readString("t.csv", "", "name"), "");
    EXPECT_TRUE(log.contains("ends before column name"));
}

// Lines end at the line feed alone, so the carriage return stays on the last column, in its name
// and in its cells. Plain b is then an unknown column, while column a is not affected.
TEST_F(TableTest, KeepsCarriageReturnsOfCrLfFiles) {
    testing_support::LogCapture log;
    loadTable("crlf.csv", "id,a,b\r\nk1,1,x\r\nk2,2,y\r\n");
    EXPECT_TRUE(log.contains("crlf.csv has CR LF line ends"));
    EXPECT_EQ(table()->readString("crlf.csv", "k1", "b\r"), "x\r");
    EXPECT_EQ(table()->readString("crlf.csv", "k2", "a"), "2");

    log.clear();
    EXPECT_EQ(table()->readString("crlf.csv", "k1", "b"), "");
    EXPECT_TRUE(log.contains("readString not find table:crlf.csv"));
}

TEST_F(TableTest, ConvertsCellsLikeTheCLibrary) {
    loadTable("n.csv",
              "id,v\nempty,\nplain,42\ntrailing,12abc\nletters,abc\nspaced,  7\nnegative,-3\n"
              "cr,12\r\nhuge,99999999999\nfraction,2.75x\n");
    struct Case {
        const char* row;
        int asInt;
        double asDouble;
    };
    // An empty cell reads as -1, like a missing row, but letters read as 0. Digits count up to the
    // first character that does not fit: 2.75x gives 2 or 2.75. 99999999999 is held at INT_MAX as
    // an int and kept whole as a double.
    const Case cases[] = {
        {"empty", -1, -1.0},    {"plain", 42, 42.0},
        {"trailing", 12, 12.0}, {"letters", 0, 0.0},
        {"spaced", 7, 7.0},     {"negative", -3, -3.0},
        {"cr", 12, 12.0},       {"huge", INT_MAX, 99999999999.0},
        {"fraction", 2, 2.75},  {"no such row", -1, -1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(table()->readInt("n.csv", c.row, "v"), c.asInt);
        EXPECT_DOUBLE_EQ(table()->readDouble("n.csv", c.row, "v"), c.asDouble);
    }
}

TEST_F(TableTest, FirstRowAndFirstColumnOfAKeyWin) {
    loadTable("d.csv", "id,v,v\na,1,2\nb,3,4\na,5,6\n");
    // Row key a and column v could mean 1, 2, 5 or 6; the first is taken.
    EXPECT_EQ(table()->readInt("d.csv", "a", "v"), 1);
    EXPECT_EQ(table()->readInt("d.csv", "b", "v"), 3);
}

TEST_F(TableTest, LoadingANameTwiceKeepsTheFirstTable) {
    loadTable("same.csv", "id,v\na,first\n");
    loadTable("same.csv", "id,v\na,second\n");
    EXPECT_EQ(table()->readString("same.csv", "a", "v"), "first");
}

TEST_F(TableTest, MissingFilesRegisterNothingAndLookupsLogTheTable) {
    testing_support::LogCapture log;
    table()->loadTable("absent.csv");
    EXPECT_FALSE(table()->hasTable("absent.csv"));
    EXPECT_EQ(table()->readString("absent.csv", "1", "v"), "");
    EXPECT_EQ(table()->readInt("absent.csv", "1", "v"), -1);
    EXPECT_EQ(log.count("readString not find table:absent.csv"), 2u);

    loadTable("t.csv", "id,v\na,1\n");
    log.clear();
    EXPECT_EQ(table()->readString("t.csv", "b", "v"), "");
    EXPECT_EQ(table()->readString("t.csv", "a", "w"), "");
    EXPECT_EQ(log.count("readString not find table:t.csv"), 2u);
}

TEST_F(TableTest, AnEmptyFileIsATableWithoutRows) {
    loadTable("empty.csv", "");
    EXPECT_TRUE(table()->hasTable("empty.csv"));
    EXPECT_EQ(table()->readInt("empty.csv", "1", "v"), -1);
}

TEST(TableSplit, SplitsAtEveryDelimiterKeepingEmptyPieces) {
    struct Case {
        std::string text;
        std::string delimiter;
        Pieces pieces;
    };
    // There is one piece more than there are delimiters. For ababa and aba the match at 0 is taken
    // and the search goes on at 3, which leaves "ba"; the overlapping match at 2 is not used.
    const Case cases[] = {
        {"a,b", ",", {"a", "b"}},
        {"a,b,", ",", {"a", "b", ""}},
        {"a,,b", ",", {"a", "", "b"}},
        {"", ",", {""}},
        {"", "&", {""}},
        {"3&4", "&", {"3", "4"}},
        {" 3 & 4 ", "&", {" 3 ", " 4 "}},
        {"a::b::", "::", {"a", "b", ""}},
        {"x\r", ",", {"x\r"}},
        // A delimiter that overlaps itself is found from the left, one occurrence at a time.
        {"aaa", "aa", {"", "a"}},
        {"ba", "aa", {"ba"}},
        {"ababa", "aba", {"", "ba"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Table::splitString(c.text, c.delimiter), c.pieces);
    }
}

TEST(TableSplit, AnEmptyDelimiterLeavesTheTextWhole) {
    testing_support::LogCapture log;
    EXPECT_EQ(Table::splitString("a,b", ""), Pieces{"a,b"});
    EXPECT_TRUE(log.contains("delimiter is empty"));
}

class LineTableTest : public TableTest {
protected:
    std::vector<reef::Point> points(const std::string& key) {
        auto result = table()->readLinePoints(key, window);
        // A missing line fails the test by name but still gives an empty list, so check the size
        // before indexing.
        EXPECT_TRUE(result.has_value()) << key;
        return result.value_or(std::vector<reef::Point>{});
    }
    reef::Size window{1024, 576};
};

TEST_F(LineTableTest, ScalesTheCanvasToTheWindow) {
    folder->writeFile(Table::kLineTableName, "a,350&150,1684&900,1017&525\n");
    table()->loadLineTable();
    auto line = points("a");
    ASSERT_EQ(line.size(), 3u);
    // The canvas runs from 350 to 1684 across and from 150 to 900 down. For the last point (1017 -
    // 350) * 1024 / 1334 = 512 and (525 - 150) * 576 / 750 = 288.
    EXPECT_EQ(line[0], reef::Point(0, 0));
    EXPECT_FLOAT_EQ(line[1].x, 1024);
    EXPECT_FLOAT_EQ(line[1].y, 576);
    EXPECT_FLOAT_EQ(line[2].x, 512);
    EXPECT_FLOAT_EQ(line[2].y, 288);
}

TEST_F(LineTableTest, PointsEndAtAnEmptyFieldOrACarriageReturn) {
    folder->writeFile(Table::kLineTableName,
                      "plain,350&150,1684&900\r\n"
                      "comma,350&150,1684&900,\r\n"
                      "gap,350&150,,1684&900\n"
                      "none\n");
    table()->loadLineTable();
    // The carriage return after 900 does not spoil the point, and a field holding only a carriage
    // return ends the list. In gap the empty field ends it too, so the later point is not read. A
    // line without points gives an empty list, not a missing value.
    EXPECT_EQ(points("plain").size(), 2u);
    EXPECT_EQ(points("comma").size(), 2u);
    EXPECT_EQ(points("gap").size(), 1u);
    EXPECT_TRUE(points("none").empty());
    EXPECT_FLOAT_EQ(points("plain")[1].y, 576);
}

TEST_F(LineTableTest, SkipsMalformedPointsAndAnswersNothingForMissingLines) {
    folder->writeFile(Table::kLineTableName, "a,350&150,oops,1684&900\n");
    EXPECT_FALSE(table()->readLinePoints("a", window).has_value());  // not loaded yet
    table()->loadLineTable();
    testing_support::LogCapture log;
    // A malformed point is passed over and the next one read, where an empty field would end the
    // line.
    EXPECT_EQ(points("a").size(), 2u);
    EXPECT_TRUE(log.contains("\"oops\" is not x&y"));
    EXPECT_FALSE(table()->readLinePoints("b", window).has_value());
    EXPECT_FALSE(table()->readLinePoints("a ", window).has_value());
}

}  // namespace
