// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The overview's tables brought up to date row by row over hand-made runs and children: a run or child that
// comes is inserted, one that goes is removed, one that changed says so for its own row, and nothing that
// stayed the same says anything. A view's selection over the sorted proxies stays on the same run or child
// by itself. The chart keeps its lines and axes and takes the new points. Every model is checked by Qt's
// model tester throughout.
#include "overview/analysis/DisplayText.h"
#include "overview/analysis/RunPeriod.h"
#include "overview/models/ClassTableModel.h"
#include "overview/models/MistakesModel.h"
#include "overview/models/RunTableModel.h"
#include "overview/models/RunTableProxy.h"
#include "overview/reports/ScoreChart.h"

#include "exercises/CaseName.h"

#include "HandMadeRuns.h"

#include <QAbstractItemModelTester>
#include <QCategoryAxis>
#include <QItemSelectionModel>
#include <QLineSeries>
#include <QSignalSpy>
#include <QStringList>
#include <QTableView>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

// GoogleTest prints texts in its messages as text.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
// This overload has to stand outside the namespaces: QStringList belongs to the global namespace,
// and GoogleTest finds PrintTo through the namespace of the argument. A failed list of row ranges
// then reads as [0-0|2-2].
void PrintTo(const QStringList& texts, std::ostream* os) { *os << '[' << texts.join(QLatin1Char('|')).toStdString() << ']'; }

namespace leerkist::overview {

using results::AllExercises;
using results::AnsweredQuestion;
using results::ClassChild;
using results::Exercise;
using results::ExerciseAttempt;
using results::ExerciseCount;
using results::exerciseTitle;
using results::RunEntry;
using results::RunTime;
namespace {

using leerkist::PrintTo;

// Gives all five exercises the same score, so a run's place in a sort by one score follows from a
// single number.
constexpr Scores AllAt(double score) { return {score, score, score, score, score}; }

// All hand-made times lie in December 2026, so a bare day number is enough to tell which run is
// newer. A case that depends on the time within a day gives the hour as well.
RunTime at(int day, int hour = 9) { return RunTime{2026, 12, day, hour, 0, 0, 0}; }

// A kept run of a child's folder as the reader gives it: "/kind/<name>".
RunEntry run(const std::string& name, const RunTime& when, const Scores& scores) {
    return handMadeRun("/kind", name, when, scores);
}

RunEntry currentRun(const RunTime& when, const Scores& scores) { return handMadeCurrentRun("/kind", when, scores); }

// The same month and year as at(), so a "now" can be set against a run's start: moment(16, 10, 30)
// is an hour and a half after at(16, 9).
QDateTime moment(int day, int hour, int minute = 0) { return QDateTime(QDate(2026, 12, day), QTime(hour, minute)); }

// Every text of a model, row by row.
std::vector<QStringList> allTexts(const QAbstractItemModel& model) {
    // Reads through the model's own index() and data() with the default display role, so it works
    // alike on a source model and on a proxy, and gives the rows in the order that model shows
    // them.
    std::vector<QStringList> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < model.columnCount(); ++column)
            texts << model.index(row, column).data().toString();
        rows.push_back(texts);
    }
    return rows;
}

// What a model said while it was brought up to date: each signal's rows as "first-last".
class ModelSignals {
public:
    // The spies record from the moment they are made. Make this after the first fill and just
    // before the update to be judged, or the rows of the first fill are counted too. The column
    // count is also taken here, so it must not change during the update.
    explicit ModelSignals(const QAbstractItemModel* model)
        : reset_(model, &QAbstractItemModel::modelReset), inserted_(model, &QAbstractItemModel::rowsInserted),
          removed_(model, &QAbstractItemModel::rowsRemoved), changed_(model, &QAbstractItemModel::dataChanged),
          moved_(model, &QAbstractItemModel::layoutChanged), columns_(model->columnCount()) {}

    int resets() const { return static_cast<int>(reset_.size()); }
    // Counts the times the model reordered its rows. Rows that moved are reported this way and not
    // as a removal with an insertion, which would cost a view its selection.
    int layoutChanges() const { return static_cast<int>(moved_.size()); }
    // The arguments of rowsInserted and rowsRemoved are the parent, the first row and the last
    // row, hence positions 1 and 2.
    QStringList inserted() const { return ranges(inserted_, 1, 2); }
    QStringList removed() const { return ranges(removed_, 1, 2); }
    // The rows changed; each change must cover its rows' every column.
    QStringList changed() const {
        QStringList rows;
        // The arguments of dataChanged begin with the top left and the bottom right index. These
        // are plain indexes, so they keep the row numbers of the moment the signal was sent, even
        // if rows move later in the same update.
        for (const QList<QVariant>& change : changed_) {
            const QModelIndex topLeft = change.at(0).toModelIndex();
            const QModelIndex bottomRight = change.at(1).toModelIndex();
            // A change that names only some columns would leave the others stale in a view. The
            // check is non-fatal: it fails the running test but still lets the list of rows be
            // completed and compared.
            EXPECT_EQ(topLeft.column(), 0);
            EXPECT_EQ(bottomRight.column(), columns_ - 1);
            rows << QStringLiteral("%1-%2").arg(topLeft.row()).arg(bottomRight.row());
        }
        return rows;
    }

private:
    // Here first and last are positions in the signal's argument list, not rows. One text is made
    // per signal, in the order sent, so two separate insertions of one row stay distinct from a
    // single insertion of two.
    static QStringList ranges(const QSignalSpy& spy, int first, int last) {
        QStringList rows;
        for (const QList<QVariant>& signal : spy)
            rows << QStringLiteral("%1-%2").arg(signal.at(first).toInt()).arg(signal.at(last).toInt());
        return rows;
    }

    QSignalSpy reset_;
    QSignalSpy inserted_;
    QSignalSpy removed_;
    QSignalSpy changed_;
    QSignalSpy moved_;
    // The model's column count when the spies were made, which changed() needs to know the last
    // column a change must reach.
    int columns_;
};

// The paths tell which run stands in each row, where allTexts() tells what is shown of it. Two
// runs that look alike in the table still differ here.
QStringList paths(const RunTableModel& model) {
    QStringList shown;
    for (const RunEntry& entry : model.runs())
        shown << QString::fromStdString(entry.path);
    return shown;
}

