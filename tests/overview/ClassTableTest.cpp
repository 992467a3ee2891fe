// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The class table over hand-made runs: what a child's row says over a period (runs, the last run and its
// state, that run's scores, the average, the trend of whole runs), the cells, colours and sorting of the
// table, the names' one order, a child read again, and what the class gets wrong most. Every model is checked by Qt's model tester throughout.
#include "overview/analysis/ChildNames.h"
#include "overview/models/ClassTableModel.h"
#include "overview/analysis/DisplayText.h"
#include "overview/models/ScoreColours.h"

#include "exercises/CaseName.h"

#include "HandMadeRuns.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

// GoogleTest prints texts in its messages as text.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
void PrintTo(const QStringList& texts, std::ostream* os) { *os << '[' << texts.join(QLatin1Char('|')).toStdString() << ']'; }

namespace leerkist::overview {

using results::AnsweredQuestion;
using results::ClassChild;
using results::Exercise;
using results::ExerciseAttempt;
using results::RunEntry;
using results::RunTime;
namespace {

using leerkist::PrintTo;

RunTime at(int month, int day, int hour = 9) { return RunTime{2026, month, day, hour, 0, 0, 0}; }
QDateTime moment(int month, int day, int hour, int minute = 0, int second = 0) {
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second));
}

// A run of the child "kind" as the reader gives it.
RunEntry run(std::string fileName, const std::optional<RunTime>& when, const Scores& scores) {
    return handMadeRun("/klas/kind", std::move(fileName), when, scores);
}

RunEntry currentRun(const RunTime& when, const Scores& scores) { return handMadeCurrentRun("/klas/kind", when, scores); }

RunEntry notARun(std::string fileName, const std::optional<RunTime>& when) {
    RunEntry entry = run(std::move(fileName), when, {80, 80, 80, 80, 80});
    entry.badReason = "Geen uitkomstenbestand";
    return entry;
}

// A score as the table shows it, or nothing.
QString shown(const std::optional<double>& score) { return score ? percentNumber(*score) : QString(); }

struct SummaryCase {
    std::string name;
    std::vector<RunEntry> runs; // newest first, as the reader gives them
    RunPeriod period = RunPeriod::Everything;
    QDate today;
    QStringList inPeriod; // the runs' file names, newest first
    int runCount = 0;
    QString lastRun;
    QStringList latest; // each exercise's shown score in the newest run
    QString average;
    Trend trend = Trend::Unknown;
    RunState lastState = RunState::Whole;
    QDateTime now = moment(12, 31, 12);
};

class ChildSummaryTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(ChildSummaryTest, SaysWhatTheChildDidInThePeriod) {
    const SummaryCase& row = GetParam();
    const std::vector<const RunEntry*> inPeriod = runsInPeriod(row.runs, periodRange(row.period, row.today));
    QStringList names;
    for (const RunEntry* entry : inPeriod)
        names << QString::fromStdString(entry->fileName);
    EXPECT_EQ(names, row.inPeriod);

    const ChildSummary summary = summarizeChild(inPeriod, row.runs, row.now);
    EXPECT_EQ(summary.runs, row.runCount);
    EXPECT_EQ(summary.lastRun ? QString::fromStdString(summary.lastRun->text()) : QString(), row.lastRun);
    QStringList latest;
    for (const auto& score : summary.latest)
        latest << shown(score);
    EXPECT_EQ(latest, row.latest);
    EXPECT_EQ(shown(summary.average), row.average);
    EXPECT_EQ(summary.trend, row.trend) << trendName(summary.trend).toStdString();
    EXPECT_EQ(runStateName(summary.lastState), runStateName(row.lastState));
}

constexpr Scores AllAt(double score) { return {score, score, score, score, score}; }

// Runs on Tuesday 22 December, Friday 18 December, 1 December and 31 July (the last day of the school
// year before), one without a time, and a file that is no run.
const std::vector<RunEntry> RunsOverAYear = {
    run("dinsdag", at(12, 22), {90, 90, NotDone, NotDone, NotDone}),
    run("vrijdag", at(12, 18), {50, 50, NotDone, NotDone, NotDone}),
    notARun("kapot", at(12, 10)),
    run("eerste", at(12, 1), {70, 70, 70, 70, 70}),
    run("zomer", at(7, 31), {10, NotDone, NotDone, NotDone, NotDone}),
    run("zonder tijd", std::nullopt, {30, NotDone, NotDone, NotDone, NotDone}),
};

