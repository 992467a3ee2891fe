/*
 * Checks the two windows of sums by typing into their answer boxes, clicking the button and
 * comparing the message boxes, the results file and the visible windows with worked-out
 * expectations. The tests share one flow: a sheet is opened, its eight boxes are filled, a click
 * is made, and then the recorder and the file are read. UitkomstenKind.txt is the shared state:
 * clicks append to it, so expectations are built as its earlier content plus the new lines. The
 * tests run for both editions, which differ in the brackets of the answers line.
 */
#include "exercises/Arithmetic.h"
#include "harness/GuiTest.h"
#include "windows/U_Leerkist.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"
#include "windows/Unit4.h"
#include "windows/Unit5.h"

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

// The closing line break matters, because a click's lines are expected directly after this text.
// 12 right out of 15 gives the 80%.
const std::string kFirstLine = "SPELLEN: 12 goed en 3 fout.  Result is 80% goed.\r\n";

// One of the two sheets of sums: its window and the window the child goes on to.
struct SheetWindow {
    TForm* form;
    TForm* next;
};

// Rebuilds the text of the box shown after a click; in these tests the two counts add up to 8.
QString Summary(int correct, int wrong) {
    return QStringLiteral("Jij hebt %1 goed en %2 fout!").arg(correct).arg(wrong);
}

// The percentage comes in as text so that a test pins its exact form: 1 of 8 must read "12.5", and
// 8 of 8 must read "100" without decimals.
std::string Total(int correct, int wrong, const std::string& percent) {
    return "           In totaal " + std::to_string(correct) + " goed en " + std::to_string(wrong) +
           " fout.  RESULT is " + percent + "% goed.";
}

class ArithmeticWindowsTest : public GuiTest, public ::testing::WithParamInterface<Edition> {
protected:
    // As in a real run: the first exercise is done and has started the results file.
    void SetUp() override {
        GuiTest::SetUp();
        Start(GetParam());
        WriteFile("UitkomstenKind.txt", kFirstLine);
    }
    // Goes through app without a null check, so a test of this fixture must leave app in place
    // until it ends.
    void TearDown() override {
        const std::array<TForm*, 5> forms = {app->Form1.get(), app->Form2.get(), app->Form3.get(),
                                             app->Form4.get(), app->Form5.get()};
        for (TForm* form : forms)
            form->hide();
        GuiTest::TearDown();
    }

    // Value 1 picks the first sheet and any other value the second. The pointers are borrowed from
    // app. Events are processed after Show so that showing and focus have been handled before a
    // test looks at the window.
    SheetWindow Open(int sheet) {
        const SheetWindow window = sheet == 1 ? SheetWindow{app->Form2.get(), app->Form3.get()}
                                              : SheetWindow{app->Form4.get(), app->Form5.get()};
        window.form->Show();
        QApplication::processEvents();
        return window;
    }

    // Both sheets name their answer boxes alike: row 0 is Edit9 and row 7 is Edit16.
    QLineEdit* AnswerBox(const SheetWindow& window, int row) {
        return Edit(window.form, ("Edit" + std::to_string(9 + row)).c_str());
    }

    // Overwrites all eight boxes, so nothing typed earlier in the same window survives. The list
    // needs at least eight entries.
    void FillIn(const SheetWindow& window, const QStringList& answers) {
        for (int row = 0; row < 8; ++row)
            Type(AnswerBox(window, row), answers[row]);
    }

    QStringList BoxTexts(const SheetWindow& window) {
        QStringList texts;
        for (int row = 0; row < 8; ++row)
            texts << AnswerBox(window, row)->text();
        return texts;
    }

    // The answers line as this edition writes it: the silent one leaves out the brackets.
    std::string InEdition(std::string line) const {
        // For example, "41, (14), " becomes "41, 14, " in the silent edition; digits, commas and
        // spaces stay.
        if (GetParam() == Edition::Silent)
            std::erase_if(line, [](char c) { return c == '(' || c == ')'; });
        return line;
    }

    // The two lines one click adds.
    std::string ClickLines(const std::string& answersLine, const std::string& total) const {
        return InEdition(answersLine) + "\r\n" + total + "\r\n";
    }
};

