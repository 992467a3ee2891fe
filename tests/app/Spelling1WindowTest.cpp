// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/GuiTest.h"
#include "app/Spelling1Window.h"
#include "app/ArithmeticWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <sys/stat.h>
#include <unistd.h>

namespace leerkist::testing {
namespace {

// Runs the first spelling window inside a started program, once per edition. The window shows a
// word, the child copies it, and the check button compares the two boxes, reports the outcome and
// counts it; only a right copy moves on to the next word. When the list is done or the child gives
// up, a verdict is shown, the results file is started afresh with one line and the first sheet of
// sums opens. An existing results file is first moved to a history folder. The tests follow this
// path through the recorder, the file contents, the tally and the word index.
const QString kRight = QStringLiteral("Goed gedaan!");
const QString kWrong = QStringLiteral("Helaas fout! Probeer het nog een keer.");
// The three verdicts from low to high. A score of 40% still gets this one, 80% still gets the
// middle one, and 100% gets the highest.
const QString kLow = QStringLiteral("Pippi zegt: Mijn aapje spelt zo goed als jou. Dat moet je nog een keer oefenen!");
const QString kMiddle = QStringLiteral("Goed gedaan! Pippi is trots op jou!");
const QString kHigh = QStringLiteral("Heel goed gedaan! Jij bent een echte spel-expert!");

class Spelling1WindowTest : public GuiTest, public ::testing::WithParamInterface<Edition> {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        start(GetParam());
        form = app->spelling1();
        // These pointers belong to one program run. They are looked up here because a test may
        // call this method again to start a new run.
        shown = lineEdit(form, "word");
        typed = lineEdit(form, "copy");
    }
    void TearDown() override {
        app->arithmetic1()->hide();
        app->spelling1()->hide();
        GuiTest::TearDown();
    }

    // Copies the word on show and presses "Wat denkt Pippi daarvan?".
    void copyRight() {
        // The word is read at the moment of the call, so repeated calls work through the list as
        // the window advances.
        type(typed, shown->text());
        click(form, "checkButton");
    }
    void tryWrong() {
        // This text is not in the word list, so the attempt counts as wrong and the same word
        // stays up.
        type(typed, QStringLiteral("fout"));
        click(form, "checkButton");
    }

