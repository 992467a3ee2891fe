// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/Spelling2.h"
#include "harness/GuiTest.h"
#include "app/Spelling1Window.h"
#include "app/Spelling2Window.h"
#include "app/ArithmeticWindow.h"
#include "app/WindowText.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

namespace leerkist::testing {
namespace {

// Runs the second spelling window inside a started program, once per edition. The fixture seeds
// the results file and shows the window; the tests fill nine boxes, click the button and compare
// the message boxes, the file and the visible windows. One click judges all boxes: it praises a
// right last answer, appends the answers line, shows the summary, appends the total line and opens
// the second sheet of sums. The file has to exist beforehand, since this exercise only adds to it.
const std::string kFirstLine = "SPELLEN: 12 goed en 3 fout.  Result is 80% goed.\r\n";
const QStringList kRight = {"huiskat", "allebei", "kattenfamilie", "horen", "symbool",
                            "gevangenschap", "kunnen", "leeuw", "slapen"};
// Each entry is the typed answer followed by the expected word in brackets. The tests below cut
// this line up by position, so a change in its beginning also affects them.
const std::string kRightLine = "SPELLEN 2: Uitkomsten huiskat (huiskat), allebei (allebei), kattenfamilie (kattenfamilie), "
                               "horen (horen), symbool (symbool), gevangenschap (gevangenschap), kunnen (kunnen), "
                               "leeuw (leeuw), slapen (slapen)";

// Works on its own copy, so the shared list of right answers is not changed. The index is
// zero-based and must lie within the list.
QStringList with(QStringList answers, int item, const QString& text) {
    answers[item] = text;
    return answers;
}

class Spelling2WindowTest : public GuiTest, public ::testing::WithParamInterface<Edition> {
protected:
    // As in a real run: the first exercise has started the results file and the child reached this window.
    void SetUp() override {
        GuiTest::SetUp();
        start(GetParam());
        // Written before any click, because the evaluation stops with an error when there is no
        // results file.
        writeFile("UitkomstenKind.txt", kFirstLine);
        form = app->spelling2();
        form->showAndActivate();
        QApplication::processEvents();
    }
    void TearDown() override {
        app->arithmetic2()->hide();
        app->spelling2()->hide();
        // The first window is visible from the start of the program, so it has to be hidden here
        // as well.
        app->spelling1()->hide();
        GuiTest::TearDown();
    }

    // Item 0 goes to the control named answer1 and item 8 to answer9; the list must have nine
    // entries.
    void fillIn(const QStringList& answers) {
        for (int item = 0; item < 9; ++item)
            type(lineEdit(form, ("answer" + std::to_string(1 + item)).c_str()), answers[item]);
    }

