// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's window on the offscreen platform, over a folder with a child's three runs and a file that
// is no run: rows, scores, colours and marks, sorting, the period, the chart, the details of a run, what
// goes wrong most, following a run as it is written, the exports, the keyboard, remembering between starts,
// and the program as a process. Every model the window shows is checked by Qt's model tester throughout.
#include "overview/analysis/DisplayText.h"
#include "overview/models/ScoreColours.h"
#include "overview/app/OverviewProgram.h"
#include "overview/widgets/OverviewWindow.h"
#include "overview/analysis/RunPeriod.h"
#include "overview/models/RunTableModel.h"
#include "overview/storage/RunIndex.h"

#include "IsolatedSettings.h"
#include "SaveThroughDialog.h"
#include "WindowReading.h"
#include "support/NoLogins.h"
#include "support/PermissionsHold.h"
#include "support/ResultsRunWriter.h"

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStatusBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

// GoogleTest prints texts in its messages as text.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace leerkist::overview {

using results::AllExercises;
namespace {

using testsupport::knowsNoLogin;
using testsupport::localTime;
using testsupport::ResultsRunWriter;

// Every model behind a view of the window, checked by Qt's tester on every change while the test runs; a
// broken rule of the model interface stops the test program.
std::vector<std::unique_ptr<QAbstractItemModelTester>> testModels(const QWidget& window) {
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    const auto tables = window.findChildren<QTableView*>();
    for (const QTableView* table : tables) {
        testers.push_back(std::make_unique<QAbstractItemModelTester>(
            table->model(), QAbstractItemModelTester::FailureReportingMode::Fatal));
        if (const auto* proxy = qobject_cast<const QSortFilterProxyModel*>(table->model()))
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                proxy->sourceModel(), QAbstractItemModelTester::FailureReportingMode::Fatal));
    }
    return testers;
}

QString cellText(const QAbstractItemModel* model, int row, int column) {
    return model->index(row, column).data().toString();
}

// A child's three runs as the exercise programs leave them: the oldest with the music edition and every
// exercise once, the second silent with the first sums done twice and a total that was changed by hand,
// the latest (still UitkomstenKind.txt) left after the second spelling exercise. Beside them, a file that
// is no results file.
class ResultsWindowTest : public ::testing::Test {
protected:
    static inline const QDateTime CurrentRunWrote = QDateTime(QDate(2026, 12, 16), QTime(10, 20));

    void SetUp() override {
        forgetWindowState();
        ASSERT_TRUE(folder_.isValid());
        const ResultsRunWriter w(resultsFile().toStdString());
        w.workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Parenthesised);
        w.spelling1(15, 0, localTime(2026, 12, 15, 9, 0, 0));
        w.arithmetic(arithmeticSheet1(), {"5", "2", "9", "1", "35", "1", "28", "9"}, NumberItemStyle::Plain);
        w.arithmetic(arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "28", "9"}, NumberItemStyle::Plain);
        w.spelling2({"huiskat", "allebei", "kattenfamilie", "horen", "symbool", "gevangenschap", "kunnen", "leeuw",
                     "slapen"});
        w.arithmetic(arithmeticSheet2(), {"48", "14", "330", "704", "96", "11", "198", "244"}, NumberItemStyle::Plain);
        w.riddle({"Kat", "Aap", "Tijger", "Zeehond", "Ezel", "Eend", "Leeuw", "Wolf", "V"});
        w.spelling1(5, 5, localTime(2026, 12, 16, 10, 0, 0));
        w.arithmetic(arithmeticSheet1(), {"5", "2", "9", "1", "35", "10", "27", "9"}, NumberItemStyle::Plain);
        w.spelling2({"huiskat", "allebei"});
        // The second run's file, with its last total changed by hand to a score the answers do not give.
        const QString second = historyFile(QStringLiteral("UitkomstenKind 2026-12-16 10.00.00.txt"));
        QFile edit(second);
        ASSERT_TRUE(edit.open(QIODevice::ReadOnly));
        QByteArray bytes = edit.readAll();
        edit.close();
        bytes.replace("In totaal 8 goed en 1 fout.  RESULT is 88.8888888888889% goed.",
                      "In totaal 9 goed en 0 fout.  RESULT is 100% goed.");
        ASSERT_TRUE(edit.open(QIODevice::WriteOnly | QIODevice::Truncate));
        edit.write(bytes);
        edit.close();
        QFile bad(historyFile(QStringLiteral("UitkomstenKind 2026-12-13 09.00.00.txt")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.write("melk\r\nbrood\r\n");
        bad.close();
        // The run going on last wrote at 10:20 that morning, and it is 10:30 now: still going on.
        QFile current(resultsFile());
        ASSERT_TRUE(current.open(QIODevice::ReadWrite));
        ASSERT_TRUE(current.setFileTime(CurrentRunWrote, QFileDevice::FileModificationTime));
        current.close();

        window = std::make_unique<OverviewWindow>(folder_.path(), knowsNoLogin);
        window->setNow(CurrentRunWrote.addSecs(10 * 60));
        window->show();
        ASSERT_TRUE(readWhole(*window));
        runs = control<QTableView>("runTable")->model();
        testers_ = testModels(*window);
    }

    void TearDown() override {
        testers_.clear();
        window.reset();
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible()) << "window left open: " << w->objectName().toStdString();
    }

    QString resultsFile() const { return folder_.filePath(QStringLiteral("UitkomstenKind.txt")); }
    QString historyFile(const QString& name) const { return folder_.filePath(QStringLiteral("Uitkomsten/") + name); }

    template <class T> T* control(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The rows' times in the order shown.
    QStringList shownTimes() const {
        QStringList times;
        for (int row = 0; row < runs->rowCount(); ++row)
            times << cellText(runs, row, RunTableModel::WhenColumn);
        return times;
    }

    QString selectedTime() const {
        const QModelIndex current = control<QTableView>("runTable")->currentIndex();
        return cellText(runs, current.row(), RunTableModel::WhenColumn);
    }

    QTemporaryDir folder_;
    std::unique_ptr<OverviewWindow> window;
    QAbstractItemModel* runs = nullptr;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers_;
};