INSTANTIATE_TEST_SUITE_P(
    Runs, ChildSummaryTest,
    ::testing::Values(
        SummaryCase{"NoRuns", {}, RunPeriod::Everything, QDate(2026, 12, 16), {}, 0, {}, {"", "", "", "", ""}, {}},
        SummaryCase{"OneRunHasNoTrend",
                    {run("een", at(12, 14), {80, 60, NotDone, NotDone, NotDone})},
                    RunPeriod::Everything, QDate(2026, 12, 16), {"een"}, 1, "2026-12-14 09:00:00",
                    {"80", "60", "", "", ""}, "70", Trend::Unknown, RunState::Stopped},
        // The newest run did only the first exercise: the row shows that run, never an older one's scores.
        SummaryCase{"TheScoresAreThoseOfTheNewestRun",
                    {run("nieuw", at(12, 16), {50, NotDone, NotDone, NotDone, NotDone}),
                     run("midden", at(12, 15), {100, 75, 90, NotDone, NotDone}),
                     run("oud", at(12, 14), {40, 40, 40, 40, 40})},
                    RunPeriod::Everything, QDate(2026, 12, 16), {"nieuw", "midden", "oud"}, 3, "2026-12-16 09:00:00",
                    {"50", "", "", "", ""}, "57,2", Trend::Unknown, RunState::Stopped},
        // A score that cannot be read is no score; the run still counts.
        SummaryCase{"AnUnreadableScoreIsNoScore",
                    {run("nieuw", at(12, 16), {Unreadable, NotDone, NotDone, NotDone, NotDone}),
                     run("oud", at(12, 14), {60, NotDone, NotDone, NotDone, NotDone})},
                    RunPeriod::Everything, QDate(2026, 12, 16), {"nieuw", "oud"}, 2, "2026-12-16 09:00:00",
                    {"", "", "", "", ""}, "60", Trend::Unknown, RunState::Stopped},
        SummaryCase{"BetterAgainstTheMeanOfTheEarlierWholeRuns",
                    {run("c", at(12, 16), AllAt(90)), run("b", at(12, 15), AllAt(70)), run("a", at(12, 14), AllAt(80))},
                    RunPeriod::Everything, QDate(2026, 12, 16), {"c", "b", "a"}, 3, "2026-12-16 09:00:00",
                    {"90", "90", "90", "90", "90"}, "80", Trend::Better},
        SummaryCase{"FivePointsHigherIsTheSame",
                    {run("b", at(12, 15), AllAt(80)), run("a", at(12, 14), AllAt(75))},
                    RunPeriod::Everything, QDate(2026, 12, 16), {"b", "a"}, 2, "2026-12-15 09:00:00",
                    {"80", "80", "80", "80", "80"}, "77,5", Trend::Same},
        SummaryCase{"FivePointsLowerIsTheSame",
                    {run("b", at(12, 15), AllAt(70)), run("a", at(12, 14), AllAt(75))},
                    RunPeriod::Everything, QDate(2026, 12, 16), {"b", "a"}, 2, "2026-12-15 09:00:00",
                    {"70", "70", "70", "70", "70"}, "72,5", Trend::Same},
        SummaryCase{"JustOverFivePointsLowerIsWorse",
                    {run("b", at(12, 15), AllAt(69.8)), run("a", at(12, 14), AllAt(75))},
                    RunPeriod::Everything, QDate(2026, 12, 16), {"b", "a"}, 2, "2026-12-15 09:00:00",
                    {"69,8", "69,8", "69,8", "69,8", "69,8"}, "72,4", Trend::Worse},
        // A child who stopped after two good exercises is not better than its whole runs: like with like.
        SummaryCase{"AStoppedRunIsNotComparedWithWholeRuns",
                    {run("gestopt", at(12, 16), {100, 100, NotDone, NotDone, NotDone}),
                     run("b", at(12, 15), AllAt(60)), run("a", at(12, 14), AllAt(60))},
                    RunPeriod::Everything, QDate(2026, 12, 16), {"gestopt", "b", "a"}, 3, "2026-12-16 09:00:00",
                    {"100", "100", "", "", ""}, "66,7", Trend::Same, RunState::Stopped},
        SummaryCase{"ARunWithoutScoresHasNoTrend",
                    {run("begonnen", at(12, 16), {NotDone, NotDone, NotDone, NotDone, NotDone}),
                     run("oud", at(12, 14), {60, 60, NotDone, NotDone, NotDone})},
                    RunPeriod::Everything, QDate(2026, 12, 16), {"begonnen", "oud"}, 2, "2026-12-16 09:00:00",
                    {"", "", "", "", ""}, "60", Trend::Unknown, RunState::Stopped},
        // The results file not yet whole is going on while it was written to within the hour.
        SummaryCase{"TheRunBeingDoneIsGoingOn",
                    {currentRun(at(12, 16), {80, NotDone, NotDone, NotDone, NotDone})},
                    RunPeriod::Everything, QDate(2026, 12, 16), {"UitkomstenKind.txt"}, 1, "2026-12-16 09:00:00",
                    {"80", "", "", "", ""}, "80", Trend::Unknown, RunState::GoingOn, moment(12, 16, 10, 0, 0)},
        SummaryCase{"ARunLeftForMoreThanAnHourHasStopped",
                    {currentRun(at(12, 16), {80, NotDone, NotDone, NotDone, NotDone})},
                    RunPeriod::Everything, QDate(2026, 12, 16), {"UitkomstenKind.txt"}, 1, "2026-12-16 09:00:00",
                    {"80", "", "", "", ""}, "80", Trend::Unknown, RunState::Stopped, moment(12, 16, 10, 0, 1)},
        SummaryCase{"AWholeRunIsWholeAtOnce",
                    {currentRun(at(12, 16), AllAt(80))},
                    RunPeriod::Everything, QDate(2026, 12, 16), {"UitkomstenKind.txt"}, 1, "2026-12-16 09:00:00",
                    {"80", "80", "80", "80", "80"}, "80", Trend::Unknown, RunState::Whole, moment(12, 16, 9, 5)},
        SummaryCase{"EverythingHasTheRunWithoutATimeButNotTheFileThatIsNoRun", RunsOverAYear, RunPeriod::Everything,
                    QDate(2026, 12, 23), {"dinsdag", "vrijdag", "eerste", "zomer", "zonder tijd"}, 5,
                    "2026-12-22 09:00:00", {"90", "90", "", "", ""}, "60,9", Trend::Unknown, RunState::Stopped},
        SummaryCase{"ThisWeekFromMonday", RunsOverAYear, RunPeriod::ThisWeek, QDate(2026, 12, 23), {"dinsdag"}, 1,
                    "2026-12-22 09:00:00", {"90", "90", "", "", ""}, "90", Trend::Unknown, RunState::Stopped},
        SummaryCase{"ThisWeekOnItsMonday", RunsOverAYear, RunPeriod::ThisWeek, QDate(2026, 12, 21), {"dinsdag"}, 1,
                    "2026-12-22 09:00:00", {"90", "90", "", "", ""}, "90", Trend::Unknown, RunState::Stopped},
        SummaryCase{"ThisMonthFromTheFirst", RunsOverAYear, RunPeriod::ThisMonth, QDate(2026, 12, 31),
                    {"dinsdag", "vrijdag", "eerste"}, 3, "2026-12-22 09:00:00", {"90", "90", "", "", ""},
                    "70", Trend::Unknown, RunState::Stopped},
        SummaryCase{"SchoolYearFromAugust", RunsOverAYear, RunPeriod::SchoolYear, QDate(2027, 7, 31),
                    {"dinsdag", "vrijdag", "eerste"}, 3, "2026-12-22 09:00:00", {"90", "90", "", "", ""},
                    "70", Trend::Unknown, RunState::Stopped},
        SummaryCase{"PreviousSchoolYearEndsInJuly", RunsOverAYear, RunPeriod::SchoolYear, QDate(2026, 7, 31),
                    {"dinsdag", "vrijdag", "eerste", "zomer"}, 4, "2026-12-22 09:00:00", {"90", "90", "", "", ""},
                    "64", Trend::Unknown, RunState::Stopped},
        SummaryCase{"NothingInANewMonth", RunsOverAYear, RunPeriod::ThisMonth, QDate(2027, 1, 4), {}, 0, {},
                    {"", "", "", "", ""}, {}, Trend::Unknown}),
    CaseName());

