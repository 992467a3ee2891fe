// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/Arithmetic.h"
#include "harness/GuiTest.h"
#include "app/Spelling1Window.h"
#include "app/ArithmeticWindow.h"
#include "app/Spelling2Window.h"
#include "app/ArithmeticWindow.h"
#include "app/RiddleWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

#include <array>
#include <string>

namespace leerkist::testing {
namespace {

// Drives the two windows of sums through their controls and checks the message boxes, the results
// file and the windows left visible, once for each edition. A test opens a sheet, types eight
// answers and clicks the done button, which adds the answers line, shows the summary, adds the
// total and then shows the next window. Failures are brought about between those steps to see how
// far a click gets. The tests share the results file that SetUp starts with this line, so they
// compare against its content before a click or write it anew for each round.
const std::string kFirstLine = "SPELLEN: 12 goed en 3 fout.  Result is 80% goed.\r\n";

// One of the two sheets of sums: its window and the window the child goes on to.
struct SheetWindow {
    ChainWindow* form;
    ChainWindow* next;
};

QString summary(int correct, int wrong) {
    return QStringLiteral("Jij hebt %1 goed en %2 fout!").arg(correct).arg(wrong);
}

// The percentage comes in as text, so each test spells out the digits it expects instead of
// calculating them. The leading spaces belong to the line; the line end is added by clickLines.
std::string total(int correct, int wrong, const std::string& percent) {
    return "           In totaal " + std::to_string(correct) + " goed en " + std::to_string(wrong) +
           " fout.  RESULT is " + percent + "% goed.";
}

class ArithmeticWindowsTest : public GuiTest, public ::testing::WithParamInterface<Edition> {
protected:
    // As in a real run: the first exercise is done and has started the results file.
    void SetUp() override {
        GuiTest::SetUp();
        start(GetParam());
        writeFile("UitkomstenKind.txt", kFirstLine);
    }
    void TearDown() override {
        // A click leaves its own window up beside the next one, so more than one can still be
        // visible when a test ends.
        const std::array<ChainWindow*, 5> forms = {app->spelling1(), app->arithmetic1(), app->spelling2(),
                                             app->arithmetic2(), app->riddle()};
        for (ChainWindow* form : forms)
            form->hide();
        GuiTest::TearDown();
    }

    // Any number but 1 opens the second sheet. The events are handled before returning, so focus
    // and layout can be looked at straight away.
    SheetWindow openSheet(int sheet) {
        const SheetWindow window = sheet == 1 ? SheetWindow{app->arithmetic1(), app->spelling2()}
                                              : SheetWindow{app->arithmetic2(), app->riddle()};
        window.form->showAndActivate();
        QApplication::processEvents();
        return window;
    }

    // Rows count from 0 and control names from 1: row 0 is "answer1", row 7 is "answer8".
    QLineEdit* answerBox(const SheetWindow& window, int row) {
        return lineEdit(window.form, ("answer" + std::to_string(1 + row)).c_str());
    }

    // Needs eight answers, as the list is indexed by row without a check on its length. An empty
    // text stands for a box left blank.
    void fillIn(const SheetWindow& window, const QStringList& answers) {
        for (int row = 0; row < 8; ++row)
            type(answerBox(window, row), answers[row]);
    }

    QStringList boxTexts(const SheetWindow& window) {
        QStringList texts;
        for (int row = 0; row < 8; ++row)
            texts << answerBox(window, row)->text();
        return texts;
    }

    // The answers line as this edition writes it: the silent one leaves out the brackets.
    std::string inEdition(std::string line) const {
        // Takes out every bracket in the line, also one inside a typed answer: "41, (14), "
        // becomes "41, 14, ". Expected lines are therefore written once, with brackets, for both
        // editions.
        if (GetParam() == Edition::Silent)
            std::erase_if(line, [](char c) { return c == '(' || c == ')'; });
        return line;
    }