    Spelling1Window* form = nullptr;
    QLineEdit* shown = nullptr;
    QLineEdit* typed = nullptr;
};

TEST_P(Spelling1WindowTest, EveryWordRightAtTheFirstTryEndsWithTheTopVerdictAndTheFirstSheetOfSums) {
    const QStringList words = {"stoel", "woord", "boek",     "moeder",  "speel", "plezier", "teddybeer", "jus",
                               "harry potter", "zon", "zus", "broer", "vakantie", "snoepje", "end"};
    for (const QString& word : words) {
        // Copying succeeds with whatever word is on show, so only this check fixes the words and
        // their order.
        ASSERT_EQ(shown->text(), word);
        copyRight();
    }
    // Fifteen right copies and then the verdict, which appears by itself after the last word,
    // without a click on the button for giving up.
    QStringList expected(15, kRight);
    expected << kHigh;
    EXPECT_EQ(recorder.takeTexts(), expected);
    EXPECT_EQ(readFile("UitkomstenKind.txt"), "SPELLEN: 15 goed en 0 fout.  Result is 100% goed.\r\n");
    EXPECT_TRUE(app->arithmetic1()->isVisible());
    EXPECT_EQ(shown->text(), QStringLiteral(" "));
    EXPECT_EQ(typed->text(), QString());

    // The list is done: further attempts show and count nothing.
    type(typed, QStringLiteral(" "));
    // The left box holds a single blank now, so the typed blank matches it. Without a check for
    // the end of the list this would count as a sixteenth right answer.
    click(form, "checkButton");
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_EQ(form->tally(), (ScoreTally{15, 0}));
}

TEST_P(Spelling1WindowTest, TheVerdictBandsIncludeTheirUpperBounds) {
    struct Row {
        int right, wrong;
        QString verdict;
        std::string line;
    };
    // The scores lie exactly on the bounds: 2 of 5 and 10 of 25 are 40%, 4 of 5 is 80%. At most 10
    // of the 15 words are copied, so the list never ends by itself and the verdict comes from
    // giving up.
    const Row rows[] = {
        {2, 3, kLow, "SPELLEN: 2 goed en 3 fout.  Result is 40% goed.\r\n"},
        {4, 1, kMiddle, "SPELLEN: 4 goed en 1 fout.  Result is 80% goed.\r\n"},
        {10, 15, kLow, "SPELLEN: 10 goed en 15 fout.  Result is 40% goed.\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // Each row continues from a fresh program run.
        TearDown();
        SetUp();
        for (int i = 0; i < row.right; ++i)
            copyRight();
        for (int i = 0; i < row.wrong; ++i)
            tryWrong();
        // Drops the boxes of the single attempts, so that only the verdict is left to compare.
        recorder.take();
        click(form, "giveUpButton");
        EXPECT_EQ(recorder.takeTexts(), QStringList{row.verdict});
        EXPECT_EQ(readFile("UitkomstenKind.txt"), row.line);
        EXPECT_TRUE(app->arithmetic1()->isVisible());
    }
}

TEST_P(Spelling1WindowTest, AttemptsCompareTheTwoBoxesExactly) {
    struct Row {
        QString shownText; // what the left box holds (the child may change it)
        QString typedText;
        bool right;
    };
    // Capitals and trailing blanks count as differences, and two empty boxes count as equal.
    // "mijn" is not the word the list has put up: the check looks at what the left box holds, not
    // at the list.
    const Row rows[] = {
        {"stoel", "Stoel", false}, {"stoel", "stoel ", false}, {"stoel", "", false},
        {"", "", true},            {"mijn", "mijn", true},     {"stoel", "stoel", true},
    };
    int right = 0, wrong = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typedText.toStdString());
        // The index moves by one after a right copy and stays put after a wrong one. The tally
        // runs on over all rows and ends at three right and three wrong.
        const int before = form->wordIndex();
        shown->setText(row.shownText);
        typed->setText(row.typedText);
        click(form, "checkButton");
        EXPECT_EQ(recorder.takeTexts(), QStringList{row.right ? kRight : kWrong});
        row.right ? ++right : ++wrong;
        EXPECT_EQ(form->tally(), (ScoreTally{right, wrong}));
        EXPECT_EQ(form->wordIndex(), before + (row.right ? 1 : 0));
        EXPECT_EQ(typed->text(), QString());
    }
}

TEST_P(Spelling1WindowTest, TheBoxesChangeOnlyAfterTheMessageIsClosed) {
    QStringList seen;
    recorder.onEachBox([&] { seen << shown->text() << typed->text(); });
    type(typed, QStringLiteral("stoel"));
    click(form, "checkButton");
    // Two entries mean a single box, and at that moment both texts were still in place.
    EXPECT_EQ(seen, (QStringList{"stoel", "stoel"}));
    EXPECT_EQ(shown->text(), QStringLiteral("woord"));
    recorder.take();
}

TEST_P(Spelling1WindowTest, GivingUpBeforeAnyAttemptReportsTheFailureAndWritesNothing) {
    writeFile("UitkomstenKind.txt", "van een vorige keer\r\n");
    click(form, "giveUpButton");
    // With no attempts the percentage would be 0 divided by 0, which is reported as an error
    // before any verdict is shown or file touched.
    EXPECT_EQ(recorder.take(), std::vector<Message>{errorBox("Invalid floating point operation.")});
    EXPECT_EQ(readFile("UitkomstenKind.txt"), "van een vorige keer\r\n");
    EXPECT_FALSE(app->arithmetic1()->isVisible());

    // After one attempt the button works.
    tryWrong();
    click(form, "giveUpButton");
    EXPECT_EQ(recorder.takeTexts(), (QStringList{kWrong, kLow}));
    EXPECT_EQ(readFile("UitkomstenKind.txt"), "SPELLEN: 0 goed en 1 fout.  Result is 0% goed.\r\n");
}