// Entry i belongs to answer box i, so the order must match the rows on the window.
const QStringList kSheet1Right = {"5", "2", "9", "1", "35", "10", "27", "9"};
// Each answer is written as typed, followed by the right one in brackets.
const std::string kSheet1RightLine =
    "REKENEN 1: Uitkomsten 5, (5), 2, (2), 9, (9), 1, (1), 35, (35), 10, (10), 27, (27), 9, (9), ";
// Four of these are wrong: 41 for 14, 740 for 704, 12 for 11 and 224 for 244. That is where the 4
// right, 4 wrong and 50% in the tests come from.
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
    // Copies the file at the moment a box is up, which separates what was written before the
    // summary from what follows it. A copy left from the previous row could not pass, since the
    // file has grown since then.
    recorder.OnEachBox([&] { whileSummaryUp = ReadFile("UitkomstenKind.txt"); });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answersLine);
        const SheetWindow window = Open(row.sheet);
        // Rows of the same sheet reuse its next window, which the previous click has shown. Hiding
        // it first makes the later visibility check prove something about this click.
        window.next->hide();
        FillIn(window, row.answers);
        // Read anew for each row, because the lines of earlier rows stay in the file.
        const std::string before = ReadFile("UitkomstenKind.txt");
        Click(window.form, "Button1");

        // Comparing with a one-element list also rules out an extra box, such as an error.
        EXPECT_EQ(recorder.Take(), std::vector<Message>{Info(Summary(row.correct, row.wrong))});
        EXPECT_EQ(whileSummaryUp, before + InEdition(row.answersLine) + "\r\n");
        EXPECT_EQ(ReadFile("UitkomstenKind.txt"),
                  before + ClickLines(row.answersLine, Total(row.correct, row.wrong, row.percent)));
        EXPECT_TRUE(window.next->isVisible());
        EXPECT_TRUE(window.form->isVisible());
        EXPECT_EQ(BoxTexts(window), row.answers);
    }
    // The callback refers to a local string, so it has to be removed before that string goes out
    // of scope.
    recorder.OnEachBox({});
}

TEST_P(ArithmeticWindowsTest, AnAnswerIsAWholeNumberAsWrittenAndIsRecordedAsTyped) {
    struct Row {
        QString typed;
        bool right;
    };
    // The right answer is 35. Both hexadecimal spellings count, as 2 * 16 + 3 = 35, and a leading
    // space is accepted while a trailing one is not.
    const Row rows[] = {
        {"035", true},  {"+35", true},  {" 35", true},           {"$23", true},  {"0x23", true},
        {"35 ", false}, {"35.", false}, {"vijfendertig", false}, {"-35", false},
    };
    const SheetWindow window = Open(1);
    FillIn(window, kSheet1Right);
    // Row 4 of the sheet, since 9 + 4 = 13; its right answer is 35.
    QLineEdit* fiveTimesSeven = Edit(window.form, "Edit13");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        Type(fiveTimesSeven, row.typed);
        const std::string before = ReadFile("UitkomstenKind.txt");
        Click(window.form, "Button1");
        // The other seven boxes stay right, so only this one moves the score: 8 of 8 is 100%, 7 of
        // 8 is 87.5%.
        const int correct = row.right ? 8 : 7;
        EXPECT_EQ(recorder.TakeTexts(), QStringList{Summary(correct, 8 - correct)});
        const std::string line = "REKENEN 1: Uitkomsten 5, (5), 2, (2), 9, (9), 1, (1), " +
                                 row.typed.toStdString() + ", (35), 10, (10), 27, (27), 9, (9), ";
        EXPECT_EQ(ReadFile("UitkomstenKind.txt"),
                  before + ClickLines(line, Total(correct, 8 - correct, row.right ? "100" : "87.5")));
    }
}

// On this sheet the sums themselves stand in edit boxes. Four are emptied and four replaced by
// another sum, yet the score must stay 4 right and 4 wrong.
TEST_P(ArithmeticWindowsTest, TheSumsOfTheSecondSheetAreNeverRead) {
    const SheetWindow window = Open(2);
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit4"})
        Type(Edit(window.form, name), QString());
    for (const char* name : {"Edit5", "Edit6", "Edit7", "Edit8"})
        Type(Edit(window.form, name), QStringLiteral("1 + 1 ="));
    FillIn(window, kSheet2Worked);
    Click(window.form, "Button1");
    EXPECT_EQ(recorder.TakeTexts(), QStringList{Summary(4, 4)});
    EXPECT_EQ(ReadFile("UitkomstenKind.txt"), kFirstLine + ClickLines(kSheet2WorkedLine, Total(4, 4, "50")));
    EXPECT_TRUE(window.next->isVisible());
}