ClassChild child(std::string name, std::vector<RunEntry> runs) {
    ClassChild made;
    made.name = std::move(name);
    made.folder = "/klas/" + made.name;
    made.resultsFolders = {made.folder};
    made.runs = std::move(runs);
    return made;
}

ClassChild unreadableChild(std::string name, std::string problem) {
    ClassChild made = child(std::move(name), {});
    made.resultsFolders.clear();
    made.problem = std::move(problem);
    return made;
}

// Four children as the reader lists them: one who stopped halfway after a whole run, one with a whole run,
// one whose folder cannot be looked into, and one who did nothing this week.
std::vector<ClassChild> fourChildren() {
    return {
        child("anna", {run("a2", at(12, 15, 10), {87.5, 100, NotDone, NotDone, NotDone}),
                       run("a1", at(12, 14), {50, 50, 50, 50, 50})}),
        child("bram", {run("b2", at(12, 16), {40, 60, 80, 100, 0}), run("b1", at(12, 1), {40, 60, 80, 100, 0})}),
        unreadableChild("cas", "Geen toegang"),
        child("dirk", {run("d1", at(11, 2), {100, NotDone, NotDone, NotDone, NotDone})}),
    };
}

QStringList rowTexts(const QAbstractItemModel& model, int row, int role = Qt::DisplayRole) {
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.index(row, column).data(role).toString();
    return texts;
}