// Lists left out at the end of a case are empty, which means that no such signal may come. Row
// numbers count at the moment of each signal. In RunsComeGoAndChangeTogether d, c, b, a first
// loses b at row 2 and then d at row 0; f and e come in as rows 0-1, and c, now at row 2, is the
// one that changed.
struct RunUpdateCase {
    std::string name;
    std::vector<RunEntry> before; // newest first, as the reader gives them
    std::vector<RunEntry> after;
    QStringList inserted; // the rows of each rowsInserted, in order
    // Separate removals are expected from the bottom up, as in "2-2", "0-0": taking out the lower
    // row first leaves the numbers of the rows above it valid.
    QStringList removed;
    QStringList changed;
    // A reorder counts once, however many rows it moves. With c, b, a becoming b, c, a there is
    // one layout change, after which b is reported as changed at its new row 0.
    int layoutChanges = 0;
    // Both moments lie well after the runs by default, so a case that leaves them alone does not
    // depend on time. The cases about time going by give the same runs twice and move only this
    // clock.
    QDateTime nowBefore = moment(31, 12);
    QDateTime nowAfter = moment(31, 12);
};

// Holds nothing of its own: every case builds its models afresh in the test body, so no case can
// leave rows behind for the next.
class RunTableUpdateTest : public ::testing::TestWithParam<RunUpdateCase> {};

// Fills the model with the old list, then gives it the new one and judges both the signals sent
// and the rows that result. Either alone would not do: right rows can come from a full reset, and
// tidy signals can leave wrong rows.
TEST_P(RunTableUpdateTest, SaysWhatChangedRowByRow) {
    const RunUpdateCase& row = GetParam();
    RunTableModel model;
    RunTableProxy proxy(&model);
    // The testers are attached while the model is still empty, so the first fill is checked as
    // well as the update. In fatal mode a broken model rule ends the program on the spot instead
    // of only printing a warning.
    QAbstractItemModelTester modelTester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRuns(row.before, row.nowBefore);

    // Made after the first fill, so what follows counts the signals of the second setRuns alone.
    const ModelSignals said(&model);
    model.setRuns(row.after, row.nowAfter);
    EXPECT_EQ(said.resets(), 0);
    EXPECT_EQ(said.inserted(), row.inserted);
    EXPECT_EQ(said.removed(), row.removed);
    EXPECT_EQ(said.changed(), row.changed);
    EXPECT_EQ(said.layoutChanges(), row.layoutChanges);

    // The rows are those of the new list in its order, showing what a model filled with it afresh shows.
    RunTableModel fresh;
    // The fresh model gets the same moment as the updated one, because what a row shows can depend
    // on the time and not just on the run.
    fresh.setRuns(row.after, row.nowAfter);
    EXPECT_EQ(paths(model), paths(fresh));
    EXPECT_EQ(allTexts(model), allTexts(fresh));
    // The proxy has been given no sorting and no period here, so it must show the same rows in the
    // same order as the source model.
    EXPECT_EQ(allTexts(proxy), allTexts(fresh));
}

// The path decides whether a run is the same one, and the place in the list does not. In
// ANewRunKeepsTheLastOneAsAFile the current run stays at row 0 although its time and scores are
// all new, so that row changes. The old result returns under the path of b, which was not there
// before, so it is inserted at row 1.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunTableUpdateTest,
    ::testing::Values(
        RunUpdateCase{"AFirstFillInsertsEveryRowAtOnce",
                      {},
                      {run("c", at(16), AllAt(90)), run("b", at(15), AllAt(80)), run("a", at(14), AllAt(70))},
                      {"0-2"}},
        RunUpdateCase{"EmptyingRemovesEveryRowAtOnce",
                      {run("c", at(16), AllAt(90)), run("b", at(15), AllAt(80)), run("a", at(14), AllAt(70))},
                      {},
                      {},
                      {"0-2"}},
        RunUpdateCase{"ANewRunIsInsertedOnTop",
                      {run("b", at(15), AllAt(80)), run("a", at(14), AllAt(70))},
                      {run("c", at(16), AllAt(90)), run("b", at(15), AllAt(80)), run("a", at(14), AllAt(70))},
                      {"0-0"}},
        // Kept files copied back in: each is inserted where its time puts it.
        RunUpdateCase{"RunsAreInsertedWhereTheyBelong",
                      {run("d", at(17), AllAt(60)), run("b", at(15), AllAt(80))},
                      {run("e", at(18), AllAt(50)), run("d", at(17), AllAt(60)), run("c", at(16), AllAt(90)),
                       run("b", at(15), AllAt(80)), run("a", at(14), AllAt(70))},
                      {"0-0", "2-2", "4-4"}},
        RunUpdateCase{"ARunGoneIsRemoved",
                      {run("c", at(16), AllAt(90)), run("b", at(15), AllAt(80)), run("a", at(14), AllAt(70))},
                      {run("c", at(16), AllAt(90)), run("a", at(14), AllAt(70))},
                      {},
                      {"1-1"}},
        RunUpdateCase{"RunsGoneApartAreRemovedEachOnItsOwn",
                      {run("d", at(17), AllAt(60)), run("c", at(16), AllAt(90)), run("b", at(15), AllAt(80)),
                       run("a", at(14), AllAt(70))},
                      {run("c", at(16), AllAt(90)), run("a", at(14), AllAt(70))},
                      {},
                      {"2-2", "0-0"}},
        RunUpdateCase{"AChangedScoreChangesOnlyItsRow",
                      {run("c", at(16), AllAt(90)), run("b", at(15), AllAt(80)), run("a", at(14), AllAt(70))},
                      {run("c", at(16), AllAt(90)), run("b", at(15), {80, 80, 80, 80, 75}),
                       run("a", at(14), AllAt(70))},
                      {},
                      {},
                      {"1-1"}},
        RunUpdateCase{"ARunOneExerciseFurtherChangesOnlyItsRow",
                      {currentRun(at(16), {90, NotDone, NotDone, NotDone, NotDone}), run("a", at(14), AllAt(70))},
                      {currentRun(at(16), {90, 80, NotDone, NotDone, NotDone}), run("a", at(14), AllAt(70))},
                      {},
                      {},
                      {"0-0"}},
        RunUpdateCase{"AFileThatBecameUnreadableChangesOnlyItsRow",
                      {run("b", at(15), AllAt(80)), run("a", at(14), AllAt(70))},
                      {[] {
                           // Starts from the same run as in the list before and sets just the
                           // reason, so the row can be reported as changed for nothing else. The
                           // lambda is called at once, since the list needs a finished value at
                           // this place.
                           RunEntry bad = run("b", at(15), AllAt(80));
                           bad.badReason = "Geen uitkomstenbestand";
                           return bad;
                       }(),
                       run("a", at(14), AllAt(70))},
                      {},
                      {},
                      {"0-0"}},
        // Read again from the disk: equal runs with attempts of their own say nothing.
        RunUpdateCase{"TheSameRunsReadAgainSayNothing",
                      {currentRun(at(16), {90, 80, NotDone, NotDone, NotDone}), run("b", at(15), AllAt(80)),
                       run("a", at(14), AllAt(70))},
                      {currentRun(at(16), {90, 80, NotDone, NotDone, NotDone}), run("b", at(15), AllAt(80)),
                       run("a", at(14), AllAt(70))}},
        // The child finished and started again: the results file was kept under a new name, and the results
        // file holds the new run.
        RunUpdateCase{"ANewRunKeepsTheLastOneAsAFile",
                      {currentRun(at(16), AllAt(90)), run("a", at(14), AllAt(70))},
                      {currentRun(at(17), {40, NotDone, NotDone, NotDone, NotDone}), run("b", at(16), AllAt(90)),
                       run("a", at(14), AllAt(70))},
                      {"1-1"},
                      {},
                      {"0-0"}},
        // A file's time changed (copied back without its time): the rows move, and the moved one changed.
        RunUpdateCase{"ARunWhoseTimeChangedMoves",
                      {run("c", at(16), AllAt(90)), run("b", at(15), AllAt(80)), run("a", at(14), AllAt(70))},
                      {run("b", at(17), AllAt(80)), run("c", at(16), AllAt(90)), run("a", at(14), AllAt(70))},
                      {},
                      {},
                      {"0-0"},
                      1},
        RunUpdateCase{"RunsComeGoAndChangeTogether",
                      {run("d", at(17), AllAt(60)), run("c", at(16), AllAt(90)), run("b", at(15), AllAt(80)),
                       run("a", at(14), AllAt(70))},
                      {run("f", at(19), AllAt(10)), run("e", at(18), AllAt(20)), run("c", at(16), AllAt(95)),
                       run("a", at(14), AllAt(70))},
                      {"0-1"},
                      {"2-2", "0-0"},
                      {"2-2"}},
        // Only time went by: a run left halfway for over an hour is no longer going on.
        RunUpdateCase{"ARunLeftForAnHourChangesItsRowWithoutAChangeOnDisk",
                      {currentRun(at(16, 9), {90, NotDone, NotDone, NotDone, NotDone}), run("a", at(14), AllAt(70))},
                      {currentRun(at(16, 9), {90, NotDone, NotDone, NotDone, NotDone}), run("a", at(14), AllAt(70))},
                      {},
                      {},
                      {"0-0"},
                      0,
                      moment(16, 9, 30),
                      moment(16, 10, 30)},
        RunUpdateCase{"TimeGoingByChangesNothingOfWholeRuns",
                      {currentRun(at(16, 9), AllAt(90)), run("a", at(14), AllAt(70))},
                      {currentRun(at(16, 9), AllAt(90)), run("a", at(14), AllAt(70))},
                      {},
                      {},
                      {},
                      0,
                      moment(16, 9, 30),
                      moment(16, 10, 30)}),
    CaseName());