constexpr int Score(int exercise) { return RunTableModel::FirstScoreColumn + exercise; }

TEST_F(ResultsWindowTest, ListsEveryRunNewestFirstWithItsScoresInColour) {
    ASSERT_EQ(runs->rowCount(), 4);
    EXPECT_EQ(cellText(runs, 1, RunTableModel::WhenColumn), QStringLiteral("2026-12-16 10:00:00"));
    EXPECT_EQ(cellText(runs, 2, RunTableModel::WhenColumn), QStringLiteral("2026-12-15 09:00:00"));
    EXPECT_EQ(cellText(runs, 1, RunTableModel::EditionColumn), QStringLiteral("stil"));
    EXPECT_EQ(cellText(runs, 2, RunTableModel::EditionColumn), QStringLiteral("muziek"));

    const struct {
        int row;
        int column;
        QString text;
        QColor background; // invalid where the cell is empty
    } cells[] = {
        {0, Score(0), QStringLiteral("50 %"), scoreBackground(50)},
        {0, Score(1), QStringLiteral("100 %"), scoreBackground(100)},
        {0, Score(2), QStringLiteral("22,2 %"), scoreBackground(22.2)},
        {0, Score(3), QString(), QColor()},
        {0, Score(4), QString(), QColor()},
        {1, Score(1), QStringLiteral("87,5 % (2×)"), scoreBackground(87.5)},
        {1, Score(4), QStringLiteral("100 % !"), scoreBackground(100)},
        {2, Score(1), QStringLiteral("75 %"), scoreBackground(75)},
        {2, Score(4), QStringLiteral("0 %"), scoreBackground(0)},
    };
    for (const auto& c : cells) {
        const QModelIndex index = runs->index(c.row, c.column);
        EXPECT_EQ(index.data().toString(), c.text) << c.row << "," << c.column;
        EXPECT_EQ(index.data(Qt::BackgroundRole).value<QColor>(), c.background) << c.row << "," << c.column;
    }
    // Three bands, three colours.
    EXPECT_NE(scoreBackground(100), scoreBackground(60));
    EXPECT_NE(scoreBackground(60), scoreBackground(40));
    EXPECT_NE(scoreBackground(100), scoreBackground(40));

    EXPECT_TRUE(cellText(runs, 1, RunTableModel::RemarkColumn).contains(QStringLiteral("klopt niet")));
    EXPECT_EQ(cellText(runs, 3, RunTableModel::RemarkColumn), QStringLiteral("Geen uitkomstenbestand"));
    EXPECT_EQ(cellText(runs, 3, Score(0)), QString());
    // A screen reader hears what the band means as well as the score, and the colour after it.
    EXPECT_EQ(runs->index(0, Score(2)).data(Qt::AccessibleTextRole).toString(), QStringLiteral("22,2 %, laag (oranje)"));
    EXPECT_EQ(runs->index(1, Score(1)).data(Qt::AccessibleTextRole).toString(),
              QStringLiteral("87,5 %, hoog (blauw), 2 keer gedaan"));
    EXPECT_EQ(runs->index(0, Score(3)).data(Qt::AccessibleTextRole).toString(), QStringLiteral("niet gedaan"));
}

// The text as shown decides the colour: one text never shows in two colours, and the legend's edges hold.
TEST(ScoreBands, TheRoundedTextDecidesTheBand) {
    const struct {
        double percent;
        QString shown;
        ScoreBand band;
    } cases[] = {
        {0, QStringLiteral("0 %"), ScoreBand::Low},
        {40, QStringLiteral("40 %"), ScoreBand::Low},
        {40.04, QStringLiteral("40 %"), ScoreBand::Low},
        {40.1, QStringLiteral("40,1 %"), ScoreBand::Middle},
        {40.5, QStringLiteral("40,5 %"), ScoreBand::Middle},
        {66.6666666666667, QStringLiteral("66,7 %"), ScoreBand::Middle},
        {80, QStringLiteral("80 %"), ScoreBand::Middle},
        {80.04, QStringLiteral("80 %"), ScoreBand::Middle},
        {80.1, QStringLiteral("80,1 %"), ScoreBand::High},
        {80.5, QStringLiteral("80,5 %"), ScoreBand::High},
        {99.96, QStringLiteral("100 %"), ScoreBand::High},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentDisplay(c.percent), c.shown) << c.percent;
        EXPECT_EQ(scoreBand(c.percent), c.band) << c.percent;
        EXPECT_EQ(scoreBackground(c.percent), bandBackground(c.band)) << c.percent;
    }
    EXPECT_NE(bandBackground(ScoreBand::Low), bandBackground(ScoreBand::Middle));
    EXPECT_NE(bandBackground(ScoreBand::Middle), bandBackground(ScoreBand::High));
    // The legend names the first and last value of each band as they are shown.
    EXPECT_TRUE(scoreLegend().contains(QStringLiteral("blauw 80,1 % en meer, geel 40,1 tot en met 80 %, oranje 40 % en minder")));
}