QStringList headerTexts(const QAbstractItemModel& model) {
    QStringList texts;
    for (int column = 0; column < model.columnCount(); ++column)
        texts << model.headerData(column, Qt::Horizontal).toString();
    return texts;
}

class ClassTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Judged at noon on Wednesday 16 December, never at the calendar's now.
        table.setNow(moment(12, 16, 12));
        table.setChildren(fourChildren());
        table.setPeriod(RunPeriod::ThisWeek, QDate(2026, 12, 16));
    }
    ClassTableModel table;
    QAbstractItemModelTester tester{&table, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(ClassTableTest, ARowPerChildWithItsSummaryInTheShownTexts) {
    EXPECT_EQ(headerTexts(table), (QStringList{"Kind", "Keren", "Laatste keer", "SPELLEN 1", "REKENEN 1", "SPELLEN 2",
                                               "REKENEN 2", "RAADSEL", "Gemiddeld", "Trend", "Hulp nodig"}));
    const struct {
        int row;
        QStringList cells;
    } rows[] = {
        // anna's newest run was left halfway: too little to say she needs help; 40 % is not under 40 %.
        {0,
         {"anna", "2", "2026-12-15 10:00:00 (gestopt)", "87,5 %", "100 %", "", "", "", "62,5 %",
          "nog geen trend", ""}},
        {1,
         {"bram", "1", "2026-12-16 09:00:00", "40 %", "60 %", "80 %", "100 %", "0 %", "56 %",
          "nog geen trend", "RAADSEL onder 40 % (0 %)"}},
        {2, {"cas", "", "", "", "", "", "", "", "", "niet te lezen: Geen toegang", ""}},
        // dirk practised last on 2 November: he stopped, whatever the period.
        {3,
         {"dirk", "0", "niet geoefend in deze periode", "", "", "", "", "", "", "",
          "gestopt met oefenen (niets sinds 2 november 2026)"}},
    };
    for (const auto& r : rows)
        EXPECT_EQ(rowTexts(table, r.row), r.cells) << r.row;
}

// The colours and words of the child's own table: a score's band in colour, for a screen reader in words.
TEST_F(ClassTableTest, ScoreCellsAreColouredAndSpokenByTheirBand) {
    const struct {
        int row;
        int column;
        QVariant background; // none where the cell is empty
        QString spoken;
    } cells[] = {
        // What the band means first, its colour after; the header names the column.
        {0, ClassTableModel::FirstScoreColumn, scoreBackground(87.5), "87,5 %, hoog (blauw)"},
        {1, ClassTableModel::FirstScoreColumn, scoreBackground(40), "40 %, laag (oranje)"},
        {1, ClassTableModel::FirstScoreColumn + 1, scoreBackground(60), "60 %, midden (geel)"},
        {0, ClassTableModel::AverageColumn, scoreBackground(62.5), "62,5 %, midden (geel)"},
        {3, ClassTableModel::FirstScoreColumn, QVariant(), "niet geoefend in deze periode"},
        {0, ClassTableModel::FirstScoreColumn + 2, QVariant(), "niet gedaan in de laatste keer"},
        {2, ClassTableModel::AverageColumn, QVariant(), "niet te lezen"},
        {2, ClassTableModel::TrendColumn, QVariant(), "niet te lezen: Geen toegang"},
        {1, ClassTableModel::TrendColumn, QVariant(), "nog geen trend"},
    };
    for (const auto& c : cells) {
        const QModelIndex index = table.index(c.row, c.column);
        EXPECT_EQ(index.data(Qt::BackgroundRole), c.background) << c.row << "," << c.column;
        EXPECT_EQ(index.data(Qt::AccessibleTextRole).toString(), c.spoken);
        EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), c.spoken);
    }
    EXPECT_EQ(table.index(0, ClassTableModel::FirstScoreColumn).data(ClassTableModel::ScoreRole), QVariant(87.5));
    EXPECT_FALSE(table.index(3, ClassTableModel::FirstScoreColumn).data(ClassTableModel::ScoreRole).isValid());
    EXPECT_EQ(table.index(0, ClassTableModel::AverageColumn).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
}