// Two files that give the same path (not met in a real folder) are still two rows, the first for the first.
TEST(RunTableDuplicatesTest, ARunListedTwiceIsTwoRows) {
    // Both runs have the path "/kind/a", so the path alone cannot pair old rows with new ones.
    // They are paired in order: the first is equal and stays silent, the second goes from 70 to 60
    // and changes row 1, and the third has no partner left and is inserted at row 2.
    RunTableModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRuns({run("a", at(15), AllAt(80)), run("a", at(14), AllAt(70))}, moment(31, 12));
    const ModelSignals said(&model);
    model.setRuns({run("a", at(15), AllAt(80)), run("a", at(14), AllAt(60)), run("a", at(13), AllAt(50))},
                  moment(31, 12));
    EXPECT_EQ(said.resets(), 0);
    EXPECT_EQ(said.inserted(), QStringList{"2-2"});
    EXPECT_EQ(said.changed(), QStringList{"1-1"});
    // Fatal, because the next line reads row 1 and needs it to exist.
    ASSERT_EQ(model.rowCount(), 3);
    // ScoreRole gives the score as a number rather than as display text, so this shows that the
    // second row took the second run's new value.
    EXPECT_EQ(model.index(1, RunTableModel::FirstScoreColumn).data(RunTableModel::ScoreRole), QVariant(60.0));
}

// The run table sorted by its time column, as the window opens it: newest first by the runs' times, runs of
// the same second in the reader's order, a file without a time last; also a time whose year is not four
// digits long (a file dated by a wrong clock).
TEST(RunTableSortTest, NewestFirstByTimeWhateverTheYear) {
    RunTableModel model;
    RunTableProxy proxy(&model);
    QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const RunTime farFuture{10000, 1, 1, 9, 0, 0, 0};
    const RunTime longAgo{999, 12, 31, 9, 0, 0, 0};
    // In the reader's order; the model keeps it, the proxy sorts.
    model.setRuns({run("later", at(16), AllAt(90)), run("same second, first", at(15), AllAt(80)),
                   run("same second, second", at(15), AllAt(70)), run("far future", farFuture, AllAt(60)),
                   handMadeRun("/kind", "no time", std::nullopt, AllAt(50)),
                   run("long ago", longAgo, AllAt(40))},
                  moment(31, 12));
    QStringList shown;
    for (const RunEntry* entry : proxy.shownRuns())
        shown << QString::fromStdString(entry->fileName);
    EXPECT_EQ(shown, (QStringList{"far future", "later", "same second, first", "same second, second",
                                  "long ago", "no time"}));
}

// The run table as the window shows it, sorted by a score with a run selected.
class RunSelectionTest : public ::testing::Test {
protected:
    // The order matters: the rows must be there and sorted before one is selected by its row
    // number. Sorted by score from high to low, c has 90, b 80 and a 70, so b starts at row 1 of
    // the view. If it is not current after this, the assertion keeps the test body from running.
    void SetUp() override {
        view.setModel(&proxy);
        model.setRuns(runs, moment(31, 12));
        view.sortByColumn(RunTableModel::FirstScoreColumn, Qt::DescendingOrder);
        view.selectRow(rowOf("/kind/b"));
        ASSERT_EQ(currentPath(), "/kind/b");
    }

    // Searches the rows as the proxy shows them, so the result fits the view and not the source
    // model. It is -1 when the run is hidden or absent.
    int rowOf(const std::string& path) const {
        for (int row = 0; row < proxy.rowCount(); ++row)
            if (proxy.run(row).path == path)
                return row;
        return -1;
    }
    // An empty text stands for no current row. A selection lost in an update thus shows up as a
    // failed comparison, without reading a row that does not exist.
    std::string currentPath() const {
        const QModelIndex current = view.currentIndex();
        return current.isValid() ? proxy.run(current.row()).path : std::string();
    }
    // The current row and the selection are kept apart by Qt, so both are checked. A row is listed
    // here when all of its columns are selected.
    QStringList selectedPaths() const {
        QStringList selected;
        const QModelIndexList rows = view.selectionModel()->selectedRows();
        for (const QModelIndex& index : rows)
            selected << QString::fromStdString(proxy.run(index.row()).path);
        return selected;
    }

