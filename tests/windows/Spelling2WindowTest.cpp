/*
 * Fills the nine answer boxes of the third window, presses its button and checks the messages, the
 * two lines added to the results file and whether the fourth window appears. The evaluation
 * appends to a file that must already exist, so SetUp writes the first exercise's line itself and
 * opens the window directly. Messages wait in the recorder until a test takes them, and the order
 * in which they alternate with the writes to the file is checked too.
 */
#include "exercises/Spelling2.h"
#include "harness/GuiTest.h"
#include "windows/U_Leerkist.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/WindowText.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace leerkist::testing {
namespace {

// 12 of 15 is 80%. The line heads each expected file, so a check fails if the evaluation
// overwrites the file instead of appending to it.
const std::string kFirstLine = "SPELLEN: 12 goed en 3 fout.  Result is 80% goed.\r\n";
// In the order of the boxes Edit10 to Edit18; the position in this list is the item number used by
// With and FillIn.
const QStringList kRight = {"huiskat", "allebei", "kattenfamilie", "horen", "symbool",
                            "gevangenschap", "kunnen", "leeuw", "slapen"};
// Each item is the typed answer followed by the right one in brackets, and the line end is left to
// the checks. The heading with its blank takes 22 characters and "huiskat" 7, so substr(29) starts
// at the blank before the first bracket. The rows below use that to swap the first answer and keep
// the rest.
const std::string kRightLine = "SPELLEN 2: Uitkomsten huiskat (huiskat), allebei (allebei), kattenfamilie (kattenfamilie), "
                               "horen (horen), symbool (symbool), gevangenschap (gevangenschap), kunnen (kunnen), "
                               "leeuw (leeuw), slapen (slapen)";

// Works on its own copy of the list, so kRight stays intact when passed in. The item counts from 0
// and must lie within the list.
QStringList With(QStringList answers, int item, const QString& text) {
    answers[item] = text;
    return answers;
}

class Spelling2WindowTest : public GuiTest, public ::testing::WithParamInterface<Edition> {
protected:
    // As in a real run: the first exercise has started the results file and the child reached this window.
    void SetUp() override {
        GuiTest::SetUp();
        Start(GetParam());
        WriteFile("UitkomstenKind.txt", kFirstLine);
        form = app->Form3.get();
        // Opened without passing through the earlier windows; handling the pending events lets the
        // window finish showing before a test types into it.
        form->Show();
        QApplication::processEvents();
    }
    void TearDown() override {
        app->Form4->hide();
        app->Form3->hide();
        app->Form1->hide();
        GuiTest::TearDown();
    }

    // Needs a list of at least nine answers: item 0 goes to Edit10 and item 8 to Edit18.
    void FillIn(const QStringList& answers) {
        for (int item = 0; item < 9; ++item)
            Type(Edit(form, ("Edit" + std::to_string(10 + item)).c_str()), answers[item]);
    }

