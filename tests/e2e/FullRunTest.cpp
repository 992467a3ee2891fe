// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A child goes through the whole chain of one edition, and the results file is compared byte for byte.
#include "e2e/ChainRunTest.h"
#include "app/Spelling1Window.h"
#include "app/ArithmeticWindow.h"
#include "app/Spelling2Window.h"
#include "app/RiddleWindow.h"
#include "app/ClosingWindow.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QLineEdit>

namespace leerkist::testing {
namespace {

class FullRunTest : public ChainRunTest, public ::testing::WithParamInterface<Edition> {
protected:
    // The results file is byte for byte the worked file of this edition.
    void expectTheWorkedResultsFile() {
        EXPECT_EQ(readFile("UitkomstenKind.txt"), workedResultsFile(GetParam()));
    }
};

TEST_P(FullRunTest, AChildGoesThroughEveryWindowAndTheResultsFileHoldsTheNineLines) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(LEERKIST_DATA_DIR "/Raadsel.txt"), pathOf("Raadsel.txt")));
    // A file from an earlier run stays untouched until the first evaluation replaces it.
    writeFile("UitkomstenKind.txt", "een vorige keer\r\n");
    start(GetParam());

    ASSERT_NO_FATAL_FAILURE(answerSpelling1());
    EXPECT_EQ(readFile("UitkomstenKind.txt"), "SPELLEN: 15 goed en 5 fout.  Result is 75% goed.\r\n");
    // ... and the earlier file is kept, unchanged, among the earlier results.
    const QStringList kept = QDir(pathOf("Uitkomsten")).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readFile("Uitkomsten/" + kept[0]), "een vorige keer\r\n");

    ASSERT_NO_FATAL_FAILURE(answerTheRest());
    expectTheWorkedResultsFile();

    hideAll();
}

// The same run with the keyboard alone: typing, Tab and Shift+Tab to move, Enter on a focused button.
TEST_P(FullRunTest, AChildWithOnlyAKeyboardGetsTheSameResultsFile) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(LEERKIST_DATA_DIR "/Raadsel.txt"), pathOf("Raadsel.txt")));
    start(GetParam());
    // The control with the focus; after a message box closes, the window gets it back a moment later.
    const auto focused = [] {
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::focusWidget() != nullptr; }, 2000));
        return QApplication::focusWidget();
    };
    const auto keys = [&](Qt::Key key, int times = 1, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(focused(), key, modifiers);
    };
    const auto typeHere = [&](const QString& text) { QTest::keyClicks(focused(), text); };
    // Types each answer into the focused box and Tabs on; the last Tab lands on the button.
    const auto answerAll = [&](const QStringList& answers) {
        for (const QString& answer : answers) {
            typeHere(answer);
            keys(Qt::Key_Tab);
        }
    };

    // The first word is focused: Tab to the copy box, copy, Tab to the button, Enter; back with Shift+Tab.
    keys(Qt::Key_Tab);
    for (int word = 1; word <= 15; ++word) {
        const QString shown = lineEdit(app->spelling1(), "word")->text();
        if (word % 3 == 0) {
            typeHere(QStringLiteral("oeps"));
            keys(Qt::Key_Tab);
            keys(Qt::Key_Return);
            keys(Qt::Key_Tab, 1, Qt::ShiftModifier);
        }
        typeHere(shown);
        keys(Qt::Key_Tab);
        keys(Qt::Key_Return);
        if (word < 15)
            keys(Qt::Key_Tab, 1, Qt::ShiftModifier);
    }
    ASSERT_TRUE(app->arithmetic1()->isVisible());
    recorder.take();

    answerAll({"5", "3", "9", "1", "35", "10", "28", "9"});
    keys(Qt::Key_Return);
    ASSERT_TRUE(app->spelling2()->isVisible());
    answerAll({"huiskat", "allebei", "kattenfamilie", "horen", "symbool", "gevangenschap", "kunnen", "leeuw", "slapen"});
    keys(Qt::Key_Return);
    ASSERT_TRUE(app->arithmetic2()->isVisible());
    // The sums come first in the tab order and are left as they are.
    keys(Qt::Key_Tab, 8);
    answerAll({"48", "41", "330", "740", "96", "12", "198", "224"});
    keys(Qt::Key_Return);
    ASSERT_TRUE(app->riddle()->isVisible());
    // From the grid past the nine boxes to the load button, then past the instructions to "Klaar!".
    keys(Qt::Key_Tab, 10);
    keys(Qt::Key_Return);
    keys(Qt::Key_Tab, 2);
    keys(Qt::Key_Return);
    ASSERT_TRUE(app->closing()->isVisible());
    recorder.take();

    expectTheWorkedResultsFile();
    hideAll();
}

INSTANTIATE_TEST_SUITE_P(BothEditions, FullRunTest, ::testing::Values(Edition::Music, Edition::Silent), editionName);

} // namespace
} // namespace leerkist::testing
