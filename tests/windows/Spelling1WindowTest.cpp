/*
 * Drives the first window by its two boxes and two buttons and checks the messages, the tally, the
 * results file and whether the second window appears. Button1 compares the typed word with the one
 * on show; Button2 gives the verdict and writes the file. The recorder keeps the messages until
 * Take or TakeTexts hands them over and empties it, so a test that skips this step finds old
 * messages in its next check. Every test runs once for each edition.
 */
#include "harness/GuiTest.h"
#include "windows/U_Leerkist.h"
#include "windows/Unit2.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <sys/stat.h>
#include <unistd.h>

namespace leerkist::testing {
namespace {

const QString kRight = QStringLiteral("Goed gedaan!");
const QString kWrong = QStringLiteral("Helaas fout! Probeer het nog een keer.");
const QString kLow = QStringLiteral("Pippi zegt: Mijn aapje spelt zo goed als jou. Dat moet je nog een keer oefenen!");
const QString kMiddle = QStringLiteral("Goed gedaan! Pippi is trots op jou!");
const QString kHigh = QStringLiteral("Heel goed gedaan! Jij bent een echte spel-expert!");

class Spelling1WindowTest : public GuiTest, public ::testing::WithParamInterface<Edition> {
protected:
    // The pointers can be fetched only after Start, since they belong to windows of the running
    // app. They are fetched anew on every SetUp, which lets a test restart the program in the
    // middle of its body.
    void SetUp() override {
        GuiTest::SetUp();
        Start(GetParam());
        form = app->Form1.get();
        shown = Edit(form, "Edit1");
        typed = Edit(form, "Edit2");
    }
    void TearDown() override {
        app->Form2->hide();
        app->Form1->hide();
        GuiTest::TearDown();
    }

    // Copies the word on show and presses "Wat denkt Pippi daarvan?".
    void CopyRight() {
        // Reads the left box at the moment of the call, so repeated calls follow the list from
        // word to word.
        Type(typed, shown->text());
        Click(form, "Button1");
    }
    // The text typed here is none of the fifteen words of the list, so the attempt counts as wrong
    // whichever of them is on show, and that word stays.
    void TryWrong() {
        Type(typed, QStringLiteral("fout"));
        Click(form, "Button1");
    }