    // The newest run comes first, the order setRuns is given throughout. A test may add to this
    // list and pass it on again, as the one with a period does.
    std::vector<RunEntry> runs = {run("c", at(16), AllAt(90)), run("b", at(15), AllAt(80)),
                                  run("a", at(14), AllAt(70))};
    // The order of these members matters. The proxy and the testers are built on the members above
    // them, and as members are destroyed from the last to the first, the view goes before the
    // proxy and the proxy before the model.
    RunTableModel model;
    RunTableProxy proxy{&model};
    QAbstractItemModelTester modelTester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QAbstractItemModelTester proxyTester{&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal};
    QTableView view;
};

// One update after another, each of which moves the selected run's row in the view: the view follows it
// by itself.
TEST_F(RunSelectionTest, TheSelectedRunStaysSelectedThroughUpdates) {
    // Each step starts from the rows the step before it left. The scores in the view run d 95, c
    // 90, b 80, a 70 (b at row 2), then d, b, a (row 1), then b 99, d, a (row 0). In the fourth
    // step b stays at row 0 of the view, while its row in the source model goes from 1 to 0. At
    // the end f and e with 100 stand above it.
    const struct {
        std::string name;
        std::vector<RunEntry> runs;
        int row; // where the selected run shows
    } updates[] = {
        {"a better run comes in above it",
         {run("d", at(17), AllAt(95)), run("c", at(16), AllAt(90)), run("b", at(15), AllAt(80)),
          run("a", at(14), AllAt(70))},
         2},
        {"a run above it is gone",
         {run("d", at(17), AllAt(95)), run("b", at(15), AllAt(80)), run("a", at(14), AllAt(70))},
         1},
        {"its own score changed and puts it on top",
         {run("d", at(17), AllAt(95)), run("b", at(15), AllAt(99)), run("a", at(14), AllAt(70))},
         0},
        {"its time changed and moves it in the list",
         {run("b", at(18), AllAt(99)), run("d", at(17), AllAt(95)), run("a", at(14), AllAt(70))},
         0},
        {"two better runs come in and one below it goes",
         {run("f", at(20), AllAt(100)), run("e", at(19), AllAt(100)), run("b", at(18), AllAt(99)),
          run("d", at(17), AllAt(95))},
         2},
    };
    // One recorder spans all the steps, so the check for resets after the loop covers every
    // update.
    const ModelSignals said(&model);
    for (const auto& update : updates) {
        model.setRuns(update.runs, moment(31, 12));
        // The steps share one test, so the step's name goes into the message to tell which of them
        // failed.
        EXPECT_EQ(currentPath(), "/kind/b") << update.name;
        EXPECT_EQ(view.currentIndex().row(), update.row) << update.name;
        EXPECT_EQ(selectedPaths(), QStringList{"/kind/b"}) << update.name;
    }
    EXPECT_EQ(said.resets(), 0);
}

// With a period chosen, the proxy filters as well as sorts: runs added in and before the period keep the
// selection too, and the one before it stays hidden.
TEST_F(RunSelectionTest, RunsAddedInAndBeforeThePeriodKeepTheSelection) {
    // The reference day is given rather than taken from the clock, so the week stays the same
    // whenever the test runs.
    proxy.setPeriod(RunPeriod::ThisWeek, QDate(2026, 12, 16)); // from Monday 14 December: all three
    ASSERT_EQ(currentPath(), "/kind/b");
    // The new run goes to the front and the old one to the back, which keeps the list newest
    // first. With 100 the old run would sort to the top and push b one row down if the period did
    // not hide it.
    runs.insert(runs.begin(), run("d", at(17), AllAt(85)));
    runs.push_back(run("z", at(7), AllAt(100)));
    model.setRuns(runs, moment(31, 12));
    // The source model keeps all five runs; leaving out the one of 7 December is the proxy's work
    // alone.
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(proxy.rowCount(), 4);
    EXPECT_EQ(currentPath(), "/kind/b");
    // The rows shown are c with 90, d with 85, b with 80 and a with 70.
    EXPECT_EQ(view.currentIndex().row(), 2); // after c and d
    EXPECT_EQ(selectedPaths(), QStringList{"/kind/b"});
}

// A child of a class as the reader gives it, its folder "/klas/<name>".
ClassChild child(const std::string& name, std::vector<RunEntry> runs) {
    // The child's own folder is also its single results folder, and no problem is set, so the
    // result stands for a child whose folder could be read. The folder is what folders() and the
    // selection test know a child by.
    ClassChild made;
    made.name = name;
    made.folder = "/klas/" + name;
    made.resultsFolders = {made.folder};
    made.runs = std::move(runs);
    return made;
}

QStringList folders(const ClassTableModel& model) {
    QStringList shown;
    for (const ClassChild& child : model.children())
        shown << QString::fromStdString(child.folder);
    return shown;
}

// Read as RunUpdateCase is: a list left out is empty and forbids that signal. There is no count of
// layout changes, since the children keep the order of their names in all these cases.
struct ClassUpdateCase {
    std::string name;
    std::vector<ClassChild> before; // in the order of their names, as the reader gives them
    std::vector<ClassChild> after;
    QStringList inserted;
    QStringList removed;
    QStringList changed;
};

// As with the runs, the fixture is empty and every case has models of its own.
class ClassTableUpdateTest : public ::testing::TestWithParam<ClassUpdateCase> {};

TEST_P(ClassTableUpdateTest, SaysWhatChangedChildByChild) {
    const ClassUpdateCase& row = GetParam();
    ClassTableModel model;
    ClassTableProxy proxy;
    proxy.setSourceModel(&model);
    // Sorted before the first fill, so insertions, removals and changes all pass through a proxy
    // that must find a sorted place for them. The proxy's tester watches that; the comparisons
    // below are about the source model.
    proxy.sort(ClassTableModel::FirstScoreColumn, Qt::DescendingOrder);
    QAbstractItemModelTester modelTester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setChildren(row.before);

    const ModelSignals said(&model);
    model.setChildren(row.after);
    EXPECT_EQ(said.resets(), 0);
    EXPECT_EQ(said.inserted(), row.inserted);
    EXPECT_EQ(said.removed(), row.removed);
    EXPECT_EQ(said.changed(), row.changed);

    // A model filled once with the new children is the measure: the updated one must hold the same
    // folders in the same order and show the same texts.
    ClassTableModel fresh;
    fresh.setChildren(row.after);
    EXPECT_EQ(folders(model), folders(fresh));
    EXPECT_EQ(allTexts(model), allTexts(fresh));
}

