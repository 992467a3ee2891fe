// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's window on the offscreen platform, over a folder with a child's three runs and a file that
// is no run: rows, scores and colours, the chart, the details of a run, what goes wrong most, following a
// run as it is written, the exports, the keyboard, and the program as a process.
#include "overview/DisplayText.h"
#include "overview/ResultatenProgram.h"
#include "overview/ResultsOverviewWindow.h"
#include "overview/RunTableModel.h"

#include "support/ResultsRunWriter.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// GoogleTest prints texts in its messages as text.
void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace leerkist::overview {
namespace {

using testsupport::localTime;
using testsupport::ResultsRunWriter;

// Waits, handling events, until `done` holds or two seconds have passed; gives whether it held.
bool waitFor(const std::function<bool()>& done) {
    QDeadlineTimer deadline(2000);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(20);
    return done();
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
    void SetUp() override {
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

        window = std::make_unique<ResultsOverviewWindow>(folder_.path());
        window->show();
        runs = control<QTableView>("runTable")->model();
    }

    void TearDown() override {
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

    QTemporaryDir folder_;
    std::unique_ptr<ResultsOverviewWindow> window;
    QAbstractItemModel* runs = nullptr;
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

TEST_F(ResultsWindowTest, ListsWhatGoesWrongMostOverAllRuns) {
    auto* list = control<QListWidget>("mistakeList");
    ASSERT_GE(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("REKENEN 1: 12 + 15 = — 3 van 4 keer fout"));
}

TEST_F(ResultsWindowTest, FollowsTheRunTheChildIsDoing) {
    const ResultsRunWriter w(resultsFile().toStdString());
    w.arithmetic(arithmeticSheet2(), {"48", "14", "330", "704", "0", "0", "0", "0"}, NumberItemStyle::Plain, false);
    EXPECT_TRUE(waitFor([&] { return cellText(runs, 0, Score(3)) == QStringLiteral("50 %"); }))
        << "while the score box is up: " << cellText(runs, 0, Score(3)).toStdString();
    w.arithmetic(arithmeticSheet2(), {"48", "14", "330", "704", "96", "11", "198", "0"}, NumberItemStyle::Plain);
    EXPECT_TRUE(waitFor([&] { return cellText(runs, 0, Score(3)) == QStringLiteral("87,5 % (2×)"); }))
        << cellText(runs, 0, Score(3)).toStdString();

    // The next run starts: the file is kept in the history folder and a new row appears on top.
    w.spelling1(1, 0, localTime(2026, 12, 16, 11, 0, 0));
    EXPECT_TRUE(waitFor([&] { return runs->rowCount() == 5; }));
    EXPECT_EQ(cellText(runs, 0, Score(0)), QStringLiteral("100 %"));
    EXPECT_EQ(cellText(runs, 1, RunTableModel::WhenColumn), QStringLiteral("2026-12-16 11:00:00"));
}

TEST_F(ResultsWindowTest, PdfReportHoldsTheTableAndCsvHasItsColumns) {
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("verslag.pdf"));
    ASSERT_EQ(window->savePdf(pdf), QString());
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
    for (const QString& expected :
         {QStringLiteral("Leerkist resultaten"), QStringLiteral("2026-12-16 10:00:00"), QStringLiteral("87,5 % (2×)"),
          QStringLiteral("22,2 %"), QStringLiteral("SPELLEN 2"), QStringLiteral("Score per oefening"),
          QStringLiteral("12 + 15 = — 3 van 4 keer fout"), QStringLiteral("Geen uitkomstenbestand")})
        EXPECT_TRUE(page.contains(expected)) << expected.toStdString() << "\n" << page.toStdString();
    EXPECT_EQ(raw.count(QLatin1Char('\f')), 1) << "one page";

    const QString csv = out.filePath(QStringLiteral("tabel.csv"));
    ASSERT_EQ(window->saveCsv(csv), QString());
    QFile table(csv);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = table.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5); // header, three runs, and nothing after the last line end
    EXPECT_EQ(lines[0], "\xEF\xBB\xBF" "Datum en tijd;Uitgave;SPELLEN 1;REKENEN 1;SPELLEN 2;REKENEN 2;RAADSEL\r");
    EXPECT_EQ(lines[2], "2026-12-16 10:00:00;stil;100;87,5;100;100;100\r");
    EXPECT_EQ(lines[3], "2026-12-15 09:00:00;muziek;75;75;100;50;0\r");
    EXPECT_TRUE(lines[1].endsWith(";stil;50;100;22,2222222222222;;\r")) << lines[1].toStdString();

    // Never over a results file, nor into the history folder.
    EXPECT_NE(window->saveCsv(resultsFile()), QString());
    EXPECT_NE(window->savePdf(historyFile(QStringLiteral("verslag.pdf"))), QString());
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
    EXPECT_EQ(visited, (QStringList{"folderButton", "pdfButton", "csvButton", "runTable", "scoreChart", "mistakeList",
                                    "detailsTable"}));
}

TEST(ResultatenDesktopEntry, WindowClassIsTheDesktopEntrysStartupWMClass) {
    const QSettings entry(QStringLiteral(LEERKIST_SOURCE_DIR "/packaging/io.github.leerkist.Resultaten.desktop"),
                          QSettings::IniFormat);
    const QString appName = QApplication::applicationName();
    const QString desktopName = QGuiApplication::desktopFileName();
    prepareResultatenApplication(*qApp);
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
    EXPECT_TRUE(table.readAll().endsWith(";stil;75;75;100;50;0\r\n"));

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