TEST_F(ResultsWindowTest, ChartHasOneLinePerExerciseWithAPointPerRunThatDidIt) {
    QChart* chart = control<QChartView>("scoreChart")->chart();
    const auto series = chart->series();
    ASSERT_EQ(series.size(), 5);
    const int expectedPoints[] = {3, 3, 3, 2, 2};
    for (int e = 0; e < 5; ++e) {
        auto* line = qobject_cast<QLineSeries*>(series[e]);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->name(), exerciseName(AllExercises[static_cast<std::size_t>(e)]));
        EXPECT_EQ(line->count(), expectedPoints[e]) << line->name().toStdString();
    }
    // Oldest first: REKENEN 1 went from 75 to 87.5 to 100.
    auto* sums = qobject_cast<QLineSeries*>(series[1]);
    EXPECT_EQ(sums->at(0).y(), 75.0);
    EXPECT_EQ(sums->at(2).y(), 100.0);
    EXPECT_LT(sums->at(0).x(), sums->at(2).x());
}

TEST_F(ResultsWindowTest, DetailsShowEachAnswerAsTypedAndMarkATotalThatDoesNotMatch) {
    auto* table = control<QTableView>("runTable");
    auto* details = control<QTableView>("detailsTable")->model();
    table->setCurrentIndex(runs->index(1, 0));

    auto rowWith = [details](const QString& exercise, const QString& question) {
        for (int r = 0; r < details->rowCount(); ++r)
            if (cellText(details, r, 0) == exercise && cellText(details, r, 1) == question)
                return r;
        return -1;
    };
    const int sum = rowWith(QStringLiteral("REKENEN 1 (2e keer)"), QStringLiteral("12 + 15 ="));
    ASSERT_GE(sum, 0);
    EXPECT_EQ(cellText(details, sum, 2), QStringLiteral("28"));
    EXPECT_EQ(cellText(details, sum, 3), QStringLiteral("27"));
    EXPECT_EQ(cellText(details, sum, 4), QStringLiteral("fout"));
    const int first = rowWith(QStringLiteral("REKENEN 1 (1e keer)"), QStringLiteral("30 : 3 ="));
    ASSERT_GE(first, 0);
    EXPECT_EQ(cellText(details, first, 2), QStringLiteral("1"));

    const int riddleTotal = rowWith(QStringLiteral("RAADSEL"), QStringLiteral("Totaal volgens het bestand"));
    ASSERT_GE(riddleTotal, 0);
    EXPECT_EQ(cellText(details, riddleTotal, 2), QStringLiteral("9 goed, 0 fout (100 %)"));
    EXPECT_EQ(cellText(details, riddleTotal, 3), QStringLiteral("opnieuw nagekeken: 8 goed, 1 fout"));
    EXPECT_EQ(cellText(details, riddleTotal, 4), QStringLiteral("klopt niet"));
    const int wordsTotal = rowWith(QStringLiteral("SPELLEN 2"), QStringLiteral("Totaal volgens het bestand"));
    EXPECT_EQ(cellText(details, wordsTotal, 4), QStringLiteral("klopt"));
    EXPECT_TRUE(control<QLabel>("runNotesLabel")->text().contains(QStringLiteral("RAADSEL: het bestand zegt 9 goed")));

    // A file that is no run shows its reason and no rows.
    table->setCurrentIndex(runs->index(3, 0));
    EXPECT_EQ(details->rowCount(), 0);
    EXPECT_TRUE(control<QLabel>("runNotesLabel")->text().contains(QStringLiteral("Geen uitkomstenbestand")));
}

TEST_F(ResultsWindowTest, ListsWhatGoesWrongMostWithTheChildsWrongAnswers) {
    auto* mistakes = control<QTableView>("mistakesTable")->model();
    ASSERT_GE(mistakes->rowCount(), 2);
    EXPECT_EQ(cellText(mistakes, 0, 0), QStringLiteral("REKENEN 1"));
    EXPECT_EQ(cellText(mistakes, 0, 1), QStringLiteral("12 + 15 ="));
    EXPECT_EQ(cellText(mistakes, 0, 2), QStringLiteral("3 van 4 keer"));
    EXPECT_EQ(cellText(mistakes, 0, 3), QStringLiteral("\"28\" (3×)"));
    // Every question answered wrong at least once is listed, not only the first ten.
    EXPECT_EQ(mistakes->rowCount(), 23);
    const int spellingRow = [mistakes] {
        for (int r = 0; r < mistakes->rowCount(); ++r)
            if (cellText(mistakes, r, 1) == QStringLiteral("horen"))
                return r;
        return -1;
    }();
    ASSERT_GE(spellingRow, 0);
    EXPECT_EQ(cellText(mistakes, spellingRow, 3), QStringLiteral("(leeg)"));
}

TEST_F(ResultsWindowTest, FollowsTheRunTheChildIsDoing) {
    const ResultsRunWriter w(resultsFile().toStdString());
    w.arithmetic(arithmeticSheet2(), {"48", "14", "330", "704", "0", "0", "0", "0"}, NumberItemStyle::Plain, false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cellText(runs, 0, Score(3)) == QStringLiteral("50 %"); }))
        << "while the score box is up: " << cellText(runs, 0, Score(3)).toStdString();
    w.arithmetic(arithmeticSheet2(), {"48", "14", "330", "704", "96", "11", "198", "0"}, NumberItemStyle::Plain);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cellText(runs, 0, Score(3)) == QStringLiteral("87,5 % (2×)"); }))
        << cellText(runs, 0, Score(3)).toStdString();

    // The next run starts: the file is kept in the history folder and a new row appears on top.
    w.spelling1(1, 0, localTime(2026, 12, 16, 11, 0, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs->rowCount() == 5; }));
    EXPECT_EQ(cellText(runs, 0, Score(0)), QStringLiteral("100 %"));
    EXPECT_EQ(cellText(runs, 1, RunTableModel::WhenColumn), QStringLiteral("2026-12-16 11:00:00"));
}