// A child is reported by its row in the class, not by the runs within it. When bram gets a first
// run, row 1 changes and nothing is inserted. A new child takes its place by name: bram between
// anna and cas comes in at row 1.
INSTANTIATE_TEST_SUITE_P(
    Children, ClassTableUpdateTest,
    ::testing::Values(
        ClassUpdateCase{"AFirstFillInsertsEveryChildAtOnce",
                        {},
                        {child("anna", {run("a1", at(14), AllAt(70))}), child("bram", {})},
                        {"0-1"}},
        ClassUpdateCase{"ANewChildIsInsertedInItsPlace",
                        {child("anna", {run("a1", at(14), AllAt(70))}), child("cas", {})},
                        {child("anna", {run("a1", at(14), AllAt(70))}), child("bram", {}), child("cas", {})},
                        {"1-1"}},
        ClassUpdateCase{"AChildGoneIsRemoved",
                        {child("anna", {run("a1", at(14), AllAt(70))}), child("bram", {}), child("cas", {})},
                        {child("anna", {run("a1", at(14), AllAt(70))}), child("cas", {})},
                        {},
                        {"1-1"}},
        ClassUpdateCase{"AChildWithANewRunChangesOnlyItsRow",
                        {child("anna", {run("a1", at(14), AllAt(70))}), child("bram", {}), child("cas", {})},
                        {child("anna", {run("a1", at(14), AllAt(70))}), child("bram", {run("b1", at(15), AllAt(50))}),
                         child("cas", {})},
                        {},
                        {},
                        {"1-1"}},
        ClassUpdateCase{"AChildWhoseFolderCannotBeReadChangesOnlyItsRow",
                        {child("anna", {run("a1", at(14), AllAt(70))}), child("bram", {})},
                        {child("anna", {run("a1", at(14), AllAt(70))}),
                         [] {
                             // Equal to the bram of the list before except for the problem, so
                             // nothing but the problem can account for the change of row 1.
                             ClassChild closed = child("bram", {});
                             closed.problem = "Geen toegang";
                             return closed;
                         }()},
                        {},
                        {},
                        {"1-1"}},
        ClassUpdateCase{"TheSameClassReadAgainSaysNothing",
                        {child("anna", {run("a1", at(14), AllAt(70))}),
                         child("bram", {run("b1", at(15), AllAt(50))})},
                        {child("anna", {run("a1", at(14), AllAt(70))}),
                         child("bram", {run("b1", at(15), AllAt(50))})}},
        ClassUpdateCase{"EmptyingRemovesEveryChildAtOnce",
                        {child("anna", {run("a1", at(14), AllAt(70))}), child("bram", {})},
                        {},
                        {},
                        {"0-1"}}),
    CaseName());

