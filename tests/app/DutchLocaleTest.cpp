// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop/DecimalSeparator.h"
#include "harness/GuiTest.h"
#include "app/Spelling1Window.h"
#include "app/ArithmeticWindow.h"
#include "app/Spelling2Window.h"

#include <QLineEdit>

namespace leerkist::testing {
namespace {

// Runs under a Dutch desktop locale (set by the test's environment).
class DutchLocaleTest : public GuiTest {};

TEST_F(DutchLocaleTest, PercentagesInTheResultsFileUseTheDecimalComma) {
    ASSERT_EQ(systemDecimalSeparator(), ',');
    start(Edition::Music);
    Spelling1Window* form = app->spelling1();
    type(lineEdit(form, "copy"), QStringLiteral("stoel"));
    click(form, "checkButton");
    for (int i = 0; i < 7; ++i) {
        type(lineEdit(form, "copy"), QStringLiteral("fout"));
        click(form, "checkButton");
    }
    click(form, "giveUpButton");
    recorder.take();
    const std::string firstLine = "SPELLEN: 1 goed en 7 fout.  Result is 12,5% goed.\r\n";
    EXPECT_EQ(readFile("UitkomstenKind.txt"), firstLine);

    // The total line of the next exercise, written after its summary is closed.
    ArithmeticWindow* sums = app->arithmetic1();
    ASSERT_TRUE(sums->isVisible());
    type(lineEdit(sums, "answer8"), QStringLiteral("9"));
    click(sums, "doneButton");
    EXPECT_EQ(recorder.takeTexts(), QStringList{QStringLiteral("Jij hebt 1 goed en 7 fout!")});
    EXPECT_EQ(readFile("UitkomstenKind.txt"),
              firstLine + "REKENEN 1: Uitkomsten , (5), , (2), , (9), , (1), , (35), , (10), , (27), 9, (9), \r\n" +
                  "           In totaal 1 goed en 7 fout.  RESULT is 12,5% goed.\r\n");
    app->spelling2()->hide();
    sums->hide();
    form->hide();
}

} // namespace
} // namespace leerkist::testing