TEST_P(Spelling1WindowTest, GivingUpTwiceStartsTheFileAfreshEachTimeAndKeepsTheEarlierOne) {
    copyRight();
    click(form, "giveUpButton");
    EXPECT_FALSE(QDir(pathOf("Uitkomsten")).exists()) << "there was nothing to keep";
    appendResultLine("een regel van later");
    click(form, "giveUpButton");
    // The second verdict equals the first because giving up does not reset the tally.
    EXPECT_EQ(recorder.takeTexts(), (QStringList{kRight, kHigh, kHigh}));
    EXPECT_EQ(readFile("UitkomstenKind.txt"), "SPELLEN: 1 goed en 0 fout.  Result is 100% goed.\r\n");
    // The index starts at 1 with the first word on show; one right copy makes it 2, and giving up
    // does not change it.
    EXPECT_EQ(form->wordIndex(), 2);

    // The first file, named by the local time it was replaced.
    const QStringList kept = QDir(pathOf("Uitkomsten")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    ASSERT_EQ(kept.size(), 1) << kept.join(u',').toStdString();
    // Dots separate hours, minutes and seconds in the name, where a clock time would have colons.
    static const QRegularExpression name(QStringLiteral(R"(^UitkomstenKind \d{4}-\d\d-\d\d \d\d\.\d\d\.\d\d\.txt$)"));
    EXPECT_TRUE(name.match(kept[0]).hasMatch()) << kept[0].toStdString();
    // The line added later is in the kept copy, so the whole file is preserved and not just its
    // first line.
    EXPECT_EQ(readFile("Uitkomsten/" + kept[0]),
              "SPELLEN: 1 goed en 0 fout.  Result is 100% goed.\r\neen regel van later\r\n");
}

TEST_P(Spelling1WindowTest, WhenTheEarlierFileCannotBeKeptItStaysAndTheFailureIsReported) {
    const std::string earlier = "SPELLEN: 9 goed en 1 fout.  Result is 90% goed.\r\nvan een vorige keer\r\n";
    writeFile("UitkomstenKind.txt", earlier);
    // A file where the history folder belongs: no copy can be made there, also not by root.
    writeFile("Uitkomsten", "geen map");
    copyRight();
    click(form, "giveUpButton");
    // The verdict is shown before the file is touched, so the child sees it even when saving
    // fails.
    EXPECT_EQ(recorder.take(), (std::vector<Message>{infoBox(kRight), infoBox(kHigh), errorBox("I/O error 20.")}));
    EXPECT_EQ(readFile("UitkomstenKind.txt"), earlier);
    EXPECT_FALSE(app->arithmetic1()->isVisible());

    // Once the folder can be made, the evaluation runs again and the earlier file is kept.
    ASSERT_TRUE(QFile::remove(pathOf("Uitkomsten")));
    // No new attempt is needed: the tally survived the failure, so the second click gives the same
    // verdict.
    click(form, "giveUpButton");
    EXPECT_EQ(recorder.takeTexts(), QStringList{kHigh});
    EXPECT_EQ(readFile("UitkomstenKind.txt"), "SPELLEN: 1 goed en 0 fout.  Result is 100% goed.\r\n");
    const QStringList kept = QDir(pathOf("Uitkomsten")).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readFile("Uitkomsten/" + kept[0]), earlier);
    EXPECT_TRUE(app->arithmetic1()->isVisible());
}

TEST_P(Spelling1WindowTest, AResultsFileThatCannotBeWrittenIsReportedAfterTheVerdict) {
    // A folder in the file's place cannot be opened for writing, even by root.
    ASSERT_EQ(::mkdir(pathOf("UitkomstenKind.txt").toLocal8Bit().constData(), 0755), 0);
    copyRight();
    click(form, "giveUpButton");
    // The same order as for a failed copy: the verdict first, then the error, and the sheet of
    // sums stays closed.
    EXPECT_EQ(recorder.take(), (std::vector<Message>{infoBox(kRight), infoBox(kHigh), errorBox("File access denied.")}));
    EXPECT_FALSE(app->arithmetic1()->isVisible());

    // Once the cause is gone, the whole evaluation runs again.
    ASSERT_EQ(::rmdir(pathOf("UitkomstenKind.txt").toLocal8Bit().constData()), 0);
    click(form, "giveUpButton");
    EXPECT_EQ(recorder.takeTexts(), QStringList{kHigh});
    EXPECT_TRUE(app->arithmetic1()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Spelling1WindowTest, ::testing::Values(Edition::Music, Edition::Silent), editionName);

} // namespace
} // namespace leerkist::testing