// The class table as the window shows it, sorted by a score with a child selected: a new child, and the
// selected child's own new run, leave the selection on that child.
TEST(ClassSelectionTest, TheSelectedChildStaysSelectedThroughUpdates) {
    ClassTableModel model;
    ClassTableProxy proxy;
    proxy.setSourceModel(&model);
    QAbstractItemModelTester modelTester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester proxyTester(&proxy, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QTableView view;
    view.setModel(&proxy);
    // By the first score from high to low anna with 70 stands at row 0 and cas with 40 at row 1,
    // which is why row 1 is selected below.
    model.setChildren({child("anna", {run("a1", at(14), AllAt(70))}), child("cas", {run("c1", at(14), AllAt(40))})});
    view.sortByColumn(ClassTableModel::FirstScoreColumn, Qt::DescendingOrder);
    const auto currentFolder = [&] {
        // The view's index belongs to the sorted proxy. It has to be mapped back before its row
        // can be used on the source model, where the children stand by name; without that the
        // folder of another child could be read.
        const QModelIndex current = view.currentIndex();
        return current.isValid() ? model.child(proxy.mapToSource(current).row()).folder : std::string();
    };
    view.selectRow(1);
    ASSERT_EQ(currentFolder(), "/klas/cas");

    // The steps build on each other. First bram 90 and anna 70 stand above cas 40, so cas is at
    // row 2. Then cas has runs of 100 and 40, newest first, and must come to the top; a plain
    // average of 70 would leave it below bram's 90. When anna goes, cas stays at row 0 in the view
    // but moves from row 2 to row 1 in the source model.
    const struct {
        std::string name;
        std::vector<ClassChild> children;
        int row;
    } updates[] = {
        {"a child with a better score comes in",
         {child("anna", {run("a1", at(14), AllAt(70))}), child("bram", {run("b1", at(15), AllAt(90))}),
          child("cas", {run("c1", at(14), AllAt(40))})},
         2},
        {"its own new run puts it on top",
         {child("anna", {run("a1", at(14), AllAt(70))}), child("bram", {run("b1", at(15), AllAt(90))}),
          child("cas", {run("c2", at(15), AllAt(100)), run("c1", at(14), AllAt(40))})},
         0},
        {"a child below it goes",
         {child("bram", {run("b1", at(15), AllAt(90))}),
          child("cas", {run("c2", at(15), AllAt(100)), run("c1", at(14), AllAt(40))})},
         0},
    };
    const ModelSignals said(&model);
    for (const auto& update : updates) {
        model.setChildren(update.children);
        EXPECT_EQ(currentFolder(), "/klas/cas") << update.name;
        EXPECT_EQ(view.currentIndex().row(), update.row) << update.name;
        // Exactly one whole row is selected, so the selection neither got lost nor grew when rows
        // came in beside it.
        EXPECT_EQ(view.selectionModel()->selectedRows().size(), 1) << update.name;
    }
    EXPECT_EQ(said.resets(), 0);
}

// A run of three sums with the answers given, each judged against the right one.
RunEntry sumsRun(const std::string& name, const RunTime& when, const std::vector<std::string>& answers) {
    static constexpr const char* Sums[] = {"3 + 4 =", "6 x 7 =", "8 - 5 ="};
    static constexpr const char* Right[] = {"7", "42", "3"};
    RunEntry entry = run(name, when, {NotDone, NotDone, NotDone, NotDone, NotDone});
    ExerciseAttempt attempt;
    for (std::size_t i = 0; i < answers.size(); ++i)
        attempt.questions.push_back(AnsweredQuestion{Sums[i], answers[i], Right[i], answers[i] == Right[i]});
    entry.run.add(Exercise::Arithmetic1, std::move(attempt));
    return entry;
}

// The class's most missed questions keep their rows while the questions stay in the list.
TEST(ClassMistakesUpdateTest, AQuestionKeepsItsRowWhileItIsMissed) {
    ClassTableModel table;
    ClassMistakesModel mistakes;
    QAbstractItemModelTester tester(&mistakes, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The table has to take the children first, because the mistakes are worked out from the table
    // as it stands when setClass is called.
    const auto update = [&](std::vector<ClassChild> children) {
        table.setChildren(std::move(children));
        mistakes.setClass(table);
    };
    // Both children answer 8 to the first sum, where 7 is right, and anna alone answers 41 to the
    // second, where 42 is right. Nobody misses the third, so it has no row.
    update({child("anna", {sumsRun("a1", at(14), {"8", "41", "3"})}),
            child("bram", {sumsRun("b1", at(14), {"8", "42", "3"})})});
    ASSERT_EQ(mistakes.rowCount(), 2); // 3 + 4 by two children, 6 x 7 by one

    // Each case starts from the one before. When bram gets the first sum right and misses the
    // second, 6 x 7 is missed by two children and 3 + 4 by anna alone, in her older run. The two
    // rows swap in one layout change and both say they changed, while 8 - 5 keeps row 2 in
    // silence. In the last case anna's older run is gone and her newer one has the third sum
    // right, so rows 1 and 2 leave together.
    const struct {
        std::string name;
        std::vector<ClassChild> children;
        QStringList inserted;
        QStringList removed;
        QStringList changed;
        int layoutChanges;
        QStringList questions; // in the order shown
    } cases[] = {
        {"the same class read again",
         {child("anna", {sumsRun("a1", at(14), {"8", "41", "3"})}),
          child("bram", {sumsRun("b1", at(14), {"8", "42", "3"})})},
         {}, {}, {}, 0, {"3 + 4 =", "6 x 7 ="}},
        {"a child misses the second sum once more",
         {child("anna", {sumsRun("a2", at(15), {"7", "41", "3"}), sumsRun("a1", at(14), {"8", "41", "3"})}),
          child("bram", {sumsRun("b1", at(14), {"8", "42", "3"})})},
         {}, {}, {"1-1"}, 0, {"3 + 4 =", "6 x 7 ="}},
        {"a new question is missed",
         {child("anna", {sumsRun("a2", at(15), {"7", "41", "4"}), sumsRun("a1", at(14), {"8", "41", "3"})}),
          child("bram", {sumsRun("b1", at(14), {"8", "42", "3"})})},
         {"2-2"}, {}, {}, 0, {"3 + 4 =", "6 x 7 =", "8 - 5 ="}},
        {"the second sum is missed by more children than the first",
         {child("anna", {sumsRun("a2", at(15), {"7", "41", "4"}), sumsRun("a1", at(14), {"8", "41", "3"})}),
          child("bram", {sumsRun("b1", at(14), {"7", "40", "3"})})},
         {}, {}, {"0-1"}, 1, {"6 x 7 =", "3 + 4 =", "8 - 5 ="}},
        {"a question no longer missed leaves",
         {child("anna", {sumsRun("a2", at(15), {"7", "41", "3"})}),
          child("bram", {sumsRun("b1", at(14), {"7", "40", "3"})})},
         {}, {"1-2"}, {"0-0"}, 0, {"6 x 7 ="}},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, made before the update, so the signals of earlier cases do
        // not add up.
        const ModelSignals said(&mistakes);
        update(c.children);
        EXPECT_EQ(said.resets(), 0) << c.name;
        EXPECT_EQ(said.inserted(), c.inserted) << c.name;
        EXPECT_EQ(said.removed(), c.removed) << c.name;
        EXPECT_EQ(said.changed(), c.changed) << c.name;
        EXPECT_EQ(said.layoutChanges(), c.layoutChanges) << c.name;
        // The questions are read from the model row by row, so the comparison covers their order
        // as well as their presence.
        QStringList questions;
        for (int row = 0; row < mistakes.rowCount(); ++row)
            questions << mistakes.index(row, ClassMistakesModel::QuestionColumn).data().toString();
        EXPECT_EQ(questions, c.questions) << c.name;
    }
}

// A child's most missed questions are brought up to date row by row: a question keeps its row while it is
// missed, so an update that changes nothing says nothing, and the rows are always those of a model filled
// afresh with the same runs.
TEST(MistakesUpdateTest, AQuestionKeepsItsRowWhileItIsMissed) {
    MistakesModel mistakes;
    QAbstractItemModelTester tester(&mistakes, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto update = [&mistakes](const std::vector<RunEntry>& runs) {
        std::vector<const RunEntry*> shown;
        for (const RunEntry& entry : runs)
            shown.push_back(&entry);
        mistakes.setRuns(shown);
    };
    update({sumsRun("a1", at(14), {"8", "41", "3"})});
    ASSERT_EQ(mistakes.rowCount(), 2); // 3 + 4 and 6 x 7, once each

    const struct {
        std::string name;
        std::vector<RunEntry> runs;
        QStringList inserted;
        QStringList removed;
        QStringList changed;
        int layoutChanges;
        QStringList questions; // in the order shown
    } cases[] = {
        {"the same runs read again",
         {sumsRun("a1", at(14), {"8", "41", "3"})},
         {},
         {},
         {},
         0,
         {"3 + 4 =", "6 x 7 ="}},
        {"a run added misses the second sum again",
         {sumsRun("a2", at(15), {"7", "41", "3"}), sumsRun("a1", at(14), {"8", "41", "3"})},
         {},
         {},
         {"0-1"},
         1,
         {"6 x 7 =", "3 + 4 ="}},
        {"a run changed: it misses the third sum too",
         {sumsRun("a2", at(15), {"7", "41", "4"}), sumsRun("a1", at(14), {"8", "41", "3"})},
         {"2-2"},
         {},
         {},
         0,
         {"6 x 7 =", "3 + 4 =", "8 - 5 ="}},
        {"a run removed: the first sum is no longer missed",
         {sumsRun("a2", at(15), {"7", "41", "4"})},
         {},
         {"1-1"},
         {"0-1"},
         0,
         {"6 x 7 =", "8 - 5 ="}},
    };
    for (const auto& c : cases) {
        const ModelSignals said(&mistakes);
        update(c.runs);
        EXPECT_EQ(said.resets(), 0) << c.name;
        EXPECT_EQ(said.inserted(), c.inserted) << c.name;
        EXPECT_EQ(said.removed(), c.removed) << c.name;
        EXPECT_EQ(said.changed(), c.changed) << c.name;
        EXPECT_EQ(said.layoutChanges(), c.layoutChanges) << c.name;
        QStringList questions;
        for (int row = 0; row < mistakes.rowCount(); ++row)
            questions << mistakes.index(row, MistakesModel::QuestionColumn).data().toString();
        EXPECT_EQ(questions, c.questions) << c.name;
        MistakesModel fresh;
        std::vector<const RunEntry*> shown;
        for (const RunEntry& entry : c.runs)
            shown.push_back(&entry);
        fresh.setRuns(shown);
        EXPECT_EQ(allTexts(mistakes), allTexts(fresh)) << c.name;
    }
}

// A chart's lines and axes, to see that they stay the same objects.
struct ChartParts {
    // Plain pointers that own nothing and are good only as long as the chart lives. Comparing two
    // of these lists compares the objects themselves, so a line replaced by an equal one would be
    // noticed.
    QList<QAbstractSeries*> series;
    QList<QAbstractAxis*> axes;
};
ChartParts parts(QChart& chart) { return {chart.series(), chart.axes()}; }

QList<QPointF> points(QChart& chart, Exercise exercise) {
    // Takes the exercise's number as the position of its line, so the chart must hold its lines in
    // the order of the exercises, all as QLineSeries. The test checks that there are five before
    // it calls this.
    return qobject_cast<QLineSeries*>(chart.series().at(static_cast<int>(exercise)))->points();
}

QCategoryAxis* sequenceAxis(QChart& chart) {
    // Null when the chart has no horizontal axis or when the first one is not a category axis. The
    // callers use the result straight away, so a chart must have been filled with setRuns first.
    const auto axes = chart.axes(Qt::Horizontal);
    return axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis*>(axes.first());
}

// The pointers lead into the given vector, which must stay alive and unchanged while they are in
// use. The test passes lists that belong to its parameter, which outlive the chart.
std::vector<const RunEntry*> pointers(const std::vector<RunEntry>& runs) {
    std::vector<const RunEntry*> made;
    for (const RunEntry& entry : runs)
        made.push_back(&entry);
    return made;
}

// Runs on following days, one per score, the first exercise only; newest first.
std::vector<RunEntry> dailyRuns(const std::vector<double>& scoresOldestFirst, int firstDay = 1) {
    // Every month is taken to have 28 days, which keeps each date valid without a calendar. Day 28
    // gives month 1 + 27 / 28 = 1 and day 28; day 30 gives month 1 + 29 / 28 = 2 and day 1 + 29 %
    // 28 = 2, so 2 February.
    std::vector<RunEntry> runs;
    for (std::size_t i = 0; i < scoresOldestFirst.size(); ++i) {
        const int day = firstDay + static_cast<int>(i);
        RunTime when{2026, 1 + (day - 1) / 28, 1 + (day - 1) % 28, 9, 0, 0, 0};
        // Put in at the front, so scores given oldest first come out as runs newest first, the
        // order the reader uses. The run named r0 is the oldest.
        runs.insert(runs.begin(), run("r" + std::to_string(i), when,
                                      {scoresOldestFirst[i], NotDone, NotDone, NotDone, NotDone}));
    }
    return runs;
}

// In a point x is the run's number, counted from 1 at the oldest, and y the score. The dates are
// written as day and month, so "10-01" is 10 January.
struct ChartCase {
    std::string name;
    std::vector<RunEntry> before;
    std::vector<RunEntry> after;
    QList<QPointF> spelling; // the first exercise's points after the update
    QStringList dates;       // the labels along the runs
};

class ScoreChartUpdateTest : public ::testing::TestWithParam<ChartCase> {};

TEST_P(ScoreChartUpdateTest, KeepsItsLinesAndTakesTheNewPoints) {
    const ChartCase& row = GetParam();
    ScoreChart chart;
    chart.setRuns(pointers(row.before));
    // Taken after the first setRuns, also when that list is empty as in TheFirstRuns: a chart
    // without runs must already have its five lines and two axes.
    const ChartParts first = parts(chart);
    ASSERT_EQ(first.series.size(), 5);
    ASSERT_EQ(first.axes.size(), 2);

    chart.setRuns(pointers(row.after));
    const ChartParts then = parts(chart);
    // Pointer for pointer and in the same order: the update may change what the lines hold but may
    // not replace them.
    EXPECT_EQ(then.series, first.series);
    EXPECT_EQ(then.axes, first.axes);
    for (int e = 0; e < 5; ++e)
        EXPECT_EQ(then.series[e]->name(), exerciseName(AllExercises[static_cast<std::size_t>(e)]));
    EXPECT_EQ(points(chart, Exercise::Spelling1), row.spelling);
    // These runs did the first exercise only: the other lines have no points, and stay in the legend.
    for (const Exercise exercise : {Exercise::Arithmetic1, Exercise::Riddle})
        EXPECT_TRUE(points(chart, exercise).isEmpty()) << exerciseTitle(exercise);
    // The labels are compared in full, so any date left over from the runs before would make this
    // fail.
    EXPECT_EQ(sequenceAxis(chart)->categoriesLabels(), row.dates);

    // The same as a chart drawn afresh from the new runs.
    ScoreChart fresh;
    // The expected values above cover one line and the labels. The fresh chart is the measure for
    // the rest: title, summary, all lines, and the range and title of the axis.
    fresh.setRuns(pointers(row.after));
    EXPECT_EQ(chart.title(), fresh.title());
    EXPECT_EQ(chart.summary(), fresh.summary());
    for (const Exercise exercise : AllExercises)
        EXPECT_EQ(points(chart, exercise), points(fresh, exercise)) << exerciseTitle(exercise);
    // The range has to follow the new number of runs in both directions, as some cases grow the
    // list and others shrink or empty it.
    EXPECT_EQ(sequenceAxis(chart)->min(), sequenceAxis(fresh)->min());
    EXPECT_EQ(sequenceAxis(chart)->max(), sequenceAxis(fresh)->max());
    EXPECT_EQ(sequenceAxis(chart)->titleText(), sequenceAxis(fresh)->titleText());
    // Whether the separate points are drawn is a setting of the line, which survives because the
    // line does. Comparing it with a new chart shows whether it was set again for the new runs.
    const ChartParts drawnAfresh = parts(fresh);
    for (int e = 0; e < 5; ++e)
        EXPECT_EQ(qobject_cast<QLineSeries*>(then.series[e])->pointsVisible(),
                  qobject_cast<QLineSeries*>(drawnAfresh.series[e])->pointsVisible());
}

// An update counts only the runs that came, went or changed; what it shows is always what a model filled
// afresh with the same runs shows, whatever came before.
TEST(MistakesUpdateTest, ShowsWhatAModelFilledAfreshShows) {
    const auto unreadable = [](RunEntry entry) {
        entry.badReason = "geen uitkomsten";
        return entry;
    };
    const struct {
        std::string name;
        std::vector<RunEntry> runs;
    } steps[] = {
        {"two runs", {sumsRun("a2", at(15), {"7", "41", "4"}), sumsRun("a1", at(14), {"8", "41", "3"})}},
        {"a run read again with another wrong answer",
         {sumsRun("a2", at(15), {"7", "40", "4"}), sumsRun("a1", at(14), {"8", "41", "3"})}},
        {"a run that can no longer be read",
         {sumsRun("a2", at(15), {"7", "40", "4"}), unreadable(sumsRun("a1", at(14), {"8", "41", "3"}))}},
        {"one file given twice",
         {sumsRun("a1", at(14), {"8", "41", "3"}), sumsRun("a1", at(14), {"8", "41", "3"}),
          sumsRun("a2", at(15), {"7", "40", "4"})}},
        {"each file once again", {sumsRun("a1", at(14), {"8", "41", "3"}), sumsRun("a3", at(16), {"", "", ""})}},
        {"the same again, every run a new copy",
         {sumsRun("a1", at(14), {"8", "41", "3"}), sumsRun("a3", at(16), {"", "", ""})}},
        {"no runs", {}},
        {"a run after none", {sumsRun("a4", at(17), {"8", "42", "3"})}},
    };
    MistakesModel mistakes;
    for (const auto& step : steps) {
        mistakes.setRuns(pointers(step.runs));
        MistakesModel fresh;
        fresh.setRuns(pointers(step.runs));
        EXPECT_EQ(allTexts(mistakes), allTexts(fresh)) << step.name;
    }
}

// A line whose points stay the same is left as it is: only the lines that changed are drawn anew.
TEST(ScoreChartLinesTest, OnlyALineThatChangedTakesNewPoints) {
    ScoreChart chart;
    chart.setRuns(pointers(dailyRuns({50, 60})));
    std::vector<std::unique_ptr<QSignalSpy>> replaced;
    for (QAbstractSeries* series : chart.series())
        replaced.push_back(
            std::make_unique<QSignalSpy>(qobject_cast<QLineSeries*>(series), &QXYSeries::pointsReplaced));
    ASSERT_EQ(replaced.size(), ExerciseCount);

    // The newest run's first exercise scored otherwise: that line changes; the others, without points, not.
    chart.setRuns(pointers(dailyRuns({50, 70})));
    for (std::size_t e = 0; e < ExerciseCount; ++e)
        EXPECT_EQ(replaced[e]->size(), AllExercises[e] == Exercise::Spelling1 ? 1 : 0)
            << exerciseTitle(AllExercises[e]);
    EXPECT_EQ(points(chart, Exercise::Spelling1), (QList<QPointF>{{1, 50}, {2, 70}}));

    // The same runs again: nothing changes.
    chart.setRuns(pointers(dailyRuns({50, 70})));
    for (std::size_t e = 0; e < ExerciseCount; ++e)
        EXPECT_EQ(replaced[e]->size(), AllExercises[e] == Exercise::Spelling1 ? 1 : 0)
            << exerciseTitle(AllExercises[e]);
}

// Thirty runs: the moving average over the last ten.
QList<QPointF> averagedOverTen(const std::vector<double>& scores) {
    // Works the expected points out on its own, apart from the chart. Until there are ten runs it
    // averages those there are: for 100, 50, 100 the first points are 100, 75 and about 83.3. The
    // scores must come oldest first.
    QList<QPointF> made;
    for (std::size_t n = 0; n < scores.size(); ++n) {
        // The window runs from n - 9 up to and including n, ten scores. Below 9 the start is held
        // at 0, as an unsigned subtraction would wrap round to a huge number. For n = 9 it starts
        // at 0, for n = 10 at 1.
        const std::size_t from = n >= 9 ? n - 9 : 0;
        double sum = 0;
        for (std::size_t i = from; i <= n; ++i)
            sum += scores[i];
        made.append(QPointF(static_cast<double>(n + 1), sum / static_cast<double>(n - from + 1)));
    }
    return made;
}

std::vector<double> thirtyScores() {
    // Alternating 100 and 50 tells averaged points from plain ones: every full window of ten holds
    // five of each and gives 75, a score that none of the runs has.
    std::vector<double> scores;
    for (int i = 0; i < 30; ++i)
        scores.push_back(i % 2 == 0 ? 100 : 50);
    return scores;
}

// Ten thousand runs: the line is given no more points than a chart shows, and keeps its ends and extremes.
TEST(ScoreChartLinesTest, ALineOverThousandsOfRunsKeepsItsEndsAndExtremes) {
    std::vector<double> scores;
    for (int i = 0; i < 10000; ++i)
        scores.push_back(i >= 6000 && i < 6010 ? 0 : (i % 3 == 0 ? 90 : 60));
    std::vector<RunEntry> runs;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const int day = static_cast<int>(i);
        const RunTime when{2000 + day / 336, 1 + (day % 336) / 28, 1 + day % 28, 9, 0, 0, 0};
        runs.push_back(run("r" + std::to_string(i), when, {scores[i], NotDone, NotDone, NotDone, NotDone}));
    }
    ScoreChart chart;
    chart.setRuns(pointers(runs));

    const QList<QPointF> all = averagedOverTen(scores);
    const QList<QPointF> shown = points(chart, Exercise::Spelling1);
    EXPECT_LE(shown.size(), ScoreChart::MostPointsPerLine);
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.front(), all.front());
    EXPECT_EQ(shown.back(), all.back());
    const auto byScore = [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); };
    EXPECT_TRUE(shown.contains(*std::min_element(all.begin(), all.end(), byScore)));
    EXPECT_TRUE(shown.contains(*std::max_element(all.begin(), all.end(), byScore)));
    for (const QPointF& point : shown)
        EXPECT_TRUE(all.contains(point)) << point.x();
}