TEST_F(ResultsWindowTest, SortsByAnyColumnAndKeepsTheSelectedRunThroughLiveUpdates) {
    auto* table = control<QTableView>("runTable");
    // REKENEN 1 from low to high: 75 (15-12), 87,5 (16-12), 100 (the run going on); the unreadable file
    // has no score and comes first.
    table->sortByColumn(Score(1), Qt::AscendingOrder);
    const QString current = cellText(runs, 3, RunTableModel::WhenColumn);
    EXPECT_EQ(shownTimes(), (QStringList{QStringLiteral("2026-12-13 09:00:00"), QStringLiteral("2026-12-15 09:00:00"),
                                         QStringLiteral("2026-12-16 10:00:00"), current}));
    table->setCurrentIndex(runs->index(1, Score(1)));
    ASSERT_EQ(selectedTime(), QStringLiteral("2026-12-15 09:00:00"));

    // The run going on drops to 62,5 % in REKENEN 1 and moves up; the selection stays with its run.
    const ResultsRunWriter w(resultsFile().toStdString());
    w.arithmetic(arithmeticSheet1(), {"5", "2", "9", "1", "35", "1", "2", "8"}, NumberItemStyle::Plain);
    EXPECT_TRUE(QTest::qWaitFor([&] { return cellText(runs, 1, Score(1)) == QStringLiteral("62,5 % (2×)"); }))
        << shownTimes().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(selectedTime(), QStringLiteral("2026-12-15 09:00:00"));

    // A new run begins: one more row, still sorted, the same run selected.
    w.spelling1(1, 0, localTime(2026, 12, 16, 11, 0, 0));
    EXPECT_TRUE(QTest::qWaitFor([&] { return runs->rowCount() == 5; }));
    EXPECT_EQ(selectedTime(), QStringLiteral("2026-12-15 09:00:00"));
    EXPECT_EQ(cellText(runs, 0, Score(1)), QString()); // the new run has no sums yet
    for (int row = 2; row < runs->rowCount(); ++row)
        EXPECT_LE(runs->index(row - 1, Score(1)).data(RunTableModel::ScoreRole).toDouble(),
                  runs->index(row, Score(1)).data(RunTableModel::ScoreRole).toDouble());
    // The run is named by its own time, not by the name of the file it was kept in, which says when the next
    // run replaced it.
    EXPECT_TRUE(control<QLabel>("runNotesLabel")->text().startsWith(QStringLiteral("Keer van ") + selectedTime()))
        << control<QLabel>("runNotesLabel")->text().toStdString();
    EXPECT_TRUE(control<QLabel>("runNotesLabel")->toolTip().contains(QStringLiteral("/Uitkomsten/UitkomstenKind 2026-")))
        << control<QLabel>("runNotesLabel")->toolTip().toStdString();

    // Sorting by another column keeps it too.
    table->sortByColumn(RunTableModel::WhenColumn, Qt::AscendingOrder);
    EXPECT_EQ(shownTimes().constFirst(), QStringLiteral("2026-12-13 09:00:00"));
    EXPECT_EQ(selectedTime(), QStringLiteral("2026-12-15 09:00:00"));
}

TEST_F(ResultsWindowTest, ThePeriodDecidesTheTableTheChartTheMistakesAndTheExports) {
    // The run going on last wrote on Monday 21 December.
    QFile current(resultsFile());
    ASSERT_TRUE(current.open(QIODevice::ReadWrite));
    ASSERT_TRUE(current.setFileTime(QDateTime(QDate(2026, 12, 21), QTime(12, 0)), QFileDevice::FileModificationTime));
    current.close();
    ASSERT_TRUE(pollAndRead(*window));
    QTemporaryDir out;
    const QString csv = out.filePath(QStringLiteral("tabel.csv"));

    const struct {
        RunPeriod period;
        QDate today;
        QStringList times; // newest first
    } cases[] = {
        {RunPeriod::Everything, QDate(2026, 12, 21),
         {"2026-12-21 12:00:00", "2026-12-16 10:00:00", "2026-12-15 09:00:00", "2026-12-13 09:00:00"}},
        {RunPeriod::ThisWeek, QDate(2026, 12, 21), {"2026-12-21 12:00:00"}},
        {RunPeriod::ThisWeek, QDate(2026, 12, 20), {"2026-12-21 12:00:00", "2026-12-16 10:00:00", "2026-12-15 09:00:00"}},
        {RunPeriod::ThisMonth, QDate(2026, 12, 1),
         {"2026-12-21 12:00:00", "2026-12-16 10:00:00", "2026-12-15 09:00:00", "2026-12-13 09:00:00"}},
        {RunPeriod::ThisMonth, QDate(2027, 1, 5), {}},
        {RunPeriod::SchoolYear, QDate(2027, 7, 31),
         {"2026-12-21 12:00:00", "2026-12-16 10:00:00", "2026-12-15 09:00:00", "2026-12-13 09:00:00"}},
        {RunPeriod::SchoolYear, QDate(2027, 8, 1), {}},
    };
    auto* mistakes = control<QTableView>("mistakesTable")->model();
    auto* spelling = qobject_cast<QLineSeries*>(control<QChartView>("scoreChart")->chart()->series().at(0));
    for (const auto& c : cases) {
        window->setPeriod(c.period, c.today);
        const std::string label = periodName(c.period).toStdString() + " " + c.today.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(shownTimes(), c.times) << label;
        EXPECT_EQ(control<QComboBox>("periodChoice")->currentData().toInt(), static_cast<int>(c.period)) << label;
        // The unreadable file has no score to draw.
        const auto readable = c.times.size() - (c.times.contains(QStringLiteral("2026-12-13 09:00:00")) ? 1 : 0);
        spelling = qobject_cast<QLineSeries*>(control<QChartView>("scoreChart")->chart()->series().at(0));
        ASSERT_NE(spelling, nullptr);
        EXPECT_EQ(spelling->count(), readable) << label;
        // 12 + 15 was answered wrong only before the run going on.
        const bool earlierRuns = c.times.contains(QStringLiteral("2026-12-16 10:00:00"));
        EXPECT_EQ(mistakes->rowCount() > 0 && cellText(mistakes, 0, 1) == QStringLiteral("12 + 15 ="), earlierRuns)
            << label;
        ASSERT_EQ(savedThroughDialog(*window, "saveCsvAction", csv), QString());
        QFile table(csv);
        ASSERT_TRUE(table.open(QIODevice::ReadOnly));
        EXPECT_EQ(table.readAll().count("\r\n"), c.times.size() + 1) << label;
    }
}