TEST_P(ArithmeticWindowsTest, EveryClickScoresTheBoxesAsTheyStandFromZero) {
    for (int sheet : {1, 2}) {
        SCOPED_TRACE(sheet);
        // Starts the file afresh for each sheet, so the expected content is just the first line
        // plus two identical clicks.
        WriteFile("UitkomstenKind.txt", kFirstLine);
        const SheetWindow window = Open(sheet);
        FillIn(window, sheet == 1 ? kSheet1Right : kSheet2Worked);
        const std::string lines = sheet == 1 ? ClickLines(kSheet1RightLine, Total(8, 0, "100"))
                                             : ClickLines(kSheet2WorkedLine, Total(4, 4, "50"));
        const QString summary = sheet == 1 ? Summary(8, 0) : Summary(4, 4);
        Click(window.form, "Button1");
        Click(window.form, "Button1");
        // Counts carried over from the first click would show here: sheet 1 would report 16 right
        // instead of 8 the second time.
        EXPECT_EQ(recorder.TakeTexts(), (QStringList{summary, summary}));
        EXPECT_EQ(ReadFile("UitkomstenKind.txt"), kFirstLine + lines + lines);

        // Emptying the first box costs exactly that one answer.
        Type(AnswerBox(window, 0), QString());
        Click(window.form, "Button1");
        // The first answer is right in both lists, so emptying it turns 8 and 0 into 7 and 1, and
        // 4 and 4 into 3 and 5.
        EXPECT_EQ(recorder.TakeTexts(), QStringList{sheet == 1 ? Summary(7, 1) : Summary(3, 5)});
    }
}

TEST_P(ArithmeticWindowsTest, AMissingResultsFileAbandonsTheClickBeforeTheSummary) {
    for (int sheet : {1, 2}) {
        SCOPED_TRACE(sheet);
        const SheetWindow window = Open(sheet);
        FillIn(window, sheet == 1 ? kSheet1Right : kSheet2Worked);
        // Removed only after the window is open and filled, so it is the click that meets the
        // missing file.
        ASSERT_TRUE(QFile::remove(PathOf("UitkomstenKind.txt")));
        Click(window.form, "Button1");
        EXPECT_EQ(recorder.Take(), std::vector<Message>{Error("File not found.")});
        // The failed click must not create the file either.
        EXPECT_EQ(ReadFile("UitkomstenKind.txt"), "<missing>");
        // Needs no hiding beforehand: each sheet has its own next window, and no click in this
        // test gets far enough to show it.
        EXPECT_FALSE(window.next->isVisible());
        EXPECT_TRUE(window.form->isVisible());
        EXPECT_EQ(BoxTexts(window), sheet == 1 ? kSheet1Right : kSheet2Worked);
        // Put back because the next pass has to be able to remove it again.
        WriteFile("UitkomstenKind.txt", kFirstLine);
    }
}

