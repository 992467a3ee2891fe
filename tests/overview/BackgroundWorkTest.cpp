// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Work off the GUI thread that cannot be done: no thread can be had for it, or it runs out of memory.
// Whoever waits hears why, and that nothing is left running; nothing waits for ever.
#include "overview/loading/BackgroundWork.h"

#include "exercises/CaseName.h"
#include "support/NoThreadsToBeHad.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

namespace leerkist::overview {
namespace {

using testsupport::NoThreadsToBeHad;

struct NotDoneCase {
    std::string name;
    // Queues the pieces on `work`, each told to `notDone` when it is not done.
    std::function<void(BackgroundWork& work, const BackgroundWork::NotStarted& notDone)> queue;
    int pieces = 0;           // how many are queued
    std::string whyStartsWith; // what each one's reason starts with
};

using leerkist::PrintTo;

class BackgroundWorkTest : public ::testing::TestWithParam<NotDoneCase> {};

// Two pieces that run at once and a third that waits for one of them: every one of them is not done, each
// says why in Dutch, and once none is left idle() comes, as after work that ended.
TEST_P(BackgroundWorkTest, WorkThatCannotBeDoneIsSaidAndNothingWaitsForIt) {
    const NotDoneCase& c = GetParam();
    BackgroundWork work(2);
    QSignalSpy idle(&work, &BackgroundWork::idle);
    std::vector<std::string> reasons;
    c.queue(work, [&reasons](const std::string& why) { reasons.push_back(why); });
    if (IsSkipped())
        return;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !idle.isEmpty(); }, 5000)) << "idle() never came";
    EXPECT_FALSE(work.busy());
    ASSERT_EQ(reasons.size(), static_cast<std::size_t>(c.pieces));
    for (const std::string& why : reasons)
        EXPECT_EQ(why.rfind(c.whyStartsWith, 0), 0u) << why;
    EXPECT_FALSE(QTest::qWaitFor([&] { return idle.size() > 1; }, 200)) << "idle() came more than once";
}

const BackgroundWork::Work NeverRuns = []() -> std::function<void()> {
    ADD_FAILURE() << "ran without a thread";
    return {};
};

INSTANTIATE_TEST_SUITE_P(
    NotDone, BackgroundWorkTest,
    ::testing::Values(
        NotDoneCase{"NoThreadToBeHad",
                    [](BackgroundWork& work, const BackgroundWork::NotStarted& notDone) {
                        const NoThreadsToBeHad noThreads;
                        if (!noThreads.working())
                            GTEST_SKIP() << "a thread with a stack larger than any address space starts here";
                        for (int piece = 0; piece < 3; ++piece)
                            work.run(NeverRuns, notDone);
                    },
                    3, "het systeem gaf geen nieuwe thread"},
        NotDoneCase{"NoMemoryForTheWork",
                    [](BackgroundWork& work, const BackgroundWork::NotStarted& notDone) {
                        for (int piece = 0; piece < 3; ++piece)
                            work.run([]() -> std::function<void()> { throw std::bad_alloc(); }, notDone);
                    },
                    3, "te weinig geheugen"}),
    CaseName());

} // namespace
} // namespace leerkist::overview