// The run chosen stays chosen over a change of period while the period shows it, its details beside it; a
// period that leaves it out shows no details, and the run is chosen again when a period brings it back.
TEST_F(ResultsWindowTest, TheRunChosenIsKeptOverAChangeOfPeriodWhileItIsShown) {
    QFile current(resultsFile());
    ASSERT_TRUE(current.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        current.setFileTime(QDateTime(QDate(2026, 12, 21), QTime(12, 0)), QFileDevice::FileModificationTime));
    current.close();
    ASSERT_TRUE(pollAndRead(*window));
    auto* table = control<QTableView>("runTable");
    const QString chosen = QStringLiteral("2026-12-16 10:00:00");
    table->setCurrentIndex(runs->index(static_cast<int>(shownTimes().indexOf(chosen)), 0));
    ASSERT_EQ(selectedTime(), chosen);
    const struct {
        RunPeriod period;
        QDate today;
        bool shown;
    } cases[] = {
        {RunPeriod::ThisWeek, QDate(2026, 12, 20), true},
        {RunPeriod::ThisWeek, QDate(2026, 12, 21), false},
        {RunPeriod::Everything, QDate(2026, 12, 21), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(periodName(c.period).toStdString() + " " + c.today.toString(Qt::ISODate).toStdString());
        window->setPeriod(c.period, c.today);
        const QString notes = control<QLabel>("runNotesLabel")->text();
        if (c.shown) {
            EXPECT_EQ(selectedTime(), chosen);
            EXPECT_TRUE(notes.startsWith(QStringLiteral("Keer van ") + chosen)) << notes.toStdString();
            EXPECT_GT(control<QTableView>("detailsTable")->model()->rowCount(), 0);
        } else {
            EXPECT_FALSE(table->currentIndex().isValid());
            EXPECT_EQ(notes, QString());
        }
    }
}

// Every mark comes from the model: the window, the report and the CSV show the same ones.
TEST_F(ResultsWindowTest, TheMarksAreTheSameInTheWindowTheReportAndTheCsv) {
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("verslag.pdf"));
    const QString csv = out.filePath(QStringLiteral("tabel.csv"));
    ASSERT_EQ(savedThroughDialog(*window, "savePdfAction", pdf), QString());
    ASSERT_EQ(savedThroughDialog(*window, "saveCsvAction", csv), QString());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000)) << "pdftotext (poppler-utils) did not run";
    const QString report = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QFile table(csv);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QString csvText = QString::fromUtf8(table.readAll());

    const struct {
        int row;
        int column;
        QString shown;   // in the window and the report
        QString inCsv;   // in the run's line of the CSV
    } marks[] = {
        {1, Score(1), QStringLiteral("87,5 % (2×)"), QStringLiteral("REKENEN 1 (2×)")},
        {1, Score(4), QStringLiteral("100 % !"), QStringLiteral("RAADSEL !")},
        {1, RunTableModel::RemarkColumn, QStringLiteral("klopt niet met de antwoorden"),
         QStringLiteral("klopt niet met de antwoorden")},
        {0, RunTableModel::RemarkColumn, QStringLiteral("nog bezig"), QStringLiteral("nog bezig")},
        {3, RunTableModel::RemarkColumn, QStringLiteral("Geen uitkomstenbestand"), QStringLiteral("Geen uitkomstenbestand")},
    };
    for (const auto& m : marks) {
        EXPECT_EQ(cellText(runs, m.row, m.column), m.shown);
        EXPECT_TRUE(report.contains(m.shown)) << m.shown.toStdString() << "\n" << report.toStdString();
        const QString when = cellText(runs, m.row, RunTableModel::WhenColumn);
        const QString line = csvText.section(when, 1, 1).section(QStringLiteral("\r\n"), 0, 0);
        EXPECT_TRUE(line.contains(m.inCsv)) << m.inCsv.toStdString() << " in " << line.toStdString();
    }
}

