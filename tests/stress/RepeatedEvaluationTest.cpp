// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/GuiTest.h"
#include "app/Spelling1Window.h"
#include "app/ArithmeticWindow.h"
#include "app/Spelling2Window.h"

#include <QLineEdit>
#include <QStringList>
#include <fstream>
#include <unistd.h>

namespace leerkist::testing {
namespace {

// Resident memory of this process in KiB.
long residentKiB() {
    // The second number is the resident size, counted in pages; the first is read only to get past
    // it.
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    // With pages of 4096 bytes the factor is 4, so 256 resident pages give 1024 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class RepeatedEvaluationTest : public GuiTest {};

TEST_F(RepeatedEvaluationTest, AThousandEvaluationsWriteEveryLineOnceAndMemoryStaysSteady) {
    constexpr int kWarmUp = 50;
    constexpr int kClicks = 1000;

    start(Edition::Music);
    // A line that is there before the first click, so the final comparison also shows that
    // evaluations add to the file and leave earlier results alone.
    writeFile("UitkomstenKind.txt", "SPELLEN: 1 goed en 0 fout.  Result is 100% goed.\r\n");
    ArithmeticWindow* form = app->arithmetic1();
    form->showAndActivate();
    // The 3 and the 28 are wrong, as 2 and 27 are expected: 6 right out of 8, which is 75%.
    const QStringList answers = {"5", "3", "9", "1", "35", "10", "28", "9"};
    for (int i = 0; i < answers.size(); ++i)
        lineEdit(form, QByteArray("answer" + QByteArray::number(1 + i)).constData())->setText(answers[i]);

    // Taken after 50 clicks, so what the first evaluations allocate once is not counted as growth.
    // kWarmUp must stay below kClicks, or this remains 0 and the whole process counts.
    long before = 0;
    for (int round = 0; round < kClicks; ++round) {
        if (round == kWarmUp)
            before = residentKiB();
        click(form, "doneButton");
        const auto messages = recorder.take();
        ASSERT_EQ(messages, std::vector<Message>{infoBox("Jij hebt 6 goed en 2 fout!")}) << "click " << round;
    }
    const long growth = residentKiB() - before;
    std::printf("resident memory grew by %ld KiB over %d evaluations\n", growth, kClicks - kWarmUp);
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer keeps freed memory in quarantine, so resident memory says nothing about leaks here.
    std::printf("memory bound not checked under AddressSanitizer\n");
#else
    // Spread over the 950 measured clicks this is about 8.6 KiB each; a smaller steady leak stays
    // under the bound.
    constexpr long kGrowthBoundKiB = 8 * 1024;
    EXPECT_LT(growth, kGrowthBoundKiB);
#endif

    std::string expected = "SPELLEN: 1 goed en 0 fout.  Result is 100% goed.\r\n";
    for (int click = 0; click < kClicks; ++click) {
        expected += "REKENEN 1: Uitkomsten 5, (5), 3, (2), 9, (9), 1, (1), 35, (35), 10, (10), 28, (27), 9, (9), \r\n";
        expected += "           In totaal 6 goed en 2 fout.  RESULT is 75% goed.\r\n";
    }
    // Compared inside EXPECT_TRUE, so a failure prints the short message and not two texts of some
    // 2001 lines.
    EXPECT_TRUE(readFile("UitkomstenKind.txt") == expected) << "the results file differs from 1 + 2 x 1000 lines";

    app->spelling2()->hide();
    form->hide();
    app->spelling1()->hide();
}

} // namespace
} // namespace leerkist::testing
