#include "harness/GuiTest.h"
#include "windows/U_Leerkist.h"
#include "windows/Unit2.h"
#include "windows/Unit3.h"

#include <QLineEdit>
#include <QStringList>
#include <fstream>
#include <unistd.h>

namespace leerkist::testing {
namespace {

// Resident memory of this process in KiB.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class RepeatedEvaluationTest : public GuiTest {};

TEST_F(RepeatedEvaluationTest, AThousandEvaluationsWriteEveryLineOnceAndMemoryStaysSteady) {
    constexpr int kWarmUp = 50;
    constexpr int kClicks = 1000;

    Start(Edition::Music);
    WriteFile("UitkomstenKind.txt", "SPELLEN: 1 goed en 0 fout.  Result is 100% goed.\r\n");
    TForm2* form = app->Form2.get();
    form->Show();
    const QStringList answers = {"5", "3", "9", "1", "35", "10", "28", "9"};
    for (int i = 0; i < answers.size(); ++i)
        Edit(form, QByteArray("Edit" + QByteArray::number(9 + i)).constData())->setText(answers[i]);

    long before = 0;
    for (int click = 0; click < kClicks; ++click) {
        if (click == kWarmUp)
            before = ResidentKiB();
        Click(form, "Button1");
        const auto messages = recorder.Take();
        ASSERT_EQ(messages, std::vector<Message>{Info("Jij hebt 6 goed en 2 fout!")}) << "click " << click;
    }
    const long growth = ResidentKiB() - before;
    std::printf("resident memory grew by %ld KiB over %d evaluations\n", growth, kClicks - kWarmUp);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed memory in quarantine, so resident memory says nothing about leaks here.
    std::printf("memory bound not checked under AddressSanitizer\n");
#else
    constexpr long kGrowthBoundKiB = 8 * 1024;
    EXPECT_LT(growth, kGrowthBoundKiB);
#endif

    std::string expected = "SPELLEN: 1 goed en 0 fout.  Result is 100% goed.\r\n";
    for (int click = 0; click < kClicks; ++click) {
        expected += "REKENEN 1: Uitkomsten 5, (5), 3, (2), 9, (9), 1, (1), 35, (35), 10, (10), 28, (27), 9, (9), \r\n";
        expected += "           In totaal 6 goed en 2 fout.  RESULT is 75% goed.\r\n";
    }
    EXPECT_TRUE(ReadFile("UitkomstenKind.txt") == expected) << "the results file differs from 1 + 2 x 1000 lines";

    app->Form3->hide();
    form->hide();
    app->Form1->hide();
}

} // namespace
} // namespace leerkist::testing