    // The two lines one click adds.
    std::string clickLines(const std::string& answersLine, const std::string& total) const {
        // Only the answers line depends on the edition; the total is the same in both.
        return inEdition(answersLine) + "\r\n" + total + "\r\n";
    }
};

const QStringList kSheet1Right = {"5", "2", "9", "1", "35", "10", "27", "9"};
// Each row gives the answer as typed, then the expected one in brackets. The line ends in a comma
// and a space, which the comparisons include.
const std::string kSheet1RightLine =
    "REKENEN 1: Uitkomsten 5, (5), 2, (2), 9, (9), 1, (1), 35, (35), 10, (10), 27, (27), 9, (9), ";
// Four of these are wrong: 41 for 14, 740 for 704, 12 for 11 and 224 for 244. That makes 4 right
// and 4 wrong, so 50%.
const QStringList kSheet2Worked = {"48", "41", "330", "740", "96", "12", "198", "224"};
const std::string kSheet2WorkedLine = "REKENEN 2: Uitkomsten 48, (48), 41, (14), 330, (330), 740, (704), 96, "
                                      "(96), 12, (11), 198, (198), 224, (244), ";

TEST_P(ArithmeticWindowsTest, AClickRecordsTheAnswersAsTypedAndTheTotalThenShowsTheNextWindow) {
    struct Row {
        int sheet;
        QStringList answers;
        int correct, wrong;
        std::string answersLine;
        std::string percent;
    };
    // An empty box counts as wrong and leaves nothing before its comma. With eight sums each right
    // answer is worth 12.5%: 1 right gives "12.5", 3 give "37.5" and 7 give "87.5".
    const Row rows[] = {
        {1, kSheet1Right, 8, 0, kSheet1RightLine, "100"},
        {1,
         {"", "", "", "", "", "", "", ""},
         0,
         8,
         "REKENEN 1: Uitkomsten , (5), , (2), , (9), , (1), , (35), , (10), , (27), , (9), ",
         "0"},
        {1,
         {"", "", "", "", "", "", "", "9"},
         1,
         7,
         "REKENEN 1: Uitkomsten , (5), , (2), , (9), , (1), , (35), , (10), , (27), 9, (9), ",
         "12.5"},
        {1,
         {"5", "3", "9", "", "36", "10", "", "7"},
         3,
         5,
         "REKENEN 1: Uitkomsten 5, (5), 3, (2), 9, (9), , (1), 36, (35), 10, (10), , (27), 7, (9), ",
         "37.5"},
        {1,
         {"5", "2", "9", "1", "35", "10", "27", "19"},
         7,
         1,
         "REKENEN 1: Uitkomsten 5, (5), 2, (2), 9, (9), 1, (1), 35, (35), 10, (10), 27, (27), 19, (9), ",
         "87.5"},
        {2, kSheet2Worked, 4, 4, kSheet2WorkedLine, "50"},
        {2,
         {"48", "14", "330", "704", "96", "11", "198", "244"},
         8,
         0,
         "REKENEN 2: Uitkomsten 48, (48), 14, (14), 330, (330), 704, (704), "
         "96, (96), 11, (11), 198, (198), 244, (244), ",
         "100"},
    };
    // The answers line is written before the summary comes up, the total after it is closed.
    std::string whileSummaryUp;
    // Runs while a box is up, so the copy shows what the click had written by then.
    recorder.onEachBox([&] { whileSummaryUp = readFile("UitkomstenKind.txt"); });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answersLine);
        const SheetWindow window = openSheet(row.sheet);
        // An earlier row with the same sheet left this window open, and the visibility check below
        // would then pass without the click doing anything.
        window.next->hide();
        fillIn(window, row.answers);
        // The file grows with every row, so the expected content is built on what was there just
        // before the click.
        const std::string before = readFile("UitkomstenKind.txt");
        click(window.form, "doneButton");

