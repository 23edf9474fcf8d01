/*
 * Drives the analytics singleton through its public calls and reads back what it wrote, one JSON
 * object per line, from a data folder owned by the fixture. Most tests parse the lines and compare
 * fields; those about secrecy, rotation, permissions and links look at the raw text or the file
 * itself. Time and user level are state inside the singleton that later records pick up, so the
 * order of calls within a test matters.
 */
#include "reef/analytics/Analytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "DataFolder.h"

namespace {

using nlohmann::json;

class AnalyticsTest : public ::testing::Test {
protected:
    // Fetched anew on each use, so no test holds a pointer across folder.closeStores().
    reef::Analytics* analytics() { return reef::Analytics::getInstance(); }

    // json::parse throws on a malformed line, so a record that is not valid JSON on its own fails
    // the calling test.
    std::vector<json> records() {
        std::vector<json> parsed;
        for (const auto& line : folder.analyticsLines())
            parsed.push_back(json::parse(line));
        return parsed;
    }

    testing_support::DataFolder folder;
};

TEST_F(AnalyticsTest, WritesOneObjectPerLineWithItsFields) {
    analytics()->start("0123456789abcdef01234567", "21");
    analytics()->event("jinbi");
    analytics()->event("zhengdian", "slot 3");
    analytics()->startLevel("浅海湾");
    analytics()->finishLevel("2");
    analytics()->failLevel("3");
    analytics()->buy("20", 1, 8000);
    analytics()->bonus(150, 2);

    auto lines = records();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0]["kind"], "start");
    EXPECT_EQ(lines[0]["channel"], "21");
    EXPECT_EQ(lines[1]["kind"], "event");
    EXPECT_EQ(lines[1]["id"], "jinbi");
    // An event without a label leaves the key out altogether. This has to be asked with contains,
    // because operator[] on a mutable json object would insert a null for the absent key.
    EXPECT_FALSE(lines[1].contains("label"));
    EXPECT_EQ(lines[2]["label"], "slot 3");
    EXPECT_EQ(lines[3]["kind"], "level_start");
    EXPECT_EQ(lines[3]["level"], "浅海湾");
    EXPECT_EQ(lines[4]["kind"], "level_finish");
    EXPECT_EQ(lines[5]["kind"], "level_fail");
    EXPECT_EQ(lines[6]["kind"], "buy");
    EXPECT_EQ(lines[6]["item"], "20");
    EXPECT_EQ(lines[6]["amount"], 1);
    EXPECT_EQ(lines[6]["price"], 8000.0);
    EXPECT_EQ(lines[7]["kind"], "bonus");
    EXPECT_EQ(lines[7]["coins"], 150.0);
    EXPECT_EQ(lines[7]["source"], 2);
}

TEST_F(AnalyticsTest, NeverWritesTheApplicationKey) {
    const std::string key = "5f3e1a9c0b7d2e4f6a8c1b3d";
    analytics()->start(key, "21");
    auto lines = folder.analyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find(key), std::string::npos);
    // Even a shortened key counts as a leak, so its first eight characters must be absent too; the
    // eight characters of key_hash are what identifies it instead.
    EXPECT_EQ(lines[0].find(key.substr(0, 8)), std::string::npos);
    EXPECT_EQ(json::parse(lines[0])["key_hash"], reef::Analytics::keyHash(key));
    EXPECT_EQ(reef::Analytics::keyHash(key).size(), 8u);
    EXPECT_NE(reef::Analytics::keyHash(key), reef::Analytics::keyHash("other key"));
}

TEST_F(AnalyticsTest, StampsRecordsWithTheTimeItWasGiven) {
    analytics()->event("first");
    // Ninety frames of 1/60 second add up to 1.5 seconds. The clock moves only by what update is
    // given, so the first record is at exactly 0, and the tolerance covers the rounding of 1/60 as
    // a float.
    for (int i = 0; i < 90; ++i)
        analytics()->update(1.0f / 60);
    analytics()->enterBackground();
    analytics()->enterForeground();

    auto lines = records();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["t"], 0.0);
    EXPECT_NEAR(lines[1]["t"].get<double>(), 1.5, 1e-6);
    EXPECT_EQ(lines[1]["kind"], "background");
    EXPECT_EQ(lines[2]["kind"], "foreground");
}

