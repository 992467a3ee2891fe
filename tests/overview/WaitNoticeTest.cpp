// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The notice that work waits long: said once, while the work still goes on, from a thread of its own; never
// for work that ends in time, and it lets such work end at once, however long its delay.
#include "overview/app/WaitNotice.h"

#include "exercises/CaseName.h"
#include "support/Deadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace leerkist::overview {
namespace {

using namespace std::chrono_literals;

struct WaitNoticeCase {
    std::string name;
    std::chrono::milliseconds delay;
    bool workOutlastsDelay; // the work goes on until the notice has been said
};

using leerkist::PrintTo;

class WaitNoticeTest : public ::testing::TestWithParam<WaitNoticeCase> {};

TEST_P(WaitNoticeTest, SaysOnceWhileTheWorkStillGoesOn) {
    const WaitNoticeCase& row = GetParam();
    std::mutex mutex;
    std::condition_variable saidOnce;
    std::vector<QString> said;
    std::vector<std::thread::id> sayingThreads;
    {
        // Leaving the scope must not wait for the delay: a notice that did would hang here, not pass.
        const testsupport::Deadline deadline(60s, "the work's end with its notice");
        const WaitNotice notice(
            QStringLiteral("de map /mnt/klas/4b reageert niet"),
            [&](const QString& text) {
                const std::lock_guard<std::mutex> lock(mutex);
                said.push_back(text);
                sayingThreads.push_back(std::this_thread::get_id());
                saidOnce.notify_one();
            },
            row.delay);
        if (row.workOutlastsDelay) {
            // The work waits (with a generous limit) for the notice, which must come while it goes on.
            std::unique_lock<std::mutex> lock(mutex);
            saidOnce.wait_for(lock, 30s, [&] { return !said.empty(); });
        }
    }
    if (row.workOutlastsDelay) {
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said.front().toStdString(), "de map /mnt/klas/4b reageert niet");
        EXPECT_NE(sayingThreads.front(), std::this_thread::get_id()) << "the work's thread is never held";
    } else {
        EXPECT_EQ(said.size(), 0u);
    }
}

// Work on a share that is slow but answers: each answer starts the wait again, so work that lasts many
// times the delay is never said to wait, as long as no pause between answers is as long as the delay.
TEST(WaitNoticeAnswers, WorkThatKeepsHearingFromTheFolderIsNotSaidToWait) {
    int said = 0;
    {
        WaitNotice notice(QStringLiteral("de map /mnt/klas/4b reageert niet"), [&said](const QString&) { ++said; },
                          1500ms);
        for (int answer = 0; answer < 100; ++answer) {
            std::this_thread::sleep_for(30ms);
            notice.answered();
        }
    }
    EXPECT_EQ(said, 0);
}

INSTANTIATE_TEST_SUITE_P(Work, WaitNoticeTest,
                         ::testing::Values(WaitNoticeCase{"LongerThanItsDelay", 20ms, true},
                                           WaitNoticeCase{"EndingInTime", std::chrono::hours(1), false}),
                         CaseName());

} // namespace
} // namespace leerkist::overview
