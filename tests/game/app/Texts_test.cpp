// The text lookup: language choice, the English table, fall-back to the Chinese text.
#include "App/Services/Texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "DataFolder.h"
#include "TestSupport.h"
#include "reef/io/FileUtils.h"

namespace {

// Sets (or, with nullopt, unsets) one environment variable for the life of the object.
class ScopedVariable {
public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied into a string, because the pointer from getenv may not survive
        // the setenv call that follows.
        if (const char* old = std::getenv(name))
            previous_ = old;
        apply(value);
    }
    // A variable that did not exist before has no previous value and is unset again, not left
    // behind as an empty one.
    ~ScopedVariable() { apply(previous_); }
    // A copy would restore the variable a second time, possibly over a newer value.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void apply(const std::optional<std::string>& value) {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> previous_;
};

class TextsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = std::make_unique<testing_support::DataFolder>();
        reef::FileUtils::getInstance()->setDefaultResourceRoot(folder->path());
        // The single empty search path makes a bare file name resolve directly in the scratch
        // folder, which is where writeEnglish puts the table.
        reef::FileUtils::getInstance()->setSearchPaths({""});
    }
    void TearDown() override {
        Texts::selectLanguage("zh");
        folder.reset();
        EngineTest::TearDown();
    }

    // Tests call this before selecting English, so the table is in place by the first lookup.
    void writeEnglish(const std::string& contents) { folder->writeFile("texts_en.csv", contents); }

    std::unique_ptr<testing_support::DataFolder> folder;
};

TEST_F(TextsTest, EnglishComesFromTheTableAndMissingTextsStayChineseWithOneLogLine) {
    writeEnglish("zh,en\n关闭,Close\n第%d关  %s,Stage %d  %s\n");
    Texts::selectLanguage("en");
    testing_support::LogCapture log;
    EXPECT_EQ(Texts::tr("关闭"), "Close");
    EXPECT_EQ(Texts::tr("第%d关  %s"), "Stage %d  %s");
    EXPECT_EQ(Texts::tr("领取"), "领取");
    EXPECT_EQ(Texts::tr("领取"), "领取");
    EXPECT_EQ(log.count("Texts: no English text for \"领取\""), 1u);
    EXPECT_EQ(Texts::tr("%d/%d"), "%d/%d");  // nothing to translate, nothing logged
    // Counts every line, so it also shows that the texts found and the text made only of fields
    // logged nothing.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(TextsTest, ChineseIsShownAsWrittenWithoutReadingTheTable) {
    // The table does hold an English text for the key, so the Chinese answer below comes from the
    // language choice and not from a missing entry.
    writeEnglish("zh,en\n关闭,Close\n");
    Texts::selectLanguage("zh");
    testing_support::LogCapture log;
    EXPECT_EQ(Texts::tr("关闭"), "关闭");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TextsTest, PicturesWithWordsNameTheirTwinInTheLanguage) {
    writeEnglish("zh,en\n");
    Texts::selectLanguage("en");
    EXPECT_EQ(Texts::frameFor("baoji_word.png"), "baoji_word_en.png");
    // The suffix goes before the extension, whose capitals are kept; a name without an extension
    // gets it at the end.
    EXPECT_EQ(Texts::frameFor("gb_03.PNG"), "gb_03_en.PNG");
    EXPECT_EQ(Texts::frameFor("plain"), "plain_en");
    Texts::selectLanguage("zh");
    EXPECT_EQ(Texts::frameFor("baoji_word.png"), "baoji_word.png");
}

TEST_F(TextsTest, AMissingEnglishTableShowsChineseAndSaysSoOnce) {
    Texts::selectLanguage("en");
    // No table was written for this test. The capture starts after the language is selected, so
    // the one warning must come from the first lookup, and the second lookup must not repeat it.
    testing_support::LogCapture log;
    EXPECT_EQ(Texts::tr("关闭"), "关闭");
    EXPECT_EQ(Texts::tr("关闭"), "关闭");
    EXPECT_EQ(log.count("texts_en.csv not found"), 1u);
}