TEST_F(ResultsWindowTest, PdfReportHoldsTheTableAndCsvHasItsColumns) {
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("verslag.pdf"));
    ASSERT_EQ(savedThroughDialog(*window, "savePdfAction", pdf), QString());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5) == "%PDF-");
    file.close();

    QProcess text;
    // In reading order, with every run of blanks and line ends made one blank: a cell's text may wrap.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000)) << "pdftotext (poppler-utils) did not run";
    ASSERT_EQ(text.exitCode(), 0) << text.readAllStandardError().toStdString();
    const QString raw = QString::fromUtf8(text.readAllStandardOutput());
    const QString page = raw.simplified();
    // The child is the folder's name (pdftotext may split a name at its hyphen).
    EXPECT_TRUE(QString(page).remove(QLatin1Char(' ')).contains(QStringLiteral("Leerkistresultatenvan") +
                                                                 QFileInfo(folder_.path()).fileName()));
    for (const QString& expected :
         {QStringLiteral("Periode: alle keren"),
          QStringLiteral("2026-12-16 10:00:00"), QStringLiteral("87,5 % (2×)"), QStringLiteral("22,2 %"),
          QStringLiteral("SPELLEN 2"), QStringLiteral("blauw 80,1 % en meer"),
          QStringLiteral("Laatste score per oefening: SPELLEN 1 50 %"),
          QStringLiteral("REKENEN 1 12 + 15 = 3 van 4 keer \"28\" (3×)"), QStringLiteral("Geen uitkomstenbestand"),
          QStringLiteral("Details van de laatste keer"), QStringLiteral("allebei")})
        EXPECT_TRUE(page.contains(expected)) << expected.toStdString() << "\n" << page.toStdString();
    EXPECT_GE(raw.count(QLatin1Char('\f')), 1);

    const QString csv = out.filePath(QStringLiteral("tabel.csv"));
    ASSERT_EQ(savedThroughDialog(*window, "saveCsvAction", csv), QString());
    QFile table(csv);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = table.readAll().split('\n');
    ASSERT_EQ(lines.size(), 6); // header, three runs, the file that is no run, nothing after the last line end
    EXPECT_EQ(lines[0], "\xEF\xBB\xBF"
                        "Datum en tijd;Uitgave;SPELLEN 1;REKENEN 1;SPELLEN 2;REKENEN 2;RAADSEL;Opmerkingen\r");
    EXPECT_EQ(lines[2], "2026-12-16 10:00:00;stil;100;87,5;100;100;100;"
                        "\"REKENEN 1 (2×); RAADSEL !; klopt niet met de antwoorden\"\r");
    EXPECT_EQ(lines[3], "2026-12-15 09:00:00;muziek;75;75;100;50;0;\r");
    EXPECT_TRUE(lines[1].endsWith(";stil;50;100;22,2;;;nog bezig\r")) << lines[1].toStdString();
    EXPECT_EQ(lines[4], "2026-12-13 09:00:00;;;;;;;Geen uitkomstenbestand\r");

    // Never over a results file, nor into the history folder.
    QFile results(resultsFile());
    ASSERT_TRUE(results.open(QIODevice::ReadOnly));
    const QByteArray resultsBefore = results.readAll();
    results.close();
    EXPECT_NE(savedThroughDialog(*window, "saveCsvAction", resultsFile()), QString());
    ASSERT_TRUE(results.open(QIODevice::ReadOnly));
    EXPECT_EQ(results.readAll(), resultsBefore);
    EXPECT_NE(savedThroughDialog(*window, "savePdfAction", historyFile(QStringLiteral("verslag.pdf"))),
              QString());
    EXPECT_FALSE(QFile::exists(historyFile(QStringLiteral("verslag.pdf"))));
}

TEST_F(ResultsWindowTest, TabReachesEveryControlAndEachHasAName) {
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* first = control<QPushButton>("folderButton");
    first->setFocus();
    QStringList visited;
    for (int step = 0; step < 20; ++step) {
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        EXPECT_FALSE(now->accessibleName().isEmpty()) << now->objectName().toStdString();
        visited << now->objectName();
        QTest::keyClick(now, Qt::Key_Tab);
        if (QApplication::focusWidget() == first)
            break;
    }
    EXPECT_EQ(visited,
              (QStringList{"folderButton", "pdfButton", "csvButton", "parentSheetButton", "periodChoice",
                           "runTable", "mistakesTable", "runNotesLabel", "detailsTable"}));
}

TEST_F(ResultsWindowTest, ActionsHaveTheStandardKeysAndTheButtonsMnemonics) {
    const struct {
        const char* action;
        QKeySequence::StandardKey keys;
        QKeySequence fallback; // where the platform's theme has no key for it
        const char* button;    // the button that does the same, if any
        QString mnemonic;
    } cases[] = {
        {"openFolderAction", QKeySequence::Open, QKeySequence(QStringLiteral("Ctrl+O")), "folderButton",
         QStringLiteral("Alt+M")},
        {"savePdfAction", QKeySequence::Save, QKeySequence(QStringLiteral("Ctrl+S")), "pdfButton", QStringLiteral("Alt+P")},
        {"saveCsvAction", QKeySequence::SaveAs, QKeySequence(QStringLiteral("Ctrl+Shift+S")), "csvButton",
         QStringLiteral("Alt+C")},
        {"quitAction", QKeySequence::Quit, QKeySequence(QStringLiteral("Ctrl+Q")), nullptr, QString()},
    };
    for (const auto& c : cases) {
        const auto* action = window->findChild<QAction*>(QString::fromLatin1(c.action));
        ASSERT_NE(action, nullptr) << c.action;
        const QList<QKeySequence> standard = QKeySequence::keyBindings(c.keys);
        EXPECT_EQ(action->shortcuts(), standard.isEmpty() ? QList<QKeySequence>{c.fallback} : standard) << c.action;
        if (c.button != nullptr) {
            EXPECT_EQ(QKeySequence::mnemonic(control<QPushButton>(c.button)->text()), QKeySequence(c.mnemonic))
                << c.button;
        }
    }
}

// Where the window asks the desktop to open a file: a test's own handler of file addresses.
class OpenedFiles : public QObject {
    Q_OBJECT
public:
    explicit OpenedFiles(QObject* parent = nullptr) : QObject(parent) {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
    }
    ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    OpenedFiles(const OpenedFiles&) = delete;
    OpenedFiles& operator=(const OpenedFiles&) = delete;
    QStringList paths;

public slots:
    void open(const QUrl& url) { paths << url.toLocalFile(); }
};

// Help → Handleiding (F1) has the desktop open the teacher's handbook where the package installs it, beside
// the program.
TEST_F(ResultsWindowTest, F1OpensTheHandbookWhereThePackageInstallsIt) {
    auto* handbook = window->findChild<QAction*>(QStringLiteral("handbookAction"));
    ASSERT_NE(handbook, nullptr);
    EXPECT_TRUE(handbook->shortcuts().contains(QKeySequence(Qt::Key_F1)));
    const OpenedFiles opened;
    handbook->trigger();
    EXPECT_EQ(opened.paths, QStringList{QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                        QStringLiteral("/../share/doc/leerkist/handleiding.md"))});
}

