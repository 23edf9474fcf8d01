// Any text may become a toast, so the toast's line must hold every English text of the
// table (format fields filled with long values); the dialogs' questions and buttons must
// fit theirs.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "App/Services/TextFit.h"
#include "App/Services/Texts.h"
#include "ScreenTest.h"
#include "Ui/Battle/ConfirmLayer.h"
#include "Ui/Screens/ExitLayer.h"
#include "Ui/Toolkit/TipsLayer.h"

namespace {

// Reads the table from the source tree, with the Chinese text as key and the English as value. A
// file that cannot be opened leaves the stream empty without an error, which is why the toast test
// checks the table's size.
std::map<std::string, std::string> englishTable() {
    std::ifstream file(FISHING_SOURCE_DIR "/assets/config/texts_en.csv");
    std::stringstream text;
    text << file.rdbuf();
    return Texts::parseTable(text.str(), "texts_en.csv");
}

/// `format` with its fields filled by the longest values the game gives them.
std::string filled(const std::string& format) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size()) {
            // Skips flags, width and precision up to the letter that ends the field: "%.1f"
            // becomes "9.5", "%d" becomes "1000000" and "%%" becomes a single percent sign. With
            // no such letter left, the percent sign is copied as it stands.
            size_t end = format.find_first_of("dsf%", i + 1);
            if (end != std::string::npos) {
                char kind = format[end];
                out += kind == 'd'   ? "1000000"
                       : kind == 's' ? "Dragon Palace"
                       : kind == 'f' ? "9.5"
                                     : "%";
                // Stops on the field's last letter; the loop's own increment then steps past it.
                i = end;
                continue;
            }
        }
        out += format[i];
    }
    return out;
}

class DialogTextFit : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Texts::selectLanguage("en");
    }
    void TearDown() override {
        // The chosen language outlives the test, so it is put back for the tests that follow, even
        // when an assertion has ended the body early.
        Texts::selectLanguage("zh");
        ScreenTest::TearDown();
    }
};

TEST_F(DialogTextFit, TheToastHoldsEveryEnglishText) {
    TipsLayer* toast = TipsLayer::createTipsLayer();
    ASSERT_NE(toast, nullptr);
    ASSERT_NE(toast->getInfo(), nullptr);
    scene->addChild(toast);
    const auto table = englishTable();
    // Without this an empty table would let the loop pass with nothing checked.
    ASSERT_GT(table.size(), 50u);
    for (const auto& [chinese, english] : table) {
        toast->getInfo()->setString(filled(english));
        // ADD_FAILURE does not stop the test, so one run lists every text that is too long.
        for (const std::string& misfit : TextFit::misfitsIn(toast))
            ADD_FAILURE() << chinese << ": " << misfit;
    }
}

TEST_F(DialogTextFit, TheDialogsQuestionsAndButtonsFit) {
    struct Question {
        ConfirmLayerType type;
        const char* chinese;
    };
    for (Question question :
         {Question{ConfirmLeaveBattle, "确认退出当前场景？"},
          Question{ConfirmLeaveUnfinishedMission, "当前任务还未完成，是否退出？"}}) {
        ConfirmLayer* dialog = ConfirmLayer::createConfirmLayer(question.type);
        ASSERT_NE(dialog, nullptr);
        scene->addChild(dialog);
        testing_support::stepFrames(30);
        // A question missing from the table makes at() throw, which gtest reports as a failure.
        EXPECT_EQ(dialog->getInfo()->getString(), englishTable().at(question.chinese));
        for (const std::string& misfit : TextFit::misfitsIn(dialog))
            ADD_FAILURE() << misfit;
        // Taken away before the next one opens, so the dialogs never lie over each other.
        dialog->removeFromParentAndCleanup(true);
    }
    ExitLayer* quit = ExitLayer::createExitLayer();
    ASSERT_NE(quit, nullptr);
    scene->addChild(quit);
    testing_support::stepFrames(30);
    for (const std::string& misfit : TextFit::misfitsIn(quit))
        ADD_FAILURE() << misfit;
}

}  // namespace