TEST_F(AnalyticsTest, LaterRecordsCarryTheUserLevel) {
    analytics()->event("before");
    analytics()->setUserLevel("coin400");
    // The second level replaces the first, and neither call touches records already written.
    analytics()->setUserLevel("coin2000");
    analytics()->event("after");

    auto lines = records();
    ASSERT_EQ(lines.size(), 2u);  // the level itself is no record
    EXPECT_FALSE(lines[0].contains("user_level"));
    EXPECT_EQ(lines[1]["user_level"], "coin2000");
    EXPECT_EQ(analytics()->getUserLevel(), "coin2000");
}

TEST_F(AnalyticsTest, EscapesEveryTextSoEachLineStaysValidJson) {
    struct Case {
        std::string text;
        std::string expected;  // as read back by a JSON parser
    };
    // Valid UTF-8 and control characters come back unchanged, while each byte that belongs to no
    // valid sequence becomes one U+FFFD (EF BF BD). The cut-off E7 AC therefore gives two
    // replacements and the encoded surrogate ED A0 80 gives three. The explicit length 9 keeps the
    // string with the embedded NUL from ending after "nul".
    const Case cases[] = {
        {"say \"hi\"", "say \"hi\""},
        {"back\\slash", "back\\slash"},
        {"two\nlines\r\n", "two\nlines\r\n"},
        {std::string("nul\0tab\t\x1f", 9), std::string("nul\0tab\t\x1f", 9)},
        {"第1关  浅海湾", "第1关  浅海湾"},
        {"\xF0\x9F\x90\x9F fish", "\xF0\x9F\x90\x9F fish"},
        {"bad \xFF byte", "bad \xEF\xBF\xBD byte"},
        {"cut \xE7\xAC", "cut \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"overlong \xC0\xAF", "overlong \xEF\xBF\xBD\xEF\xBF\xBD"},
        {"surrogate \xED\xA0\x80", "surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases)
        analytics()->event(c.text, c.text);

    auto lines = folder.analyticsLines();
    ASSERT_EQ(lines.size(), std::size(cases));
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        json record = json::parse(lines[i]);
        EXPECT_EQ(record["id"].get<std::string>(), cases[i].expected);
        EXPECT_EQ(record["label"].get<std::string>(), cases[i].expected);
    }
}

TEST_F(AnalyticsTest, WritesNullForNumbersJsonCannotHold) {
    // JSON has no NaN or infinity; the key stays in the record with null, so the line still
    // parses.
    analytics()->bonus(std::numeric_limits<double>::quiet_NaN(), 1);
    analytics()->buy("x", 1, std::numeric_limits<double>::infinity());
    auto lines = records();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0]["coins"].is_null());
    EXPECT_TRUE(lines[1]["price"].is_null());
}

TEST_F(AnalyticsTest, AppendsAcrossRestarts) {
    analytics()->event("one");
    // Stands in for a restart: the next event has to reopen the file and add to it, not truncate
    // it.
    folder.closeStores();
    analytics()->event("two");
    auto lines = records();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["id"], "two");
}

// The file is private, never opened through a link, and bounded: at 1 MB it becomes
// analytics.jsonl.1 (replacing the older one) and a new file starts.
TEST_F(AnalyticsTest, RotatesAtABoundedSizeKeepingOneOlderFile) {
    namespace fs = std::filesystem;
    // 250 records of a little over 10,000 bytes make about 2.5 MB, more than the two files of at
    // most 1 MB can hold together, so the oldest records must be gone at the end.
    std::string label(10000, 'x');
    for (int i = 0; i < 250; ++i)
        analytics()->event("e" + std::to_string(i), label);
    fs::path file = fs::path(folder.path()) / "analytics.jsonl";
    fs::path older = fs::path(folder.path()) / "analytics.jsonl.1";
    ASSERT_TRUE(fs::exists(older));
    EXPECT_LE(fs::file_size(file), 1u << 20);
    EXPECT_LE(fs::file_size(older), 1u << 20);
    EXPECT_EQ(records().back()["id"], "e249");
    std::ifstream first(older);
    std::string line;
    std::getline(first, line);
    EXPECT_NE(json::parse(line)["id"], "e0") << "the oldest records were dropped";
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    // The mask keeps the permission bits alone: read and write for the owner, nothing for group or
    // others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(AnalyticsTest, ASymlinkedFileIsNotFollowed) {
    namespace fs = std::filesystem;
    fs::path elsewhere = fs::path(folder.path()) / "elsewhere";
    // The temporary stream closes at the end of the statement, leaving an empty target for the
    // link to point at.
    std::ofstream(elsewhere) << "";
    fs::create_symlink(elsewhere, fs::path(folder.path()) / "analytics.jsonl");
    analytics()->event("one");
    EXPECT_EQ(fs::file_size(elsewhere), 0u);
}

}  // namespace