TEST_F(TextsTest, TheLanguageComesFromTheGameVariableThenTheLocale) {
    struct Case {
        std::optional<std::string> fishingLang, lcAll, lang;
        std::string expected;
    };
    // A FISHING_LANG that is not empty decides first, then LC_ALL, then LANG. In the fifth case
    // LC_ALL is "C", which hides the English LANG and gives "zh".
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, "zh"},
        {"en", std::nullopt, std::nullopt, "en"},
        {std::nullopt, std::nullopt, "en_GB.UTF-8", "en"},
        {std::nullopt, "en_US.UTF-8", "zh_CN.UTF-8", "en"},
        {std::nullopt, "C", "en_US.UTF-8", "zh"},
        {"zh", "en_US.UTF-8", "en_US.UTF-8", "zh"},
        {"", std::nullopt, "en_US.UTF-8", "en"},  // set but empty: the locale decides
        {std::nullopt, std::nullopt, "zh_CN.UTF-8", "zh"},
    };
    for (const Case& c : cases) {
        // The three objects restore their variables at the end of each pass, so no case sees the
        // values of the one before.
        ScopedVariable fishing("FISHING_LANG", c.fishingLang);
        ScopedVariable all("LC_ALL", c.lcAll);
        ScopedVariable lang("LANG", c.lang);
        EXPECT_EQ(Texts::languageFromEnvironment(), c.expected)
            << c.fishingLang.value_or("-") << " " << c.lcAll.value_or("-") << " "
            << c.lang.value_or("-");
    }
}

TEST_F(TextsTest, TheTableKeepsCommasAndLineBreaksAndDropsUnsafeEntries) {
    testing_support::LogCapture log;
    // A row is split at its first comma, so the English part may hold more of them. The doubled
    // backslash puts a backslash and an n into the table text, which the parser turns into a real
    // line break.
    auto entries = Texts::parseTable(
        "zh,en\r\n"
        "当前任务还未完成，是否退出？,Not done yet, leave?\r\n"
        "获得%d金币！,You got %d coins!\\nWell done.\r\n"
        "金币%d,%s coins\r\n"      // %d read as %s would crash the formatting
        "第%d关  %s,Stage %d\r\n"  // a lost argument
        "关闭,Close\r\n"
        "关闭,Shut\r\n"  // the first entry stays
        "no text here\r\n"
        "\r\n",
        "t.csv");
    // Two rows are dropped for their fields, one as a repeat and one for having no comma, which
    // leaves three. The blank row is passed over without a log line, as the count of 1 below
    // shows.
    EXPECT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries["当前任务还未完成，是否退出？"], "Not done yet, leave?");
    EXPECT_EQ(entries["获得%d金币！"], "You got %d coins!\nWell done.");
    EXPECT_EQ(entries["关闭"], "Close");
    EXPECT_EQ(log.count("changes the % fields"), 2u);
    EXPECT_EQ(log.count("repeats \"关闭\""), 1u);
    EXPECT_EQ(log.count("is not key,text"), 1u);
}

TEST(TextsConversions, OnlyTheArgumentsAConversionReadsCount) {
    EXPECT_EQ(Texts::conversionsOf("第%d关  %s"), "%d%s");
    // Flags, width and precision are left out, as they read no argument, but the length stays
    // because it changes the argument's type: %5ld becomes %ld and %-3.2f becomes %f.
    EXPECT_EQ(Texts::conversionsOf("%5ld and %-3.2f"), "%ld%f");
    EXPECT_EQ(Texts::conversionsOf("100%% sure %d"), "%d");
    // A star takes its width from an argument of its own, so it has to count; a doubled percent
    // sign reads none.
    EXPECT_EQ(Texts::conversionsOf("%*d"), "%*d");
    EXPECT_EQ(Texts::conversionsOf("ends in %"), "");
}

}  // namespace
