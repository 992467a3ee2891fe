/*
 * Plays one right and seven wrong attempts in the first window, gives up, and checks that the
 * percentage in the results file is written with a decimal comma.
 */
#include "core/Percentage.h"
#include "harness/GuiTest.h"
#include "windows/U_Leerkist.h"
#include "windows/Unit2.h"

#include <QLineEdit>

namespace leerkist::testing {
namespace {

// Runs under a Dutch desktop locale (set by the test's environment).
class DutchLocaleTest : public GuiTest {};

TEST_F(DutchLocaleTest, PercentagesInTheResultsFileUseTheDecimalComma) {
    ASSERT_EQ(DecimalSeparator(), ',');
    Start(Edition::Music);
    TForm1* form = app->Form1.get();
    Type(Edit(form, "Edit2"), QStringLiteral("stoel"));
    Click(form, "Button1");
    // One right out of eight is 12.5%, a share with a fraction; a whole percentage would show no
    // separator at all.
    for (int i = 0; i < 7; ++i) {
        Type(Edit(form, "Edit2"), QStringLiteral("fout"));
        Click(form, "Button1");
    }
    Click(form, "Button2");
    recorder.Take();
    EXPECT_EQ(ReadFile("UitkomstenKind.txt"), "SPELLEN: 1 goed en 7 fout.  Result is 12,5% goed.\r\n");
    app->Form2->hide();
    app->Form1->hide();
}

} // namespace
} // namespace leerkist::testing
