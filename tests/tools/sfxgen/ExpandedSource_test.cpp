/*
 * Loads sources with ExpandedSource::load and checks the tree left after templates are filled in,
 * the list of files read, and the file that a problem is traced to. Four of the tests share
 * two_pings.json, whose two layers use the same template with different values. Rejected sources
 * are checked through the message that soundErrorOf returns.
 */
#include "ExpandedSource.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "SoundTestSupport.h"

namespace sfxgen {
namespace {

using ::testing::HasSubstr;

TEST(ExpandedSource, FillsTemplatesWithTheirParameters) {
    ExpandedSource source = ExpandedSource::load(soundFixture("two_pings.json"));
    const nlohmann::json& layers = source.tree()["layers"];
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_DOUBLE_EQ(layers[0]["frequency"].get<double>(), 440);
    EXPECT_DOUBLE_EQ(layers[0]["start"].get<double>(), 0);
    // 660 here against 440 in the first layer shows that parameters are filled in separately for
    // each use of the template.
    EXPECT_DOUBLE_EQ(layers[1]["frequency"].get<double>(), 660);
    EXPECT_DOUBLE_EQ(layers[1]["start"].get<double>(), 0.1);
    EXPECT_EQ(layers[0]["wave"], "triangle");
    // The keys that steer the expansion must not be left in the expanded layer.
    EXPECT_FALSE(layers[0].contains("parameters"));
    EXPECT_FALSE(layers[0].contains("use"));
}

// The merge goes down into nested objects: replacing the envelope as a whole would lose the
// template's decay of 0.05.
TEST(ExpandedSource, LaysTheUsersKeysOverTheTemplateKeyByKey) {
    ExpandedSource source = ExpandedSource::load(soundFixture("two_pings.json"));
    const nlohmann::json& envelope = source.tree()["layers"][1]["envelope"];
    EXPECT_DOUBLE_EQ(envelope["release"].get<double>(), 0.2);
    EXPECT_DOUBLE_EQ(envelope["decay"].get<double>(), 0.05);  // kept from the template
    // The first layer keeps 0.01, so the 0.2 laid over the second has not leaked into the shared
    // template.
    EXPECT_DOUBLE_EQ(source.tree()["layers"][0]["envelope"]["release"].get<double>(), 0.01);
}

TEST(ExpandedSource, ListsEveryFileItRead) {
    ExpandedSource source = ExpandedSource::load(soundFixture("two_pings.json"));
    ASSERT_EQ(source.filesRead().size(), 2u);  // the template once, though used twice
    EXPECT_EQ(source.filesRead()[0].filename(), "two_pings.json");
    EXPECT_EQ(source.filesRead()[1].filename(), "ping_layer.json");
}

// A value's path is given relative to the file it came from: layers[1].envelope.decay becomes
// envelope.decay in the template, while the release, set by the user's file, keeps its full path.
TEST(ExpandedSource, NamesTheTemplateAValueCameFrom) {
    ExpandedSource source = ExpandedSource::load(soundFixture("two_pings.json"));
    std::string fromTemplate = source.describeProblem("layers[1].envelope.decay", "too long");
    EXPECT_THAT(fromTemplate, HasSubstr("lib/ping_layer.json: envelope.decay: too long"));
    EXPECT_THAT(fromTemplate, HasSubstr("(used by "));
    EXPECT_THAT(fromTemplate, HasSubstr("two_pings.json)"));
    std::string fromUser = source.describeProblem("layers[1].envelope.release", "too long");
    EXPECT_THAT(fromUser, HasSubstr("two_pings.json: layers[1].envelope.release: too long"));
    EXPECT_THAT(fromUser, ::testing::Not(HasSubstr("used by")));
}

TEST(ExpandedSource, ReadsCommentsAndTopLevelTemplates) {
    ExpandedSource source = ExpandedSource::load(soundFixture("low_ping.json"));
    EXPECT_DOUBLE_EQ(source.tree()["layers"][0]["frequency"].get<double>(), 220);
    EXPECT_DOUBLE_EQ(source.tree()["layers"][0]["envelope"]["decay"].get<double>(), 0.1);
    EXPECT_DOUBLE_EQ(source.tree()["peak_db"].get<double>(), -6);
}

// Without this check, expanding such a file would never end.
TEST(ExpandedSource, RejectsATemplateThatUsesItself) {
    std::string message =
        soundErrorOf([] { ExpandedSource::load(soundFixture("broken/self_use.json")); });
    EXPECT_THAT(message, HasSubstr("self_use.json uses itself"));
}

TEST(ExpandedSource, RejectsParametersGivenToATemplateWithoutThem) {
    std::string message = soundErrorOf(
        [] { ExpandedSource::load(writeSource(R"({"use": "lib.json", "with": {"pitch": 1}})")); });
    // The unreadable template is reported first, before its parameters are looked at.
    EXPECT_THAT(message, HasSubstr("cannot read the template"));
    std::filesystem::path file = writeSource(R"({"layers": []})", "plain.json");
    // The temporary stream closes at the end of the statement, so the text is on disk before load
    // reads it. The file sits beside plain.json so that the bare name finds it.
    std::ofstream(file.parent_path() / "user.json")
        << R"({"use": "plain.json", "with": {"pitch": 1}})";
    message = soundErrorOf([&] { ExpandedSource::load(file.parent_path() / "user.json"); });
    EXPECT_THAT(message, HasSubstr("user.json: with.pitch:"));
    EXPECT_THAT(message, HasSubstr("has no parameter \"pitch\" (it has none)"));
}

}  // namespace
}  // namespace sfxgen
