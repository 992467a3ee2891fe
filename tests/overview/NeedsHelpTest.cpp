// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Who needs help, from a child's summary over a period: a low score in the newest whole run, or a falling
// trend, each said in words; and, over all its runs, a child who has not started or who stopped practising.
#include "overview/analysis/NeedsHelp.h"

#include "HandMadeRuns.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <optional>
#include <string>
#include <vector>

namespace leerkist::overview {

using results::ExerciseCount;
using results::RunEntry;
using results::RunTime;
namespace {

// Runs a table of made-up child summaries through needsHelpReasons and compares the Dutch
// sentences it returns. Each row pairs a summary, built by the two helpers below, with the
// expected sentences. The single parameterised test joins the returned list into one string, so a
// missing, extra or reordered reason fails its row. Rows share no state and can run in any order.
struct NeedsHelpCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold no
    // spaces or punctuation.
    std::string name;
    ChildSummary summary;
    QString reasons; // joined by "|"
};

// Position alone ties a score to its exercise: 25 in fourth place is expected back as "REKENEN 2".
// An exercise without a score is std::nullopt, not 0, since 0 counts as a low score.
std::array<std::optional<double>, ExerciseCount> scores(std::optional<double> spelling1, std::optional<double> sums1,
                                                        std::optional<double> spelling2, std::optional<double> sums2,
                                                        std::optional<double> riddle) {
    return {spelling1, sums1, spelling2, sums2, riddle};
}

ChildSummary summary(int runs, RunState state, const std::array<std::optional<double>, ExerciseCount>& latest,
                     Trend trend = Trend::Unknown) {
    ChildSummary made;
    made.started = true;
    made.runs = runs;
    made.lastState = state;
    made.latest = latest;
    made.trend = trend;
    return made;
}

class NeedsHelpTest : public ::testing::TestWithParam<NeedsHelpCase> {};

TEST_P(NeedsHelpTest, GivesEachReasonInWords) {
    // An empty list joins to an empty string, which equals the {} of rows that expect no reason.
    EXPECT_EQ(needsHelpReasons(GetParam().summary).join(QLatin1Char('|')).toStdString(),
              GetParam().reasons.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Children, NeedsHelpTest,
    ::testing::
        Values(NeedsHelpCase{"NeverPractised", ChildSummary{}, QStringLiteral("nog niet geoefend")},
               NeedsHelpCase{
                   "AllWell", summary(3, RunState::Whole, scores(90, 80, 70, 60, 50), Trend::Better), {}},
               NeedsHelpCase{"OneLowScore", summary(1, RunState::Whole, scores(90, 80, 70, 25, 50)),
                             QStringLiteral("REKENEN 2 onder 40 % (25 %)")},
               NeedsHelpCase{"TwoLowScoresInTheirOrder",
                             summary(2, RunState::Whole, scores(12.5, 80, 0, 60, 50)),
                             QStringLiteral("SPELLEN 1 onder 40 % (12,5 %)|SPELLEN 2 onder 40 % (0 %)")},
               // As shown: 39,96 reads "40 %", 39,94 reads "39,9 %".
               NeedsHelpCase{
                   "FortyAsShownIsNotUnder", summary(1, RunState::Whole, scores(39.96, 40, 80, 80, 80)), {}},
               NeedsHelpCase{"JustUnderForty", summary(1, RunState::Whole, scores(39.94, 40, 80, 80, 80)),
                             QStringLiteral("SPELLEN 1 onder 40 % (39,9 %)")},
               NeedsHelpCase{"Falling", summary(3, RunState::Whole, scores(70, 70, 70, 70, 70), Trend::Worse),
                             QStringLiteral("gaat achteruit")},
               // Stopped is said first: the scores beside it are of that last run, long ago.
               NeedsHelpCase{
                   "StoppedAndLow",
                   [] {
                       ChildSummary stopped = summary(1, RunState::Whole, scores(70, 70, 70, 70, 20));
                       stopped.lastPractised = QDate(2026, 11, 3);
                       stopped.today = QDate(2026, 12, 1);
                       return stopped;
                   }(),
                   QStringLiteral(
                       "gestopt met oefenen (niets sinds 3 november 2026)|RAADSEL onder 40 % (20 %)")},
               NeedsHelpCase{"LowAndFalling",
                             summary(3, RunState::Whole, scores(70, 70, 70, 70, 20), Trend::Worse),
                             QStringLiteral("RAADSEL onder 40 % (20 %)|gaat achteruit")},
               // The newest run is not whole: its few scores say too little, the trend of whole runs still
               // counts.
               NeedsHelpCase{"StoppedRunIsNotJudged",
                             summary(2, RunState::Stopped,
                                     scores(10, std::nullopt, std::nullopt, std::nullopt, std::nullopt)),
                             {}},
               NeedsHelpCase{"GoingOnButFalling",
                             summary(4, RunState::GoingOn,
                                     scores(10, std::nullopt, std::nullopt, std::nullopt, std::nullopt),
                                     Trend::Worse),
                             QStringLiteral("gaat achteruit")}),
    [](const ::testing::TestParamInfo<NeedsHelpCase>& row) { return row.param.name; });

// A child's runs, whatever the period, judged at a moment: the days without a run count from the day of the
// newest run to the moment's day, over the ends of months and years.
struct PracticeCase {
    std::string name;
    std::vector<RunEntry> runs;
    QDateTime now;
    QString reasons; // joined by "|"
};

RunTime day(int year, int month, int dayOfMonth) {
    return RunTime{year, month, dayOfMonth, 10, 30, 0, 0};
}

RunEntry whole(const std::string& fileName, const std::optional<RunTime>& when) {
    return handMadeRun("/klas/anna", fileName, when, {80, 80, 80, 80, 80});
}

RunEntry noRun(const std::string& fileName, const RunTime& when) {
    RunEntry entry = whole(fileName, when);
    entry.badReason = "geen uitkomstenbestand";
    return entry;
}

QDateTime at(int year, int month, int dayOfMonth, int hour = 8) {
    return QDateTime(QDate(year, month, dayOfMonth), QTime(hour, 0));
}

class PracticeTest : public ::testing::TestWithParam<PracticeCase> {};

TEST_P(PracticeTest, SaysWhoHasNotStartedOrStopped) {
    const PracticeCase& row = GetParam();
    // The period's runs do not matter here: those of a week without any.
    const ChildSummary summary = summarizeChild({}, row.runs, row.now);
    EXPECT_EQ(needsHelpReasons(summary).join(QLatin1Char('|')).toStdString(), row.reasons.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PracticeTest,
    ::testing::Values(
        PracticeCase{"NoRunAtAll", {}, at(2026, 12, 1), QStringLiteral("nog niet geoefend")},
        PracticeCase{"OnlyAFileThatIsNoRun",
                     {noRun("kapot.txt", day(2026, 11, 30))},
                     at(2026, 12, 1),
                     QStringLiteral("nog niet geoefend")},
        // A report up to an earlier day: a run after it had not happened yet.
        PracticeCase{"OnlyARunAfterTheDayJudged",
                     {whole("later.txt", day(2026, 12, 2))},
                     at(2026, 12, 1, 23),
                     QStringLiteral("nog niet geoefend")},
        PracticeCase{"OnlyARunWithoutATime", {whole("zonder-tijd.txt", std::nullopt)}, at(2026, 12, 1), {}},
        PracticeCase{
            "TheDayBeforeAtMidnight", {whole("gisteren.txt", day(2026, 11, 30))}, at(2026, 12, 1, 0), {}},
        // Over the end of November: 4, 3 and 2 November are 27, 28 and 29 days before 1 December.
        PracticeCase{"TwentySevenDaysOverAMonthEnd", {whole("a.txt", day(2026, 11, 4))}, at(2026, 12, 1), {}},
        PracticeCase{"TwentyEightDaysOverAMonthEnd",
                     {whole("a.txt", day(2026, 11, 3))},
                     at(2026, 12, 1),
                     QStringLiteral("gestopt met oefenen (niets sinds 3 november 2026)")},
        PracticeCase{"TwentyNineDaysOverAMonthEnd",
                     {whole("a.txt", day(2026, 11, 2))},
                     at(2026, 12, 1),
                     QStringLiteral("gestopt met oefenen (niets sinds 2 november 2026)")},
        // Over the end of the year: 14, 13 and 12 December are 27, 28 and 29 days before 10 January.
        PracticeCase{
            "TwentySevenDaysOverAYearEnd", {whole("a.txt", day(2026, 12, 14))}, at(2027, 1, 10, 23), {}},
        PracticeCase{"TwentyEightDaysOverAYearEnd",
                     {whole("a.txt", day(2026, 12, 13))},
                     at(2027, 1, 10, 0),
                     QStringLiteral("gestopt met oefenen (niets sinds 13 december 2026)")},
        PracticeCase{"TwentyNineDaysOverAYearEnd",
                     {whole("a.txt", day(2026, 12, 12))},
                     at(2027, 1, 10),
                     QStringLiteral("gestopt met oefenen (niets sinds 12 december 2026)")},
        // The newest run counts, wherever it is in the list; a file that is no run is no practice.
        PracticeCase{"TheNewestRunCounts",
                     {whole("oud.txt", day(2026, 10, 1)), whole("nieuw.txt", day(2026, 11, 20)),
                      noRun("kapot.txt", day(2026, 11, 30))},
                     at(2026, 12, 1),
                     {}},
        PracticeCase{"AFileThatIsNoRunIsNoPractice",
                     {whole("oud.txt", day(2026, 10, 1)), noRun("kapot.txt", day(2026, 11, 30))},
                     at(2026, 12, 1),
                     QStringLiteral("gestopt met oefenen (niets sinds 1 oktober 2026)")},
        // A run after the day judged at is left out; the one before it is 28 days back.
        PracticeCase{"ARunAfterTheDayJudgedIsLeftOut",
                     {whole("a.txt", day(2026, 11, 3)), whole("later.txt", day(2026, 12, 2))},
                     at(2026, 12, 1, 23),
                     QStringLiteral("gestopt met oefenen (niets sinds 3 november 2026)")}),
    [](const ::testing::TestParamInfo<PracticeCase>& row) { return row.param.name; });

} // namespace
} // namespace leerkist::overview