    Spelling2Window* form = nullptr;
};

TEST_P(Spelling2WindowTest, KlaarJudgesTheNineBoxesWritesTwoLinesAndShowsTheNextSheet) {
    struct Row {
        const char* name;
        QStringList answers;
        // The same texts are expected in both editions, so the praise does not depend on the
        // edition here.
        QStringList messages;
        std::string answersLine;
        std::string totalLine;
    };
    // Praise follows the ninth answer only: it appears with 1 of 9 right and is absent with 8 of
    // 9. The comparison is exact, so a capital or a trailing blank makes an answer wrong. The
    // opening words take 22 characters and "huiskat" 7, so substr(29) continues at " (huiskat)"
    // and only the first typed answer differs. An empty answer leaves just the blank before its
    // bracket.
    const Row rows[] = {
        {"all right", kRight, {"goed gedaan", "Jij hebt 9 goed en 0 fout!"}, kRightLine,
         "           In totaal 9 goed en 0 fout.  RESULT is 100% goed."},
        {"only the last right", with(QStringList(9, ""), 8, "slapen"), {"goed gedaan", "Jij hebt 1 goed en 8 fout!"},
         "SPELLEN 2: Uitkomsten  (huiskat),  (allebei),  (kattenfamilie),  (horen),  (symbool),  (gevangenschap), "
         " (kunnen),  (leeuw), slapen (slapen)",
         "           In totaal 1 goed en 8 fout.  RESULT is 11.1111111111111% goed."},
        {"all but the last right", with(kRight, 8, "slappen"), {"Jij hebt 8 goed en 1 fout!"},
         "SPELLEN 2: Uitkomsten huiskat (huiskat), allebei (allebei), kattenfamilie (kattenfamilie), "
         "horen (horen), symbool (symbool), gevangenschap (gevangenschap), kunnen (kunnen), "
         "leeuw (leeuw), slappen (slapen)",
         "           In totaal 8 goed en 1 fout.  RESULT is 88.8888888888889% goed."},
        {"capital letter", with(kRight, 0, "Huiskat"), {"goed gedaan", "Jij hebt 8 goed en 1 fout!"},
         "SPELLEN 2: Uitkomsten Huiskat" + kRightLine.substr(29),
         "           In totaal 8 goed en 1 fout.  RESULT is 88.8888888888889% goed."},
        {"trailing blank", with(kRight, 0, "huiskat "), {"goed gedaan", "Jij hebt 8 goed en 1 fout!"},
         "SPELLEN 2: Uitkomsten huiskat " + kRightLine.substr(29),
         "           In totaal 8 goed en 1 fout.  RESULT is 88.8888888888889% goed."},
        {"misspelling copied", with(kRight, 0, "huiskatt"), {"goed gedaan", "Jij hebt 8 goed en 1 fout!"},
         "SPELLEN 2: Uitkomsten huiskatt" + kRightLine.substr(29),
         "           In totaal 8 goed en 1 fout.  RESULT is 88.8888888888889% goed."},
        {"all empty", QStringList(9, ""), {"Jij hebt 0 goed en 9 fout!"},
         "SPELLEN 2: Uitkomsten  (huiskat),  (allebei),  (kattenfamilie),  (horen),  (symbool),  (gevangenschap), "
         " (kunnen),  (leeuw),  (slapen)",
         "           In totaal 0 goed en 9 fout.  RESULT is 0% goed."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every click appends two lines, so the file is put back to its starting contents for each
        // row.
        writeFile("UitkomstenKind.txt", kFirstLine);
        fillIn(row.answers);
        click(form, "doneButton");
        EXPECT_EQ(recorder.takeTexts(), row.messages);
        EXPECT_EQ(readFile("UitkomstenKind.txt"), kFirstLine + row.answersLine + "\r\n" + row.totalLine + "\r\n");
        EXPECT_TRUE(app->arithmetic2()->isVisible());
        // The next sheet opens beside this window, which is not closed.
        EXPECT_TRUE(form->isVisible());
        // Without this, the next row would find the sheet still visible from this one.
        app->arithmetic2()->hide();
    }
}

TEST_P(Spelling2WindowTest, ThePraiseComesBeforeTheAnswersLineAndTheSummaryBeforeTheTotal) {
    std::vector<std::string> fileAtEachBox;
    // Takes a copy of the file while each message box is open, which shows what had been written
    // by then.
    recorder.onEachBox([&] { fileAtEachBox.push_back(readFile("UitkomstenKind.txt")); });
    fillIn(kRight);
    click(form, "doneButton");
    recorder.take();
    // Two boxes, two copies: at the praise nothing has been added, and at the summary the answers
    // line is there but the total line is not.
    const std::vector<std::string> expected = {kFirstLine, kFirstLine + kRightLine + "\r\n"};
    EXPECT_EQ(fileAtEachBox, expected);
}

TEST_P(Spelling2WindowTest, ASecondClickAppendsTheSameTwoLinesAgain) {
    // Index 3 is the fourth box, where "horen" is expected. The last answer stays right, so the
    // praise is still due.
    fillIn(with(kRight, 3, "hohren"));
    click(form, "doneButton");
    // Hidden between the clicks, so that the final check proves the second click opens the sheet
    // again.
    app->arithmetic2()->hide();
    click(form, "doneButton");
    const QStringList once = {"goed gedaan", "Jij hebt 8 goed en 1 fout!"};
    EXPECT_EQ(recorder.takeTexts(), once + once);
    const std::string pair = "SPELLEN 2: Uitkomsten huiskat (huiskat), allebei (allebei), kattenfamilie (kattenfamilie), "
                             "hohren (horen), symbool (symbool), gevangenschap (gevangenschap), kunnen (kunnen), "
                             "leeuw (leeuw), slapen (slapen)\r\n"
                             "           In totaal 8 goed en 1 fout.  RESULT is 88.8888888888889% goed.\r\n";
    // The earlier pair is neither replaced nor recognised as a duplicate; both stay in the file.
    EXPECT_EQ(readFile("UitkomstenKind.txt"), kFirstLine + pair + pair);
    EXPECT_TRUE(app->arithmetic2()->isVisible());
}

TEST_P(Spelling2WindowTest, AMissingResultsFileStopsTheEvaluationAfterThePraise) {
    ASSERT_TRUE(QFile::remove(pathOf("UitkomstenKind.txt")));
    fillIn(kRight);
    click(form, "doneButton");
    // The praise needs no file and still appears. The error then takes the place of the summary,
    // so the child gets no score.
    EXPECT_EQ(recorder.take(), (std::vector<Message>{infoBox("goed gedaan"), errorBox("File not found.")}));
    // The marker for an absent file: the evaluation must not start a new one with its own lines.
    EXPECT_EQ(readFile("UitkomstenKind.txt"), "<missing>");
    EXPECT_FALSE(app->arithmetic2()->isVisible());
}

TEST_P(Spelling2WindowTest, TheSentencesAreTheExerciseSentencesShownWholeAndTheBoxesStartEmpty) {
    const auto& items = spelling2Items();
    for (int item = 0; item < 9; ++item) {
        SCOPED_TRACE(item + 1);
        const auto* label = control<QLabel>(form, ("sentence" + std::to_string(1 + item)).c_str());
        // Stops the test when no such label is found, since the lines below use the pointer.
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), fromBytes(items[static_cast<std::size_t>(item)].sentence));
        // The size hint is the width the text asks for; a wider hint than the label itself means
        // that part of the sentence is not shown.
        EXPECT_LE(label->sizeHint().width(), label->width()) << "the sentence is cut off";
        EXPECT_EQ(lineEdit(form, ("answer" + std::to_string(1 + item)).c_str())->text(), QString());
    }
}

// Runs each test above once per edition, with the edition's name in the name of the test.
INSTANTIATE_TEST_SUITE_P(BothEditions, Spelling2WindowTest, ::testing::Values(Edition::Music, Edition::Silent),
                         editionName);

} // namespace
} // namespace leerkist::testing