// Sorted by the sort role, as the window's proxy sorts: every column in its own sense, not as text.
TEST_F(ClassTableTest, EveryColumnSortsByWhatItMeans) {
    // Give bram a third run this week that makes it worse, and a latest riddle score that sorts wrong as
    // text ("100 %" before "50 %").
    table.setChild(1, child("bram", {run("b3", at(12, 16, 11), {10, 10, 10, 10, 100}),
                                     run("b2", at(12, 16), {40, 60, 80, 100, 0}),
                                     run("b1", at(12, 14), {40, 60, 80, 100, 0})}));
    ClassTableProxy sorted;
    sorted.setSourceModel(&table);
    QAbstractItemModelTester sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const struct {
        int column;
        Qt::SortOrder order;
        QStringList names;
    } orders[] = {
        // Equal values are in the order of the names, turned round with the column.
        {ClassTableModel::NameColumn, Qt::DescendingOrder, {"dirk", "cas", "bram", "anna"}},
        {ClassTableModel::RunsColumn, Qt::AscendingOrder, {"cas", "dirk", "anna", "bram"}},
        {ClassTableModel::LastRunColumn, Qt::DescendingOrder, {"bram", "anna", "dirk", "cas"}},
        {ClassTableModel::FirstScoreColumn, Qt::AscendingOrder, {"cas", "dirk", "bram", "anna"}},
        {ClassTableModel::FirstScoreColumn + 4, Qt::DescendingOrder, {"bram", "dirk", "cas", "anna"}},
        {ClassTableModel::AverageColumn, Qt::AscendingOrder, {"cas", "dirk", "bram", "anna"}},
        {ClassTableModel::TrendColumn, Qt::AscendingOrder, {"anna", "cas", "dirk", "bram"}},
        {ClassTableModel::HelpColumn, Qt::DescendingOrder, {"dirk", "bram", "cas", "anna"}},
    };
    for (const auto& o : orders) {
        sorted.sort(o.column, o.order);
        QStringList names;
        for (int row = 0; row < sorted.rowCount(); ++row)
            names << sorted.index(row, ClassTableModel::NameColumn).data().toString();
        EXPECT_EQ(names, o.names) << headerTexts(table).at(o.column).toStdString();
    }
}

