// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/Riddle.h"
#include "harness/GuiTest.h"
#include "app/Spelling1Window.h"
#include "app/RiddleWindow.h"
#include "app/ClosingWindow.h"
#include "app/WindowText.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <cstdio>
#include <optional>

namespace leerkist::testing {
namespace {

// Runs the riddle window inside a started program, once per edition. The fixture seeds the results
// file and shows the window; a test then types into the nine boxes, clicks a button, and compares
// the message boxes the recorder caught, the exact bytes of the results file and which windows are
// visible. Loading the letter grid and judging the answers are separate paths: the first touches
// only the grid, the second appends an answers line, shows a summary, appends a total line and
// opens the closing window. Taking from the recorder also empties it, so each check sees only the
// boxes since the previous one.
const std::string kFirstLine = "SPELLEN: 12 goed en 3 fout.  Result is 80% goed.\r\n";
// What the boxes hold when the window opens, in box order. None of them counts as a right answer,
// so judging them untouched gives 0 goed en 9 fout.
const QStringList kPresets = {"K", "A", "T", "Z", "E", "E", "L", "W", "V"};
// Capitals are mixed on purpose: "kat" and "Aap" must both count as right. Both E boxes hold
// "Ezel", so the same animal given twice scores twice.
const QStringList kRight = {"kat", "Aap", "tijger", "Zeehond", "Ezel", "Ezel", "leeuw", "Wolf", "vogel"};

// The list is taken by value, so the shared constants stay as they are. The index is zero-based
// and must exist in the list: 8 is the ninth box.
QStringList with(QStringList answers, int box, const QString& text) {
    answers[box] = text;
    return answers;
}

class RiddleWindowTest : public GuiTest, public ::testing::WithParamInterface<Edition> {
protected:
    // As in a real run: the earlier exercises have written the results file and the child reached this window.
    void SetUp() override {
        GuiTest::SetUp();
        start(GetParam());
        // The button that judges the answers does not create this file; without it the evaluation
        // stops with an error.
        writeFile("UitkomstenKind.txt", kFirstLine);
        form = app->riddle();
        form->showAndActivate();
        QApplication::processEvents();
        grid = control<QPlainTextEdit>(form, "grid");
    }
    void TearDown() override {
        app->closing()->hide();
        app->riddle()->hide();
        // The first window is hidden too, because starting the program has already shown it.
        app->spelling1()->hide();
        GuiTest::TearDown();
    }

    // List indexes 0 to 8 go to the controls named answer1 to answer9, so the list needs nine
    // entries.
    void fillIn(const QStringList& answers) {
        for (int box = 0; box < 9; ++box)
            type(lineEdit(form, ("answer" + std::to_string(1 + box)).c_str()), answers[box]);
    }

    // Only in this edition does a right ninth answer bring an extra praise box before the summary.
    bool Silent() const { return GetParam() == Edition::Silent; }