        EXPECT_EQ(recorder.take(), std::vector<Message>{infoBox(summary(row.correct, row.wrong))});
        EXPECT_EQ(whileSummaryUp, before + inEdition(row.answersLine) + "\r\n");
        EXPECT_EQ(readFile("UitkomstenKind.txt"),
                  before + clickLines(row.answersLine, total(row.correct, row.wrong, row.percent)));
        EXPECT_TRUE(window.next->isVisible());
        EXPECT_TRUE(window.form->isVisible());
        EXPECT_EQ(boxTexts(window), row.answers);
    }
    // The callback refers to a local variable of this test, so it is taken off before that
    // variable goes.
    recorder.onEachBox({});
}

TEST_P(ArithmeticWindowsTest, AnAnswerIsAWholeNumberAsWrittenAndIsRecordedAsTyped) {
    struct Row {
        QString typed;
        bool right;
    };
    // "$23" and "0x23" are hexadecimal for 35 (2 x 16 + 3). A leading zero, plus sign or space is
    // accepted, but anything after the digits, even a space, makes the answer wrong.
    const Row rows[] = {
        {"035", true},  {"+35", true},  {" 35", true},           {"$23", true},  {"0x23", true},
        {"35 ", false}, {"35.", false}, {"vijfendertig", false}, {"-35", false},
    };
    const SheetWindow window = openSheet(1);
    fillIn(window, kSheet1Right);
    // The fifth box is the one that expects 35. The other seven keep their right answers, so the
    // result is 8 or 7 right.
    QLineEdit* fiveTimesSeven = lineEdit(window.form, "answer5");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        type(fiveTimesSeven, row.typed);
        const std::string before = readFile("UitkomstenKind.txt");
        click(window.form, "doneButton");
        const int correct = row.right ? 8 : 7;
        EXPECT_EQ(recorder.takeTexts(), QStringList{summary(correct, 8 - correct)});
        const std::string line = "REKENEN 1: Uitkomsten 5, (5), 2, (2), 9, (9), 1, (1), " +
                                 row.typed.toStdString() + ", (35), 10, (10), 27, (27), 9, (9), ";
        EXPECT_EQ(readFile("UitkomstenKind.txt"),
                  before + clickLines(line, total(correct, 8 - correct, row.right ? "100" : "87.5")));
    }
}

// On this sheet the sums stand in boxes that can be typed in. Four are emptied and four
// overwritten with another sum, yet the score and the recorded line stay those of the untouched
// sheet.
TEST_P(ArithmeticWindowsTest, TheSumsOfTheSecondSheetAreNeverRead) {
    const SheetWindow window = openSheet(2);
    for (const char* name : {"sum1", "sum2", "sum3", "sum4"})
        type(lineEdit(window.form, name), QString());
    for (const char* name : {"sum5", "sum6", "sum7", "sum8"})
        type(lineEdit(window.form, name), QStringLiteral("1 + 1 ="));
    fillIn(window, kSheet2Worked);
    click(window.form, "doneButton");
    EXPECT_EQ(recorder.takeTexts(), QStringList{summary(4, 4)});
    EXPECT_EQ(readFile("UitkomstenKind.txt"), kFirstLine + clickLines(kSheet2WorkedLine, total(4, 4, "50")));
    EXPECT_TRUE(window.next->isVisible());
}