// Only who needs help, on request; a child read again comes or goes as its reasons do, another period
// decides again, and so does the time going by.
TEST_F(ClassTableTest, TheProxyShowsOnlyWhoNeedsHelpAsTheyChange) {
    ClassTableProxy shown;
    shown.setSourceModel(&table);
    QAbstractItemModelTester proxyTester{&shown, QAbstractItemModelTester::FailureReportingMode::Fatal};
    shown.sort(ClassTableModel::NameColumn);
    const auto names = [&shown] {
        QStringList list;
        for (int row = 0; row < shown.rowCount(); ++row)
            list << shown.index(row, ClassTableModel::NameColumn).data().toString();
        return list;
    };
    EXPECT_EQ(names(), (QStringList{"anna", "bram", "cas", "dirk"}));
    shown.setOnlyNeedingHelp(true);
    // bram for a low score, dirk because he stopped practising.
    EXPECT_EQ(names(), (QStringList{"bram", "dirk"}));
    // dirk's whole run of this week has a low first score.
    table.setChild(3, child("dirk", {run("d2", at(12, 16, 12), {20, 50, 50, 50, 50})}));
    EXPECT_EQ(names(), (QStringList{"bram", "dirk"}));
    EXPECT_EQ(shown.index(1, ClassTableModel::HelpColumn).data().toString(), "SPELLEN 1 onder 40 % (20 %)");
    // bram does it again, all high.
    table.setChild(1, child("bram", {run("b2", at(12, 16, 13), {90, 90, 90, 90, 90})}));
    EXPECT_EQ(names(), QStringList{"dirk"});
    table.setPeriod(RunPeriod::ThisWeek, QDate(2027, 1, 6));
    EXPECT_EQ(names(), QStringList{});
    // Time goes by without a run: anna practised last on 15 December, bram and dirk on the 16th. Late on the
    // 27th day after the 15th nobody has stopped; on the 28th anna has, a day later all three.
    table.setNow(QDateTime(QDate(2027, 1, 11), QTime(23, 59)));
    EXPECT_EQ(names(), QStringList{});
    table.setNow(QDateTime(QDate(2027, 1, 12), QTime(0, 0)));
    EXPECT_EQ(names(), QStringList{"anna"});
    EXPECT_EQ(shown.index(0, ClassTableModel::HelpColumn).data().toString(),
              "gestopt met oefenen (niets sinds 15 december 2026)");
    table.setNow(QDateTime(QDate(2027, 1, 13), QTime(0, 0)));
    EXPECT_EQ(names(), (QStringList{"anna", "bram", "dirk"}));
    shown.setOnlyNeedingHelp(false);
    EXPECT_EQ(names(), (QStringList{"anna", "bram", "cas", "dirk"}));
}

// A child read again changes its own row only; another period changes every row's cells, the same
// children in the same rows.
TEST_F(ClassTableTest, AChildReadAgainChangesOnlyItsRow) {
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&table, &QAbstractItemModel::modelReset);
    table.setChild(3, child("dirk", {run("d2", at(12, 16, 12), {20, NotDone, NotDone, NotDone, NotDone}),
                                     run("d1", at(11, 2), {100, NotDone, NotDone, NotDone, NotDone})}));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), table.index(3, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), table.index(3, ClassTableModel::ColumnCount - 1));
    EXPECT_TRUE(reset.isEmpty());
    EXPECT_EQ(rowTexts(table, 3),
              (QStringList{"dirk", "1", "2026-12-16 12:00:00 (gestopt)", "20 %", "", "", "", "", "20 %", "nog geen trend",
                           ""}));

    // A child who could not be read, now can.
    table.setChild(2, child("cas", {run("c1", at(12, 14), {70, NotDone, NotDone, NotDone, NotDone})}));
    EXPECT_EQ(rowTexts(table, 2),
              (QStringList{"cas", "1", "2026-12-14 09:00:00 (gestopt)", "70 %", "", "", "", "", "70 %", "nog geen trend",
                           ""}));

    changed.clear();
    table.setPeriod(RunPeriod::Everything, QDate(2026, 12, 16));
    EXPECT_TRUE(reset.isEmpty());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex(), table.index(0, 0));
    EXPECT_EQ(changed[0][1].toModelIndex(), table.index(table.rowCount() - 1, ClassTableModel::ColumnCount - 1));
    EXPECT_EQ(rowTexts(table, 3),
              (QStringList{"dirk", "2", "2026-12-16 12:00:00 (gestopt)", "20 %", "", "", "", "", "60 %", "nog geen trend",
                           ""}));
    EXPECT_EQ(rowTexts(table, 1),
              (QStringList{"bram", "2", "2026-12-16 09:00:00", "40 %", "60 %", "80 %", "100 %", "0 %", "56 %", "→ gelijk",
                           "RAADSEL onder 40 % (0 %)"}));
    EXPECT_EQ(table.index(1, ClassTableModel::TrendColumn).data(Qt::AccessibleTextRole).toString(),
              "gelijk (de laatste hele keer tegen de hele keren ervoor)");
    EXPECT_EQ(table.shownRuns(3).size(), 2U);
}