// What the window remembers between starts: the folder, its size and place (moved onto a screen when it
// would be off every one), the splitters and the period.
class RememberingTest : public ::testing::Test {
protected:
    // The default folder is a folder of the test's own, not yet there, never the user's ~/Leerkist.
    void SetUp() override {
        forgetWindowState();
        ASSERT_TRUE(home_.isValid());
        oldHome_ = qEnvironmentVariable("LEERKIST_HOME");
        hadHome_ = qEnvironmentVariableIsSet("LEERKIST_HOME");
        qputenv("LEERKIST_HOME", QFile::encodeName(home_.filePath(QStringLiteral("Leerkist"))));
    }
    void TearDown() override {
        forgetWindowState();
        if (hadHome_)
            qputenv("LEERKIST_HOME", QFile::encodeName(oldHome_));
        else
            qunsetenv("LEERKIST_HOME");
    }

private:
    QTemporaryDir home_;
    QString oldHome_;
    bool hadHome_ = false;
};

TEST_F(RememberingTest, TheNextStartOpensAsTheLastEnded) {
    QTemporaryDir folder;
    const QString defaultFolder = OverviewWindow::defaultFolder();
    auto first = std::make_unique<OverviewWindow>(folder.path(), knowsNoLogin);
    first->show();
    ASSERT_TRUE(readWhole(*first));
    const QRect area = first->screen()->availableGeometry();
    first->setGeometry(area.left() + 40, area.top() + 30, 1000, 640);
    auto* parts = first->findChild<QSplitter*>(QStringLiteral("partsSplitter"));
    parts->setSizes({100, 200, 250});
    const QList<int> partSizes = parts->sizes();
    first->setPeriod(RunPeriod::ThisMonth, QDate(2026, 12, 16));
    first->close();
    first.reset();

    auto second = std::make_unique<OverviewWindow>(knowsNoLogin);
    second->show();
    ASSERT_TRUE(readWhole(*second));
    EXPECT_EQ(second->folder(), folder.path());
    EXPECT_EQ(second->geometry(), QRect(area.left() + 40, area.top() + 30, 1000, 640));
    EXPECT_EQ(second->findChild<QSplitter*>(QStringLiteral("partsSplitter"))->sizes(), partSizes);
    EXPECT_EQ(second->findChild<QComboBox*>(QStringLiteral("periodChoice"))->currentData().toInt(),
              static_cast<int>(RunPeriod::ThisMonth));

    // A place that is on no screen any more is not kept.
    second->move(area.right() + 3000, area.bottom() + 3000);
    second->close();
    second.reset();
    OverviewWindow third(folder.path(), knowsNoLogin);
    third.show();
    // Qt brings the window back onto the screen (its frame may still reach over the edge by its width).
    const QRect restored = third.geometry();
    EXPECT_TRUE(area.contains(restored)) << restored.x() << "," << restored.y() << " " << restored.width() << "x"
                                         << restored.height() << " in " << area.width() << "x" << area.height();

    // A folder that is gone is not offered again: the next start finds that, says so and opens the default,
    // and so does the one after it.
    third.close();
    const QString gone = folder.path();
    ASSERT_TRUE(folder.remove());
    auto fourth = std::make_unique<OverviewWindow>(knowsNoLogin);
    fourth->show();
    ASSERT_TRUE(readWhole(*fourth));
    EXPECT_EQ(fourth->folder(), defaultFolder);
    EXPECT_EQ(fourth->statusBar()->currentMessage(),
              QStringLiteral("De map van de vorige keer, %1, is er niet meer.").arg(gone));
    const QString status = fourth->findChild<QLabel*>(QStringLiteral("statusLabel"))->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("De map ") + defaultFolder + QStringLiteral(" is er nog niet")))
        << status.toStdString();
    fourth->close();
    fourth.reset();
    OverviewWindow fifth(knowsNoLogin);
    fifth.show();
    ASSERT_TRUE(readWhole(fifth));
    EXPECT_EQ(fifth.folder(), defaultFolder);
    EXPECT_EQ(fifth.statusBar()->currentMessage(), QString());
    fifth.close();
}

TEST_F(RememberingTest, AFirstStartWithoutTheFolderSaysWhatToDoAndOffersTheChooser) {
    QTemporaryDir home;
    const QString missing = home.filePath(QStringLiteral("Leerkist"));
    OverviewWindow window(missing, knowsNoLogin);
    window.show();
    ASSERT_TRUE(readWhole(window));
    const QString status = window.findChild<QLabel*>(QStringLiteral("statusLabel"))->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("De map ") + missing + QStringLiteral(" is er nog niet: laat het kind"))) << status.toStdString();
    EXPECT_TRUE(status.endsWith(QLatin1Char('.')));
    EXPECT_FALSE(status.contains(QStringLiteral(". "))) << "one sentence";
    auto* chooser = window.findChild<QPushButton*>(QStringLiteral("firstFolderButton"));
    EXPECT_TRUE(chooser->isVisible());

    // Once the child has practised, the folder is there and the offer goes.
    ASSERT_TRUE(QDir().mkpath(missing));
    ResultsRunWriter((missing + QStringLiteral("/UitkomstenKind.txt")).toStdString())
        .spelling1(15, 0, localTime(2026, 12, 16, 9, 0, 0));
    ASSERT_TRUE(pollAndRead(window));
    EXPECT_FALSE(chooser->isVisible());
    window.close();
}