    RiddleWindow* form = nullptr;
    QPlainTextEdit* grid = nullptr;
};

TEST_P(RiddleWindowTest, LoadingShowsTheEightRowsOrReportsWhyTheFileCannotBeRead) {
    struct Row {
        const char* name;
        std::optional<std::string> file; // nothing: a folder of that name, or no file at all
        bool folder;
        std::vector<Message> messages;
        QString shown;
    };
    // A marker text: a failed load must leave the grid as it was, not empty it.
    const QString before = QStringLiteral("wat er al stond");
    // The grid has eight rows whatever the file holds. Three lines are padded with five empty
    // rows, and of ten lines the last two are dropped, while an empty line in between keeps its
    // place.
    const Row rows[] = {
        {"no file", std::nullopt, false, {errorBox("File not found.")}, before},
        {"a folder", std::nullopt, true, {errorBox("File access denied.")}, before},
        {"three lines", "KATAAP\r\nEZELWOLF\r\nLEEUW\r\n", false, {}, "KATAAP\nEZELWOLF\nLEEUW\n\n\n\n\n"},
        {"ten lines, an empty one among them", "R1\nR2\n\nR4\nR5\nR6\nR7\nR8\nR9\nR10\n", false, {},
         "R1\nR2\n\nR4\nR5\nR6\nR7\nR8"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous row may have left a file or a folder under this name. The first call
        // removes a file, the second a folder, so the results are not checked.
        QFile::remove(pathOf(RiddleFileName));
        QDir(pathOf(RiddleFileName)).removeRecursively();
        if (row.file)
            writeFile(RiddleFileName, *row.file);
        if (row.folder) {
            ASSERT_TRUE(QDir().mkdir(pathOf(RiddleFileName)));
        }
        grid->setPlainText(before);

        // A second click fills the memo afresh rather than adding the grid again.
        for (int round = 0; round < 2; ++round) {
            click(form, "loadButton");
            EXPECT_EQ(recorder.take(), row.messages);
            EXPECT_EQ(grid->toPlainText(), row.shown);
            // After an error the grid still holds the one-line marker, so the row count and the
            // position of the last row mean nothing there.
            if (row.file) {
                EXPECT_EQ(grid->blockCount(), 8);
                // The rectangle is in viewport coordinates, so it can be compared with the
                // viewport's own rectangle without conversion.
                const QRect lastRow = grid->cursorRect(QTextCursor(grid->document()->lastBlock()));
                // The letters stand on the baseline: it must lie within the box.
                EXPECT_LE(lastRow.top() + grid->fontMetrics().ascent(), grid->viewport()->rect().bottom())
                    << "the last row is cut off";
            }
        }
    }
    EXPECT_FALSE(app->closing()->isVisible());
}

TEST_P(RiddleWindowTest, RowsOfMegabytesLoadAtOnceAndTheGridShowsTheirBeginnings) {
    // The first row is exactly this long, 10,485,760 bytes. The second has a quarter as many
    // characters of two bytes each, 5,242,880 bytes.
    const std::size_t length = 10u * 1024 * 1024;
    std::string accents;
    for (std::size_t i = 0; i < length / 4; ++i)
        accents += "\xc3\xa9"; // "é" in the desktop's UTF-8
    writeFile(RiddleFileName, "KATAAP" + std::string(length - 6, 'X') + "\r\n" + accents + "\r\nAAP\r\n");
    QElapsedTimer clock;
    clock.start();
    click(form, "loadButton");
    // The window is drawn with the long rows before the time is taken.
    form->repaint();
    QApplication::processEvents();
    // The time is only printed; no limit is asserted, so a slow machine does not fail the test.
    std::printf("[ loading rows of %zu and %zu bytes took %lld ms ]\n", length, accents.size(),
                static_cast<long long>(clock.elapsed()));
    EXPECT_TRUE(recorder.take().empty());
    const QTextBlock first = grid->document()->firstBlock();
    // "KATAAP" takes six places, so the shown row is ShownRowLength characters in total.
    EXPECT_EQ(first.text(), "KATAAP" + QString(RiddleWindow::ShownRowLength - 6, QLatin1Char('X')));
    // The limit counts characters, not bytes: the same number of two-byte letters is shown, and
    // none is cut in half.
    EXPECT_EQ(first.next().text(), QString(RiddleWindow::ShownRowLength, QChar(0xe9)));
    EXPECT_EQ(first.next().next().text(), QStringLiteral("AAP"));
    EXPECT_EQ(grid->blockCount(), 8);
}

TEST_P(RiddleWindowTest, KlaarJudgesTheNineBoxesWritesTwoLinesAndShowsTheClosingWindow) {
    struct Row {
        const char* name;
        QStringList answers;
        bool lastRight; // praised at once, in the edition that does so
        QString summary;
        std::string answersLine;
        std::string totalLine;
    };
    // The praise depends on the ninth box alone: one right answer out of nine earns it if it is
    // the last, and eight right ones do not. A trailing blank makes an answer wrong and is written
    // out as typed, hence the two blanks after "Vogel". Percentages carry 15 significant digits: 8
    // of 9 gives 88.8888888888889.
    const Row rows[] = {
        {"presets left", kPresets, false, "Jij hebt 0 goed en 9 fout!",
         "RAADSEL:   Uitkomsten K (Kat), A (Aap), T (Tijger), Z (Zeehond), E (Ezel of Eend), E (Ezel of Eend), "
         "L (Leeuw), W (Wolf), V (Vogel)",
         "           In totaal 0 goed en 9 fout.  RESULT is 0% goed."},
        {"all right", kRight, true, "Jij hebt 9 goed en 0 fout!",
         "RAADSEL:   Uitkomsten kat (Kat), Aap (Aap), tijger (Tijger), Zeehond (Zeehond), Ezel (Ezel of Eend), "
         "Ezel (Ezel of Eend), leeuw (Leeuw), Wolf (Wolf), vogel (Vogel)",
         "           In totaal 9 goed en 0 fout.  RESULT is 100% goed."},
        {"last with a trailing blank", with(kRight, 8, "Vogel "), false, "Jij hebt 8 goed en 1 fout!",
         "RAADSEL:   Uitkomsten kat (Kat), Aap (Aap), tijger (Tijger), Zeehond (Zeehond), Ezel (Ezel of Eend), "
         "Ezel (Ezel of Eend), leeuw (Leeuw), Wolf (Wolf), Vogel  (Vogel)",
         "           In totaal 8 goed en 1 fout.  RESULT is 88.8888888888889% goed."},
        {"only the last right", with(kPresets, 8, "vogel"), true, "Jij hebt 1 goed en 8 fout!",
         "RAADSEL:   Uitkomsten K (Kat), A (Aap), T (Tijger), Z (Zeehond), E (Ezel of Eend), E (Ezel of Eend), "
         "L (Leeuw), W (Wolf), vogel (Vogel)",
         "           In totaal 1 goed en 8 fout.  RESULT is 11.1111111111111% goed."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The button appends, so each row needs the file back at its starting contents.
        writeFile("UitkomstenKind.txt", kFirstLine);
        fillIn(row.answers);
        // The praise comes before anything is written; the summary between the two lines.
        std::vector<std::string> fileAtEachBox;
        // Reads the file while each box is up, which is how the order of boxes and writes becomes
        // visible. The callback refers to a vector local to this loop pass, so it is removed after
        // the click.
        recorder.onEachBox([&] { fileAtEachBox.push_back(readFile("UitkomstenKind.txt")); });
        click(form, "doneButton");
        recorder.onEachBox(nullptr);

        const bool praised = Silent() && row.lastRight;
        std::vector<Message> messages;
        std::vector<std::string> files;
        if (praised) {
            messages.push_back(infoBox("goed gedaan"));
            files.push_back(kFirstLine);
        }
        messages.push_back(infoBox(row.summary));
        // When the summary shows, the answers line is already in the file and the total line is
        // not.
        files.push_back(kFirstLine + row.answersLine + "\r\n");
        EXPECT_EQ(recorder.take(), messages);
        EXPECT_EQ(fileAtEachBox, files);

        EXPECT_EQ(readFile("UitkomstenKind.txt"), kFirstLine + row.answersLine + "\r\n" + row.totalLine + "\r\n");
        EXPECT_TRUE(app->closing()->isVisible());
        // Hidden again so that the next row proves its own click opened the window.
        app->closing()->hide();
    }
}

TEST_P(RiddleWindowTest, TwoClicksOfKlaarAppendTwoPairsAndLeaveOneClosingWindow) {
    click(form, "doneButton");
    click(form, "doneButton");
    // The boxes still hold the presets, and "V" is wrong, so neither edition adds praise.
    EXPECT_EQ(recorder.takeTexts(), QStringList(2, "Jij hebt 0 goed en 9 fout!"));
    const std::string pair = "RAADSEL:   Uitkomsten K (Kat), A (Aap), T (Tijger), Z (Zeehond), E (Ezel of Eend), "
                             "E (Ezel of Eend), L (Leeuw), W (Wolf), V (Vogel)\r\n"
                             "           In totaal 0 goed en 9 fout.  RESULT is 0% goed.\r\n";
    EXPECT_EQ(readFile("UitkomstenKind.txt"), kFirstLine + pair + pair);
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        shown += w->isVisible() ? 1 : 0;
    // A count of four would mean that the second click had made another closing window.
    EXPECT_EQ(shown, 3); // the first window, this one and the closing window
    EXPECT_TRUE(app->closing()->isVisible());
}

TEST_P(RiddleWindowTest, AMissingResultsFileStopsTheEvaluation) {
    ASSERT_TRUE(QFile::remove(pathOf("UitkomstenKind.txt")));
    // With the ninth box right, the test also shows that the praise comes before the file is
    // needed.
    fillIn(with(kPresets, 8, "vogel"));
    click(form, "doneButton");
    std::vector<Message> expected;
    if (Silent())
        expected.push_back(infoBox("goed gedaan"));
    expected.push_back(errorBox("File not found."));
    EXPECT_EQ(recorder.take(), expected);
    // The helper returns this marker for an absent file: the failed evaluation must not create
    // one.
    EXPECT_EQ(readFile("UitkomstenKind.txt"), "<missing>");
    EXPECT_FALSE(app->closing()->isVisible());
}

TEST_P(RiddleWindowTest, TheWindowOpensWithAnEmptyGridTheFirstLettersAndTheInstructions) {
    EXPECT_EQ(grid->toPlainText(), QString());
    const auto& key = riddleAnswerKey();
    for (int box = 0; box < 9; ++box)
        EXPECT_EQ(lineEdit(form, ("answer" + std::to_string(1 + box)).c_str())->text(),
                  fromBytes(key[static_cast<std::size_t>(box)].preset))
            << "box " << box + 1;
    const auto* instructions = control<QPlainTextEdit>(form, "instructions");
    ASSERT_NE(instructions, nullptr);
    // The comparison is exact, including the line breaks and the double blank in "ze  in".
    EXPECT_EQ(instructions->toPlainText(), QStringLiteral("Vind in het \nbovenstaande raadsel \n9 diernamen en vul ze  in "
                                                          "de \nnevenstaande vakjes in.\n(Let op en maak geen \nspelfoutjes!)"));
}

INSTANTIATE_TEST_SUITE_P(BothEditions, RiddleWindowTest, ::testing::Values(Edition::Music, Edition::Silent), editionName);

} // namespace
} // namespace leerkist::testing