// Every child folder is a row from the first morning: one who never practised says so, in words that differ
// from one who did not practise in the period; both count as children, not as practising ones.
TEST_F(ClassTableTest, AChildWithoutRunsHasARowThatSaysSo) {
    std::vector<ClassChild> children = fourChildren();
    children.push_back(child("eva", {}));
    table.setChildren(std::move(children));
    EXPECT_EQ(rowTexts(table, 4), (QStringList{"eva", "0", "nog niet geoefend", "", "", "", "", "", "", "",
                                               "nog niet geoefend"}));
    EXPECT_EQ(table.index(4, ClassTableModel::AverageColumn).data(Qt::AccessibleTextRole).toString(),
              "nog niet geoefend");
    EXPECT_EQ(table.rowCount(), 5);
    EXPECT_EQ(table.practisingInPeriod(), 2); // anna and bram this week
    EXPECT_EQ(classCountSentence(table.rowCount(), table.practisingInPeriod()),
              "5 kinderen, waarvan 2 geoefend in deze periode");
    EXPECT_EQ(classCountSentence(1, 0), "1 kind, niet geoefend in deze periode");
}

// A run left halfway turns into "gestopt" an hour after its last line, without a change on disk.
TEST_F(ClassTableTest, ARunGoingOnStopsWhenTimeGoesBy) {
    table.setChild(3, child("dirk", {currentRun(at(12, 16, 9), {60, NotDone, NotDone, NotDone, NotDone})}));
    QSignalSpy changed(&table, &QAbstractItemModel::dataChanged);
    table.setNow(moment(12, 16, 9, 30));
    EXPECT_EQ(table.index(3, ClassTableModel::LastRunColumn).data().toString(), "2026-12-16 09:00:00 (nog bezig)");
    table.setNow(moment(12, 16, 10, 30));
    EXPECT_EQ(table.index(3, ClassTableModel::LastRunColumn).data().toString(), "2026-12-16 09:00:00 (gestopt)");
    EXPECT_EQ(changed.size(), 2);
}

// One order of names for the window and every export: the user's locale, case ignored, numbers by value,
// accented letters among their base letters; a login's full name shown where the system has one.
TEST(ChildNamesTest, OneOrderOfNamesEverywhere) {
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    ClassTableModel table;
    std::vector<ClassChild> children;
    for (const char* name : {"kind-10", "Zoë", "kind-2", "Émile", "anna", "kind-1", "Bram", "eva"})
        children.push_back(child(name, {}));
    children[1].fullName = "Zoë de Vries";
    table.setChildren(std::move(children));
    QStringList byName;
    for (const int row : table.rowsByName())
        byName << table.index(row, ClassTableModel::NameColumn).data().toString();
    const QStringList expected = {"anna", "Bram", "Émile", "eva", "kind-1", "kind-2", "kind-10", "Zoë de Vries"};
    EXPECT_EQ(byName, expected);

    ClassTableProxy shown;
    shown.setSourceModel(&table);
    shown.sort(ClassTableModel::NameColumn, Qt::AscendingOrder);
    QStringList inView;
    for (int row = 0; row < shown.rowCount(); ++row)
        inView << shown.index(row, ClassTableModel::NameColumn).data().toString();
    EXPECT_EQ(inView, expected);
    // The folder's name stays in reach, and how to open the child.
    EXPECT_EQ(shown.index(7, ClassTableModel::NameColumn).data(Qt::ToolTipRole).toString(),
              "Zoë de Vries\nMap: /klas/Zoë\nEnter of dubbelklik opent het kind.");
    QLocale::setDefault(QLocale::system());
}