// A cache folder the teacher may not write in (mode 0555; for root too, whose power to pass over modes the
// index's thread is started without): the runs are read and shown, and the status bar says truthfully that
// the index cannot be kept there and why; the folder is never called missing.
TEST(ResultsWindowIndex, WithoutAPlaceForItsIndexTheWindowShowsTheRunsAndSaysWhy) {
    forgetWindowState();
    // The cache folder of this test program's home, made anew for this test and given back afterwards.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString before = cache + QStringLiteral(".before");
    ASSERT_TRUE(!QFileInfo::exists(cache) || QDir().rename(cache, before));
    const std::unique_ptr<const QString, void (*)(const QString*)> giveBack(&before, [](const QString* kept) {
        const QString made = kept->chopped(static_cast<qsizetype>(std::strlen(".before")));
        QFile::setPermissions(made, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QDir(made).removeRecursively();
        if (QFileInfo::exists(*kept))
            QDir().rename(*kept, made);
    });
    ASSERT_TRUE(QDir().mkpath(cache));
    ASSERT_TRUE(QFile::setPermissions(cache, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                 QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
    const QString indexFolder = QFileInfo(RunIndex::defaultPath()).absolutePath();
    ASSERT_TRUE(indexFolder.startsWith(cache + QLatin1Char('/'))) << indexFolder.toStdString();

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ResultsRunWriter((folder.path() + QStringLiteral("/UitkomstenKind.txt")).toStdString())
        .workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
    std::unique_ptr<OverviewWindow> window;
    {
        const testsupport::PermissionsHoldOnThisThread permissionsHold;
        window = std::make_unique<OverviewWindow>(folder.path(), knowsNoLogin);
    }
    window->show();
    ASSERT_TRUE(readWhole(*window));
    EXPECT_EQ(window->findChild<QTableView*>(QStringLiteral("runTable"))->model()->rowCount(), 1);
    EXPECT_EQ(window->statusBar()->currentMessage(),
              QStringLiteral("Kan hier geen index bijhouden van wat al gelezen is (%1: Geen toegang): elk bestand "
                             "wordt gelezen, dat duurt alleen langer.")
                  .arg(indexFolder));
    const QString status = window->findChild<QLabel*>(QStringLiteral("statusLabel"))->text();
    EXPECT_FALSE(status.contains(QStringLiteral("Bestaat niet"))) << status.toStdString();
    EXPECT_FALSE(QFileInfo::exists(indexFolder));
    window->close();
}

TEST(ResultatenDesktopEntry, WindowClassIsTheDesktopEntrysStartupWMClass) {
    const QSettings entry(QStringLiteral(LEERKIST_SOURCE_DIR "/packaging/io.github.leerkist.Resultaten.desktop"),
                          QSettings::IniFormat);
    const QString appName = QApplication::applicationName();
    const QString desktopName = QGuiApplication::desktopFileName();
    prepareOverviewApplication(*qApp);
    EXPECT_EQ(entry.value(QStringLiteral("Desktop Entry/StartupWMClass")).toString(), QApplication::applicationName());
    EXPECT_EQ(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
              QStringLiteral("io.github.leerkist.Resultaten.desktop"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    QApplication::setApplicationName(appName);
    QGuiApplication::setDesktopFileName(desktopName);
}

// The exports without a window, as a script runs them.
class ResultatenProcessTest : public ::testing::Test {
protected:
    struct Outcome {
        int exitCode = -1;
        QString errors;
    };
    Outcome run(const QStringList& arguments) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.insert(QStringLiteral("HOME"), out_.path());
        environment.remove(QStringLiteral("LEERKIST_HOME"));
        // The index of what was read goes to the home above, never to the user's cache.
        environment.remove(QStringLiteral("XDG_CACHE_HOME"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(LEERKIST_RESULTATEN_PROGRAM), arguments);
        EXPECT_TRUE(program.waitForFinished(30000));
        return {program.exitCode(), QString::fromUtf8(program.readAllStandardError())};
    }
    QTemporaryDir out_;
};

TEST_F(ResultatenProcessTest, ExportsEndWithZeroOrOneWithOneLineOnStandardError) {
    QTemporaryDir folder;
    ResultsRunWriter((folder.path() + QStringLiteral("/UitkomstenKind.txt")).toStdString())
        .workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
    const QString csv = out_.filePath(QStringLiteral("uit.csv"));
    const QString pdf = out_.filePath(QStringLiteral("uit.pdf"));

    EXPECT_EQ(run({QStringLiteral("--csv"), csv, folder.path()}).exitCode, 0);
    QFile table(csv);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    EXPECT_TRUE(table.readAll().endsWith(";stil;75;75;100;50;0;laatste keer\r\n"));

    EXPECT_EQ(run({QStringLiteral("--pdf"), pdf, folder.path()}).exitCode, 0);
    EXPECT_GT(QFileInfo(pdf).size(), 1000);

    for (const QString& option : {QStringLiteral("--csv"), QStringLiteral("--pdf")}) {
        const Outcome missing = run({option, out_.filePath(QStringLiteral("x")), folder.filePath(QStringLiteral("weg"))});
        EXPECT_EQ(missing.exitCode, 1);
        EXPECT_TRUE(missing.errors.endsWith(QLatin1Char('\n')));
        EXPECT_EQ(missing.errors.count(QLatin1Char('\n')), 1) << missing.errors.toStdString();
        EXPECT_TRUE(missing.errors.contains(QStringLiteral("Bestaat niet"))) << missing.errors.toStdString();
    }
    // Without a folder: ~/Leerkist, which does not exist in this home.
    EXPECT_EQ(run({QStringLiteral("--csv"), csv}).exitCode, 1);
}

} // namespace
} // namespace leerkist::overview

#include "ResultsWindowTest.moc"