// Thirty runs do not get a label each. The six expected ones belong to runs 1, 7, 13, 18, 24 and
// 30, which are 1 + 29 * k / 5 rounded for k from 0 to 5. Run 30 falls on day 30, which
// dailyRuns() writes as 2 February, so the last label is "02-02".
INSTANTIATE_TEST_SUITE_P(
    Runs, ScoreChartUpdateTest,
    ::testing::Values(
        ChartCase{"ARunMore", dailyRuns({50, 60}), dailyRuns({50, 60, 70}), {{1, 50}, {2, 60}, {3, 70}},
                  {"01-01", "02-01", "03-01"}},
        ChartCase{"FewerRunsInAShorterPeriod", dailyRuns({50, 60, 70}, 5), dailyRuns({70}, 7), {{1, 70}}, {"07-01"}},
        ChartCase{"NoRunsAnyMore", dailyRuns({50, 60}), {}, {}, {}},
        ChartCase{"TheFirstRuns", {}, dailyRuns({80, 40}, 10), {{1, 80}, {2, 40}}, {"10-01", "11-01"}},
        ChartCase{"ManyRunsAreAveraged", dailyRuns({50, 60}), dailyRuns(thirtyScores()),
                  averagedOverTen(thirtyScores()), {"01-01", "07-01", "13-01", "18-01", "24-01", "02-02"}}),
    CaseName());

} // namespace
} // namespace leerkist::overview
