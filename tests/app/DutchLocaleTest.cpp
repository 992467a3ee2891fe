// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Percentage.h"
#include "harness/GuiTest.h"
#include "app/Spelling1Window.h"
#include "app/ArithmeticWindow.h"

#include <QLineEdit>

namespace leerkist::testing {
namespace {

// Runs under a Dutch desktop locale (set by the test's environment).
class DutchLocaleTest : public GuiTest {};

TEST_F(DutchLocaleTest, PercentagesInTheResultsFileUseTheDecimalComma) {
    ASSERT_EQ(decimalSeparator(), ',');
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
    EXPECT_EQ(readFile("UitkomstenKind.txt"), "SPELLEN: 1 goed en 7 fout.  Result is 12,5% goed.\r\n");
    app->arithmetic1()->hide();
    app->spelling1()->hide();
}

} // namespace
} // namespace leerkist::testing