    TForm3* form = nullptr;
};

TEST_P(Spelling2WindowTest, KlaarJudgesTheNineBoxesWritesTwoLinesAndShowsTheNextSheet) {
    struct Row {
        const char* name;
        QStringList answers;
        QStringList messages;
        std::string answersLine;
        std::string totalLine;
    };
    // The praise hangs on the last box alone: 1 of 9 right earns it when "slapen" is the right
    // one, while 8 of 9 with "slappen" does not. The summary appears in every row. Percentages
    // carry up to 15 significant digits, so 1/9 gives 11.1111111111111 and 8/9 is rounded up at
    // the end to 88.8888888888889. Case, a trailing blank and a doubled letter each make an answer
    // wrong, and the file keeps it exactly as typed.
    const Row rows[] = {
        {"all right", kRight, {"goed gedaan", "Jij hebt 9 goed en 0 fout!"}, kRightLine,
         "           In totaal 9 goed en 0 fout.  RESULT is 100% goed."},
        {"only the last right", With(QStringList(9, ""), 8, "slapen"), {"goed gedaan", "Jij hebt 1 goed en 8 fout!"},
         "SPELLEN 2: Uitkomsten  (huiskat),  (allebei),  (kattenfamilie),  (horen),  (symbool),  (gevangenschap), "
         " (kunnen),  (leeuw), slapen (slapen)",
         "           In totaal 1 goed en 8 fout.  RESULT is 11.1111111111111% goed."},
        {"all but the last right", With(kRight, 8, "slappen"), {"Jij hebt 8 goed en 1 fout!"},
         "SPELLEN 2: Uitkomsten huiskat (huiskat), allebei (allebei), kattenfamilie (kattenfamilie), "
         "horen (horen), symbool (symbool), gevangenschap (gevangenschap), kunnen (kunnen), "
         "leeuw (leeuw), slappen (slapen)",
         "           In totaal 8 goed en 1 fout.  RESULT is 88.8888888888889% goed."},
        {"capital letter", With(kRight, 0, "Huiskat"), {"goed gedaan", "Jij hebt 8 goed en 1 fout!"},
         "SPELLEN 2: Uitkomsten Huiskat" + kRightLine.substr(29),
         "           In totaal 8 goed en 1 fout.  RESULT is 88.8888888888889% goed."},
        {"trailing blank", With(kRight, 0, "huiskat "), {"goed gedaan", "Jij hebt 8 goed en 1 fout!"},
         "SPELLEN 2: Uitkomsten huiskat " + kRightLine.substr(29),
         "           In totaal 8 goed en 1 fout.  RESULT is 88.8888888888889% goed."},
        {"misspelling copied", With(kRight, 0, "huiskatt"), {"goed gedaan", "Jij hebt 8 goed en 1 fout!"},
         "SPELLEN 2: Uitkomsten huiskatt" + kRightLine.substr(29),
         "           In totaal 8 goed en 1 fout.  RESULT is 88.8888888888889% goed."},
        {"all empty", QStringList(9, ""), {"Jij hebt 0 goed en 9 fout!"},
         "SPELLEN 2: Uitkomsten  (huiskat),  (allebei),  (kattenfamilie),  (horen),  (symbool),  (gevangenschap), "
         " (kunnen),  (leeuw),  (slapen)",
         "           In totaal 0 goed en 9 fout.  RESULT is 0% goed."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows share one program run, so the file is reset here; otherwise the two lines of
        // the previous row would still be in it.
        WriteFile("UitkomstenKind.txt", kFirstLine);
        FillIn(row.answers);
        Click(form, "Button1");
        EXPECT_EQ(recorder.TakeTexts(), row.messages);
        EXPECT_EQ(ReadFile("UitkomstenKind.txt"), kFirstLine + row.answersLine + "\r\n" + row.totalLine + "\r\n");
        EXPECT_TRUE(app->Form4->isVisible());
        EXPECT_TRUE(form->isVisible());
        // Hidden again so that the next row cannot pass its visibility check on the strength of
        // this one.
        app->Form4->hide();
    }
}

TEST_P(Spelling2WindowTest, ThePraiseComesBeforeTheAnswersLineAndTheSummaryBeforeTheTotal) {
    std::vector<std::string> fileAtEachBox;
    // Takes a copy of the file while each message is open. At the praise it holds only the first
    // line, at the summary the answers line as well; the total is in neither copy, so it is
    // written last.
    recorder.OnEachBox([&] { fileAtEachBox.push_back(ReadFile("UitkomstenKind.txt")); });
    FillIn(kRight);
    Click(form, "Button1");
    recorder.Take();
    const std::vector<std::string> expected = {kFirstLine, kFirstLine + kRightLine + "\r\n"};
    EXPECT_EQ(fileAtEachBox, expected);
}

TEST_P(Spelling2WindowTest, ASecondClickAppendsTheSameTwoLinesAgain) {
    // Item 3 is "horen". The last answer stays right, so the praise is still expected with 8 of 9.
    FillIn(With(kRight, 3, "hohren"));
    Click(form, "Button1");
    // With the fourth window hidden here, finding it visible at the end proves that the second
    // click opened it again.
    app->Form4->hide();
    Click(form, "Button1");
    const QStringList once = {"goed gedaan", "Jij hebt 8 goed en 1 fout!"};
    EXPECT_EQ(recorder.TakeTexts(), once + once);
    const std::string pair = "SPELLEN 2: Uitkomsten huiskat (huiskat), allebei (allebei), kattenfamilie (kattenfamilie), "
                             "hohren (horen), symbool (symbool), gevangenschap (gevangenschap), kunnen (kunnen), "
                             "leeuw (leeuw), slapen (slapen)\r\n"
                             "           In totaal 8 goed en 1 fout.  RESULT is 88.8888888888889% goed.\r\n";
    // The second click judges the same answers afresh: the counts do not add up to 16 and 2, and
    // the pair of lines is simply repeated.
    EXPECT_EQ(ReadFile("UitkomstenKind.txt"), kFirstLine + pair + pair);
    EXPECT_TRUE(app->Form4->isVisible());
}

TEST_P(Spelling2WindowTest, AMissingResultsFileStopsTheEvaluationAfterThePraise) {
    // SetUp has just written this file, so it has to be taken away for this case.
    ASSERT_TRUE(QFile::remove(PathOf("UitkomstenKind.txt")));
    FillIn(kRight);
    Click(form, "Button1");
    // The praise precedes the first access to the file. The error then ends the evaluation: no
    // summary, no new file and no next window.
    EXPECT_EQ(recorder.Take(), (std::vector<Message>{Info("goed gedaan"), Error("File not found.")}));
    EXPECT_EQ(ReadFile("UitkomstenKind.txt"), "<missing>");
    EXPECT_FALSE(app->Form4->isVisible());
}

TEST_P(Spelling2WindowTest, TheSentencesAreTheExerciseSentencesShownWholeAndTheBoxesStartEmpty) {
    const auto& items = Spelling2Items();
    for (int item = 0; item < 9; ++item) {
        SCOPED_TRACE(item + 1);
        // Sentence and box are numbered side by side: item 0 has Label3 and Edit10, item 8 has
        // Label11 and Edit18.
        const auto* label = Control<QLabel>(form, ("Label" + std::to_string(3 + item)).c_str());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), FromBytes(items[static_cast<std::size_t>(item)].sentence));
        // The size hint is the room the whole text asks for in the font in use, so this check also
        // depends on the fonts of the machine.
        EXPECT_LE(label->sizeHint().width(), label->width()) << "the sentence is cut off";
        EXPECT_EQ(Edit(form, ("Edit" + std::to_string(10 + item)).c_str())->text(), QString());
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Spelling2WindowTest, ::testing::Values(Edition::Music, Edition::Silent),
                         EditionName);

} // namespace
} // namespace leerkist::testing