    TForm1* form = nullptr;
    QLineEdit* shown = nullptr;
    QLineEdit* typed = nullptr;
};

TEST_P(Spelling1WindowTest, EveryWordRightAtTheFirstTryEndsWithTheTopVerdictAndTheFirstSheetOfSums) {
    const QStringList words = {"stoel", "woord", "boek",     "moeder",  "speel", "plezier", "teddybeer", "jus",
                               "harry potter", "zon", "zus", "broer", "vakantie", "snoepje", "end"};
    for (const QString& word : words) {
        ASSERT_EQ(shown->text(), word);
        CopyRight();
    }
    // Fifteen praises are followed by the verdict although Button2 is never pressed: the last
    // right word starts the evaluation by itself.
    QStringList expected(15, kRight);
    expected << kHigh;
    EXPECT_EQ(recorder.TakeTexts(), expected);
    EXPECT_EQ(ReadFile("UitkomstenKind.txt"), "SPELLEN: 15 goed en 0 fout.  Result is 100% goed.\r\n");
    EXPECT_TRUE(app->Form2->isVisible());
    EXPECT_EQ(shown->text(), QStringLiteral(" "));
    EXPECT_EQ(typed->text(), QString());

    // The list is done: further attempts show and count nothing.
    Type(typed, QStringLiteral(" "));
    // Both boxes now hold one blank, which a mere comparison would count as right. The tally
    // staying at 15 and 0 shows that the end of the list takes precedence.
    Click(form, "Button1");
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_EQ(form->Tally(), (ScoreTally{15, 0}));
}

TEST_P(Spelling1WindowTest, TheVerdictBandsIncludeTheirUpperBounds) {
    struct Row {
        int right, wrong;
        QString verdict;
        std::string line;
    };
    // 2 of 5 is exactly 40% and still gets the low verdict; 4 of 5 is exactly 80% and still gets
    // the middle one. 10 of 25 reaches 40% with other counts. Each row stays under fifteen right
    // words, as the list would otherwise end and evaluate before Button2 is pressed.
    const Row rows[] = {
        {2, 3, kLow, "SPELLEN: 2 goed en 3 fout.  Result is 40% goed.\r\n"},
        {4, 1, kMiddle, "SPELLEN: 4 goed en 1 fout.  Result is 80% goed.\r\n"},
        {10, 15, kLow, "SPELLEN: 10 goed en 15 fout.  Result is 40% goed.\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        // Each row continues from a fresh program run.
        TearDown();
        // Called by hand in this order, the pair closes the run that is open and opens a new one,
        // so the framework's own TearDown after the test still has a run to close.
        SetUp();
        for (int i = 0; i < row.right; ++i)
            CopyRight();
        for (int i = 0; i < row.wrong; ++i)
            TryWrong();
        // Drops the messages of the single attempts, leaving only the verdict for the check below.
        recorder.Take();
        Click(form, "Button2");
        EXPECT_EQ(recorder.TakeTexts(), QStringList{row.verdict});
        EXPECT_EQ(ReadFile("UitkomstenKind.txt"), row.line);
        EXPECT_TRUE(app->Form2->isVisible());
    }
}

TEST_P(Spelling1WindowTest, AttemptsCompareTheTwoBoxesExactly) {
    struct Row {
        QString shownText; // what the left box holds (the child may change it)
        QString typedText;
        bool right;
    };
    // The boxes are compared as they stand, not with the word list: a capital or a trailing blank
    // makes the attempt wrong, while two empty boxes match and so does "mijn", which is not in the
    // list.
    const Row rows[] = {
        {"stoel", "Stoel", false}, {"stoel", "stoel ", false}, {"stoel", "", false},
        {"", "", true},            {"mijn", "mijn", true},     {"stoel", "stoel", true},
    };
    // The totals run on because all rows share one program run: the three wrong rows lead to 0 and
    // 3, the three right ones to 3 and 3.
    int right = 0, wrong = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typedText.toStdString());
        const int before = form->WordIndex();
        shown->setText(row.shownText);
        typed->setText(row.typedText);
        Click(form, "Button1");
        EXPECT_EQ(recorder.TakeTexts(), QStringList{row.right ? kRight : kWrong});
        row.right ? ++right : ++wrong;
        EXPECT_EQ(form->Tally(), (ScoreTally{right, wrong}));
        // Only a right attempt moves on to the next word, whereas the typed text is cleared in
        // both cases.
        EXPECT_EQ(form->WordIndex(), before + (row.right ? 1 : 0));
        EXPECT_EQ(typed->text(), QString());
    }
}

TEST_P(Spelling1WindowTest, TheBoxesChangeOnlyAfterTheMessageIsClosed) {
    QStringList seen;
    // The callback reads the boxes while the message is open. One click gives one message, hence
    // two entries, both still "stoel"; the next word is there only after the click has been
    // handled.
    recorder.OnEachBox([&] { seen << shown->text() << typed->text(); });
    Type(typed, QStringLiteral("stoel"));
    Click(form, "Button1");
    EXPECT_EQ(seen, (QStringList{"stoel", "stoel"}));
    EXPECT_EQ(shown->text(), QStringLiteral("woord"));
    recorder.Take();
}

TEST_P(Spelling1WindowTest, GivingUpBeforeAnyAttemptReportsTheFailureAndWritesNothing) {
    WriteFile("UitkomstenKind.txt", "van een vorige keer\r\n");
    Click(form, "Button2");
    // Without attempts the percentage would be 0 divided by 0. The error comes before the file is
    // touched, so the text from last time survives.
    EXPECT_EQ(recorder.Take(), std::vector<Message>{Error("Invalid floating point operation.")});
    EXPECT_EQ(ReadFile("UitkomstenKind.txt"), "van een vorige keer\r\n");
    EXPECT_FALSE(app->Form2->isVisible());

    // After one attempt the button works.
    TryWrong();
    // 0 of 1 is a valid 0%, so now the verdict follows and the old line is replaced.
    Click(form, "Button2");
    EXPECT_EQ(recorder.TakeTexts(), (QStringList{kWrong, kLow}));
    EXPECT_EQ(ReadFile("UitkomstenKind.txt"), "SPELLEN: 0 goed en 1 fout.  Result is 0% goed.\r\n");
}

TEST_P(Spelling1WindowTest, GivingUpTwiceStartsTheFileAfreshEachTime) {
    CopyRight();
    Click(form, "Button2");
    // This extra line must be gone after the second press, which shows that the file is started
    // over and not appended to.
    AppendResultLine("een regel van later");
    Click(form, "Button2");
    EXPECT_EQ(recorder.TakeTexts(), (QStringList{kRight, kHigh, kHigh}));
    EXPECT_EQ(ReadFile("UitkomstenKind.txt"), "SPELLEN: 1 goed en 0 fout.  Result is 100% goed.\r\n");
    EXPECT_EQ(form->WordIndex(), 2);
}

TEST_P(Spelling1WindowTest, AResultsFileThatCannotBeWrittenIsReportedAfterTheVerdict) {
    // A folder in the file's place cannot be opened for writing, even by root.
    ASSERT_EQ(::mkdir(PathOf("UitkomstenKind.txt").toLocal8Bit().constData(), 0755), 0);
    CopyRight();
    Click(form, "Button2");
    // The verdict comes before the file is opened, so it is shown even when writing fails; the
    // second window opens only once the file is written.
    EXPECT_EQ(recorder.Take(), (std::vector<Message>{Info(kRight), Info(kHigh), Error("File access denied.")}));
    EXPECT_FALSE(app->Form2->isVisible());

    // Once the cause is gone, the whole evaluation runs again.
    ASSERT_EQ(::rmdir(PathOf("UitkomstenKind.txt").toLocal8Bit().constData()), 0);
    // The tally outlived the failure: still 1 right and 0 wrong, so the same top verdict returns
    // without a new attempt.
    Click(form, "Button2");
    EXPECT_EQ(recorder.TakeTexts(), QStringList{kHigh});
    EXPECT_TRUE(app->Form2->isVisible());
}

INSTANTIATE_TEST_SUITE_P(BothEditions, Spelling1WindowTest, ::testing::Values(Edition::Music, Edition::Silent), EditionName);

} // namespace
} // namespace leerkist::testing