TEST_P(ArithmeticWindowsTest, EveryClickScoresTheBoxesAsTheyStandFromZero) {
    for (int sheet : {1, 2}) {
        SCOPED_TRACE(sheet);
        // Starts the file again, so that the expected content of the second round does not include
        // the lines of the first.
        writeFile("UitkomstenKind.txt", kFirstLine);
        const SheetWindow window = openSheet(sheet);
        fillIn(window, sheet == 1 ? kSheet1Right : kSheet2Worked);
        const std::string lines = sheet == 1 ? clickLines(kSheet1RightLine, total(8, 0, "100"))
                                             : clickLines(kSheet2WorkedLine, total(4, 4, "50"));
        const QString shown = sheet == 1 ? summary(8, 0) : summary(4, 4);
        click(window.form, "doneButton");
        // A second click without changes must repeat the result: 8 right again on the first sheet,
        // not 16, and the same two lines once more in the file.
        click(window.form, "doneButton");
        EXPECT_EQ(recorder.takeTexts(), (QStringList{shown, shown}));
        EXPECT_EQ(readFile("UitkomstenKind.txt"), kFirstLine + lines + lines);

        // Emptying the first box costs exactly that one answer.
        type(answerBox(window, 0), QString());
        click(window.form, "doneButton");
        // The first box was right on both sheets, so 8 and 0 become 7 and 1, and 4 and 4 become 3
        // and 5.
        EXPECT_EQ(recorder.takeTexts(), QStringList{sheet == 1 ? summary(7, 1) : summary(3, 5)});
    }
}

TEST_P(ArithmeticWindowsTest, AMissingResultsFileAbandonsTheClickBeforeTheSummary) {
    for (int sheet : {1, 2}) {
        SCOPED_TRACE(sheet);
        const SheetWindow window = openSheet(sheet);
        fillIn(window, sheet == 1 ? kSheet1Right : kSheet2Worked);
        ASSERT_TRUE(QFile::remove(pathOf("UitkomstenKind.txt")));
        click(window.form, "doneButton");
        // The error is the only box: no summary comes up, the file is not made anew, and the child
        // stays in the window with the answers still in place.
        EXPECT_EQ(recorder.take(), std::vector<Message>{errorBox("File not found.")});
        EXPECT_EQ(readFile("UitkomstenKind.txt"), "<missing>");
        EXPECT_FALSE(window.next->isVisible());
        EXPECT_TRUE(window.form->isVisible());
        EXPECT_EQ(boxTexts(window), sheet == 1 ? kSheet1Right : kSheet2Worked);
        // The next round removes the file again and asserts that this works, so it has to be
        // there.
        writeFile("UitkomstenKind.txt", kFirstLine);
    }
}

TEST_P(ArithmeticWindowsTest, AFileThatBecomesUnwritableLeavesTheAnswersLineWithoutItsTotal) {
    for (int sheet : {1, 2}) {
        SCOPED_TRACE(sheet);
        writeFile("UitkomstenKind.txt", kFirstLine);
        const SheetWindow window = openSheet(sheet);
        fillIn(window, sheet == 1 ? kSheet1Right : kSheet2Worked);
        // While the summary is up, the file is moved aside and a folder, which cannot be written even by
        // root, takes its place.
        recorder.onEachBox([&] {
            // The callback runs for the error box as well. By then a folder has the file's name,
            // and QFile::exists is true for a folder too, so the second condition keeps the swap
            // from being done twice.
            if (QFile::exists(pathOf("UitkomstenKind.txt")) && !QDir(pathOf("UitkomstenKind.txt")).exists()) {
                // A failed assertion in here leaves only the callback; the test itself goes on.
                ASSERT_TRUE(QFile::rename(pathOf("UitkomstenKind.txt"), pathOf("bewaard.txt")));
                ASSERT_TRUE(QDir().mkdir(pathOf("UitkomstenKind.txt")));
            }
        });
        click(window.form, "doneButton");
        recorder.onEachBox({});
        // The summary comes first and the error after it, because the total is written only once
        // the summary is closed.
        EXPECT_EQ(recorder.take(), (std::vector<Message>{infoBox(sheet == 1 ? summary(8, 0) : summary(4, 4)),
                                                         errorBox("File access denied.")}));
        // The file that was moved aside ends at the answers line, so the total did not reach it
        // under its new name either.
        EXPECT_EQ(readFile("bewaard.txt"),
                  kFirstLine + inEdition(sheet == 1 ? kSheet1RightLine : kSheet2WorkedLine) + "\r\n");
        EXPECT_FALSE(window.next->isVisible());
        // Clears both names, so the next round can write the file and move it aside again.
        ASSERT_TRUE(QDir().rmdir(pathOf("UitkomstenKind.txt")));
        ASSERT_TRUE(QFile::remove(pathOf("bewaard.txt")));
    }
}