// One wrong answer as the reader judged it: the question and what was expected are the exercise's own
// texts, which live as long as the program.
AnsweredQuestion answered(const char* question, std::string answer, const char* expected) {
    const bool right = answer == expected;
    return AnsweredQuestion{question, std::move(answer), expected, right};
}

RunEntry sumsRun(std::string fileName, RunTime when, const std::vector<std::string>& answers) {
    static constexpr const char* Sums[] = {"3 + 4 =", "6 x 7 ="};
    static constexpr const char* Right[] = {"7", "42"};
    RunEntry entry = run(std::move(fileName), when, {NotDone, NotDone, NotDone, NotDone, NotDone});
    ExerciseAttempt attempt;
    for (std::size_t i = 0; i < answers.size(); ++i)
        attempt.questions.push_back(answered(Sums[i], answers[i], Right[i]));
    entry.run.add(Exercise::Arithmetic1, std::move(attempt));
    return entry;
}

// The class's most missed questions: how many of the readable children, and how often, in the period.
TEST(ClassMistakesModelTest, CountsChildrenAndTimesOverThePeriod) {
    ClassTableModel table;
    ClassChild cas = unreadableChild("cas", "Geen toegang");
    // Its runs cannot have been read; were there any, they would not count.
    cas.runs = {sumsRun("c1", at(12, 15), {"8", "41"})};
    table.setChildren({
        child("anna", {sumsRun("a2", at(12, 15), {"8", "42"}), sumsRun("a1", at(12, 14), {"8", "41"})}),
        child("bram", {sumsRun("b2", at(12, 15), {"7", "42"}), sumsRun("b1", at(11, 20), {"1", "42"})}),
        cas,
        child("dirk", {sumsRun("d1", at(12, 14), {"7", "42"})}),
        // Never practised: not one of the children the shares are of.
        child("eva", {}),
    });
    ClassMistakesModel mistakes;
    QAbstractItemModelTester tester(&mistakes, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const struct {
        RunPeriod period;
        std::vector<QStringList> rows;
    } periods[] = {
        {RunPeriod::Everything, {{"REKENEN 1", "3 + 4 =", "2 van 3", "3"}, {"REKENEN 1", "6 x 7 =", "1 van 3", "1"}}},
        {RunPeriod::ThisWeek, {{"REKENEN 1", "3 + 4 =", "1 van 3", "2"}, {"REKENEN 1", "6 x 7 =", "1 van 3", "1"}}},
        {RunPeriod::ThisMonth, {}},
    };
    for (const auto& p : periods) {
        table.setPeriod(p.period, p.period == RunPeriod::ThisMonth ? QDate(2027, 1, 4) : QDate(2026, 12, 16));
        mistakes.setClass(table);
        EXPECT_EQ(headerTexts(mistakes), (QStringList{"Oefening", "Vraag", "Kinderen", "Keer"}));
        ASSERT_EQ(static_cast<std::size_t>(mistakes.rowCount()), p.rows.size()) << periodName(p.period).toStdString();
        for (int row = 0; row < mistakes.rowCount(); ++row)
            EXPECT_EQ(rowTexts(mistakes, row), p.rows[static_cast<std::size_t>(row)]) << periodName(p.period).toStdString();
    }
    // For a screen reader the numbers say what they count.
    table.setPeriod(RunPeriod::Everything, QDate(2026, 12, 16));
    mistakes.setClass(table);
    EXPECT_EQ(rowTexts(mistakes, 0, Qt::AccessibleTextRole),
              (QStringList{"REKENEN 1", "3 + 4 =", "2 van 3 kinderen", "3 keer"}));
}

} // namespace
} // namespace leerkist::overview