TEST_P(ArithmeticWindowsTest, AFileThatBecomesUnwritableLeavesTheAnswersLineWithoutItsTotal) {
    for (int sheet : {1, 2}) {
        SCOPED_TRACE(sheet);
        WriteFile("UitkomstenKind.txt", kFirstLine);
        const SheetWindow window = Open(sheet);
        FillIn(window, sheet == 1 ? kSheet1Right : kSheet2Worked);
        // While the summary is up, the file is moved aside and a folder, which cannot be written even by
        // root, takes its place.
        recorder.OnEachBox([&] {
            // The callback runs for the error box too. QFile::exists is also true for a folder, so
            // the second condition keeps the swap from being tried again once the folder is there.
            if (QFile::exists(PathOf("UitkomstenKind.txt")) && !QDir(PathOf("UitkomstenKind.txt")).exists()) {
                // The rename must come first to free the name for the folder, and it keeps what
                // was written so far for the check below.
                ASSERT_TRUE(QFile::rename(PathOf("UitkomstenKind.txt"), PathOf("bewaard.txt")));
                ASSERT_TRUE(QDir().mkdir(PathOf("UitkomstenKind.txt")));
            }
        });
        Click(window.form, "Button1");
        recorder.OnEachBox({});
        // The order counts: the summary still appears, and only writing the total afterwards
        // fails.
        EXPECT_EQ(recorder.Take(), (std::vector<Message>{Info(sheet == 1 ? Summary(8, 0) : Summary(4, 4)),
                                                         Error("File access denied.")}));
        EXPECT_EQ(ReadFile("bewaard.txt"),
                  kFirstLine + InEdition(sheet == 1 ? kSheet1RightLine : kSheet2WorkedLine) + "\r\n");
        EXPECT_FALSE(window.next->isVisible());
        // Clears both names for the next pass: the results file must be writable again, and
        // QFile::rename does not overwrite an existing target.
        ASSERT_TRUE(QDir().rmdir(PathOf("UitkomstenKind.txt")));
        ASSERT_TRUE(QFile::remove(PathOf("bewaard.txt")));
    }
}

TEST_P(ArithmeticWindowsTest, TheFirstBoxHasTheFocusWhenAWindowComesUp) {
    // Sheet 2 starts at Edit1 because its sums are edit boxes that come before the answers; the
    // sums of sheet 1 are labels, so Edit9 is first.
    for (const auto& [sheet, first] : {std::pair{1, "Edit9"}, std::pair{2, "Edit1"}}) {
        SCOPED_TRACE(first);
        const SheetWindow window = Open(sheet);
        EXPECT_EQ(QApplication::activeWindow(), window.form);
        EXPECT_EQ(QApplication::focusWidget(), Edit(window.form, first));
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
    const QStringList answerNames = {"Edit9",  "Edit10", "Edit11", "Edit12",
                                     "Edit13", "Edit14", "Edit15", "Edit16"};
    const Row rows[] = {
        {1,
         ArithmeticSheet1(),
         {"Label2", "Label1", "Label3", "Label4", "Label5", "Label6", "Label7", "Label8"},
         "Klaar!",
         QSize(500, 500),
         answerNames + QStringList{"Button1"}},
        {2,
         ArithmeticSheet2(),
         {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8"},
         "Wat denkt Fonkel daarvan?",
         QSize(400, 521),
         QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8"} + answerNames +
             QStringList{"Button1"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sheet);
        const SheetWindow window = Open(row.sheet);
        for (int i = 0; i < 8; ++i) {
            QWidget* sum = window.form->findChild<QWidget*>(row.sumNames[i]);
            ASSERT_NE(sum, nullptr) << row.sumNames[i].toStdString();
            // The sums are labels on sheet 1 and edit boxes on sheet 2, so the cast has to follow
            // the sheet.
            const QString text =
                row.sheet == 1 ? qobject_cast<QLabel*>(sum)->text() : qobject_cast<QLineEdit*>(sum)->text();
            EXPECT_EQ(text.toStdString(), row.data.rows[static_cast<std::size_t>(i)].sum);
            // Equal tops put the answer on the row of its sum, and the next check puts it wholly
            // to the right.
            EXPECT_EQ(AnswerBox(window, i)->y(), sum->y()) << row.sumNames[i].toStdString();
            EXPECT_LT(sum->geometry().right(), AnswerBox(window, i)->x());
            EXPECT_EQ(AnswerBox(window, i)->text(), QString());
        }
        EXPECT_EQ(Button(window.form, "Button1")->text(), row.button);
        EXPECT_EQ(Control<QLabel>(window.form, "Image1")->pixmap().size(), row.picture);

        // The focus chain runs from the window through its controls and back to the window.
        QStringList tabOrder;
        // The chain is circular and also holds widgets that Tab skips, so the walk stops on
        // returning to the window and keeps only those with a tab focus policy.
        for (QWidget* w = window.form->nextInFocusChain(); w != window.form; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                tabOrder << w->objectName();
        EXPECT_EQ(tabOrder, row.tabOrder);
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, ArithmeticWindowsTest,
                         ::testing::Values(Edition::Music, Edition::Silent), EditionName);

} // namespace
} // namespace leerkist::testing