TEST_P(ArithmeticWindowsTest, TheFirstBoxHasTheFocusWhenAWindowComesUp) {
    // The first sheet shows its sums in labels, which leaves "answer1" as the first box; on the
    // second sheet the sums are boxes too, and "sum1" comes first.
    for (const auto& [sheet, first] : {std::pair{1, "answer1"}, std::pair{2, "sum1"}}) {
        SCOPED_TRACE(first);
        const SheetWindow window = openSheet(sheet);
        EXPECT_EQ(QApplication::activeWindow(), window.form);
        EXPECT_EQ(QApplication::focusWidget(), lineEdit(window.form, first));
    }
}

TEST_P(ArithmeticWindowsTest, EachAnswerBoxStandsBesideItsSumAndTheTabOrderFollowsTheRows) {
    struct Row {
        int sheet;
        const ArithmeticSheet& data;
        QStringList sumNames; // the controls that show the sums, in row order
        QString button;
        QSize picture;
        QStringList tabOrder;
    };
    const QStringList answerNames = {"answer1", "answer2", "answer3", "answer4",
                                     "answer5", "answer6", "answer7", "answer8"};
    const QStringList sumNames = {"sum1", "sum2", "sum3", "sum4", "sum5", "sum6", "sum7", "sum8"};
    // The second sheet's tab order runs through all eight sums before the first answer, not row by
    // row from a sum to its answer.
    const Row rows[] = {
        {1,
         arithmeticSheet1(),
         sumNames,
         "Klaar!",
         QSize(500, 500),
         answerNames + QStringList{"doneButton"}},
        {2,
         arithmeticSheet2(),
         sumNames,
         "Wat denkt Fonkel daarvan?",
         QSize(400, 521),
         sumNames + answerNames + QStringList{"doneButton"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sheet);
        const SheetWindow window = openSheet(row.sheet);
        for (int i = 0; i < 8; ++i) {
            QWidget* sum = window.form->findChild<QWidget*>(row.sumNames[i]);
            ASSERT_NE(sum, nullptr) << row.sumNames[i].toStdString();
            // The kind of control differs by sheet, a label on the first and a line edit on the
            // second, so the cast has to follow the sheet number.
            const QString text =
                row.sheet == 1 ? qobject_cast<QLabel*>(sum)->text() : qobject_cast<QLineEdit*>(sum)->text();
            EXPECT_EQ(text.toStdString(), row.data.rows[static_cast<std::size_t>(i)].sum);
            // The same top edge puts the two in one row, and the sum must end to the left of where
            // the answer box begins.
            EXPECT_EQ(answerBox(window, i)->y(), sum->y()) << row.sumNames[i].toStdString();
            EXPECT_LT(sum->geometry().right(), answerBox(window, i)->x());
            EXPECT_EQ(answerBox(window, i)->text(), QString());
        }
        EXPECT_EQ(button(window.form, "doneButton")->text(), row.button);
        EXPECT_EQ(control<QLabel>(window.form, "picture")->pixmap().size(), row.picture);

        // The focus chain runs from the window through its controls and back to the window.
        QStringList tabOrder;
        // The chain also holds controls that Tab skips, such as plain labels, so only those whose
        // focus policy includes Tab are listed.
        for (QWidget* w = window.form->nextInFocusChain(); w != window.form; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                tabOrder << w->objectName();
        EXPECT_EQ(tabOrder, row.tabOrder);
    }
}

// Every test above runs once per edition, with the edition's name as part of the test name.
INSTANTIATE_TEST_SUITE_P(BothEditions, ArithmeticWindowsTest,
                         ::testing::Values(Edition::Music, Edition::Silent), editionName);

} // namespace
} // namespace leerkist::testing
