// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's exports of a class of 27 children with ten weeks of runs each: a class report with each
// child's report is made while the window answers, and every export made that way holds what the command
// line's own functions make at once of the same folder.
#include "IsolatedSettings.h"
#include "SaveThroughDialog.h"
#include "WindowReading.h"

#include "overview/analysis/ChildNames.h"
#include "overview/models/ClassTableModel.h"
#include "overview/models/RunTableModel.h"
#include "overview/models/RunTableProxy.h"
#include "overview/reports/ResultsExport.h"
#include "overview/widgets/OverviewWindow.h"

#include "support/ClassReading.h"
#include "support/NoLogins.h"
#include "support/PdfText.h"
#include "support/ResultsRunWriter.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace leerkist::overview {

using results::ClassChild;
namespace {

using testsupport::ClassReading;
using testsupport::knowsNoLogin;
using testsupport::localTime;
using testsupport::ResultsRunWriter;

constexpr int Children = 27;
constexpr int Weeks = 10;
constexpr int RunsAWeek = 5;

// The now of the window and of the test's own models: after the last run, never the clock's.
const QDateTime Now(QDate(2027, 1, 3), QTime(10, 0));

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A child's run table as the window shows it, made by the test from what it read itself.
struct ChildTable {
    ChildTable(const ClassChild& shown, const PeriodRange& range, int sortColumn, Qt::SortOrder order)
        : child(shown) {
        runs.setRuns(child.runs, Now);
        proxy.setRange(range);
        proxy.sort(sortColumn, order);
    }
    ClassChild child;
    RunTableModel runs;
    RunTableProxy proxy{&runs};
};

class BackgroundExportTest : public ::testing::Test {
  protected:
    // The class is written once for all the cases of a run: five runs a week from Monday 5 October 2026 for
    // each child, with its own number of copies tried again.
    static void SetUpTestSuite() {
        classFolder_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(classFolder_->isValid());
        for (int child = 0; child < Children; ++child) {
            const QString folder = classFolder_->filePath(QStringLiteral("kind %1").arg(child + 1));
            ASSERT_TRUE(QDir().mkpath(folder));
            const ResultsRunWriter writer((folder + QStringLiteral("/UitkomstenKind.txt")).toStdString());
            for (int week = 0; week < Weeks; ++week)
                for (int day = 0; day < RunsAWeek; ++day)
                    writer.workedRun(localTime(2026, 10, 5 + 7 * week + day, 9, child, 0),
                                     NumberItemStyle::Plain, 15, (child + week + day) % 7);
        }
    }
    static void TearDownTestSuite() { classFolder_.reset(); }

    void SetUp() override {
        forgetWindowState();
        window = std::make_unique<OverviewWindow>(classFolder_->path(), knowsNoLogin);
        window->show();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !window->isReading(); }, 60000));
        window->setNow(Now);
        window->setPeriod(RunPeriod::Everything, QDate(2027, 1, 3));

        // The same class read by the test, over the same period at the same now.
        ClassReading reading(classFolder_->path().toStdString(), nullptr, knowsNoLogin);
        std::string problem;
        children = reading.read(&problem);
        ASSERT_EQ(problem, "");
        ASSERT_EQ(children.size(), std::size_t(Children));
        classTable.setChildren(children);
        classTable.setPeriod(RunPeriod::Everything, QDate(2027, 1, 3));
        classTable.setNow(Now);
    }

    void TearDown() override {
        window.reset();
        QApplication::processEvents();
    }

    // Saves through the window's action and its save dialog, at the test's now (the window judges its runs
    // again every minute by the clock); gives the error it ended with.
    QString saved(const char* action, const QString& path) {
        window->setNow(Now);
        return savedThroughDialog(*window, action, path);
    }

    // Writes bytes made at once to a file of the test's, as the command line writes them.
    QString writtenAtOnce(const QString& path, const QByteArray& bytes) const {
        return writeExport(classExportPlace(classTable, classFolder_->path()), path, bytes);
    }

    static std::unique_ptr<QTemporaryDir> classFolder_;
    std::unique_ptr<OverviewWindow> window;
    std::vector<ClassChild> children;
    ClassTableModel classTable;
    QTemporaryDir out;
};

std::unique_ptr<QTemporaryDir> BackgroundExportTest::classFolder_;

// While the class report with each child's report is made, the GUI thread goes on handling its events: a
// timer on it ticks while the status bar says the report is being made. The report holds what is made at
// once with the command line's function.
TEST_F(BackgroundExportTest, TheWindowAnswersWhileAClassReportWithEachChildsReportIsMade) {
    auto* perChild = window->findChild<QCheckBox*>(QStringLiteral("perChildCheck"));
    ASSERT_NE(perChild, nullptr);
    perChild->setChecked(true);

    int ticksWhileMade = 0;
    qint64 longestWait = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        if (window->statusBar()->currentMessage() == QStringLiteral("De PDF wordt gemaakt\u2026"))
            ++ticksWhileMade;
        longestWait = std::max(longestWait, sinceTick.restart());
    });
    const QString report = out.filePath(QStringLiteral("klas.pdf"));
    QElapsedTimer making;
    making.start();
    sinceTick.start();
    ticker.start(0);
    ASSERT_EQ(saved("savePdfAction", report), QString());
    ticker.stop();
    // Figures only, never judged: how long it took, and the longest the GUI thread did not answer.
    std::cout << "class report of " << Children << " children with " << Weeks * RunsAWeek
              << " runs each: made and written in " << making.elapsed()
              << " ms, the GUI thread answered within " << longestWait << " ms, " << ticksWhileMade
              << " ticks while it was made\n";
    EXPECT_GT(ticksWhileMade, 0) << "the GUI thread handled nothing while the report was made";

    const QString direct = out.filePath(QStringLiteral("direct.pdf"));
    ASSERT_EQ(writtenAtOnce(direct, classReportPdf(classTable, classFolder_->path(), true)), QString());
    EXPECT_EQ(pdfPageCount(report), pdfPageCount(direct));
    const QString text = pdfText(report);
    EXPECT_EQ(text.count(QStringLiteral("Leerkist resultaten van kind ")), Children);
    EXPECT_EQ(text.toStdString(), pdfText(direct).toStdString());
}

// Every export made in the background holds what is made at once with the command line's functions, to the
// byte for a CSV and as pdftotext reads a PDF: over days of the teacher's own, of the class, and of a child
// opened from it with its table in an order of its own.
TEST_F(BackgroundExportTest, EachExportMadeInTheBackgroundHoldsWhatTheWindowMakesAtOnce) {
    const QString folder = classFolder_->path();
    const QString className = QFileInfo(folder).fileName();
    const struct {
        const char* name;
        bool ofChild;
        bool pdf;
        const char* action;
        std::function<QByteArray(const ClassTableModel&, const ChildTable*)> atOnce;
    } cases[] = {
        {"klas.csv", false, false, "saveCsvAction",
         [](const ClassTableModel& table, const ChildTable*) { return classCsv(table); }},
        {"klastabel.csv", false, false, "saveClassTableCsvAction",
         [](const ClassTableModel& table, const ChildTable*) { return classTableCsv(table); }},
        {"klas.pdf", false, true, "savePdfAction",
         [folder](const ClassTableModel& table, const ChildTable*) { return classReportPdf(table, folder); }},
        {"kind.csv", true, false, "saveCsvAction",
         [](const ClassTableModel&, const ChildTable* child) { return runTableCsv(child->proxy); }},
        {"kind.pdf", true, true, "savePdfAction",
         [](const ClassTableModel&, const ChildTable* child) {
             return childReportPdf(child->proxy, fileNameText(child->child.folder),
                                   childDisplayName(child->child));
         }},
        {"ouderblad.pdf", true, true, "saveParentSheetAction",
         [className](const ClassTableModel& table, const ChildTable* child) {
             return parentSheetPdf(child->proxy, childDisplayName(child->child), &table, className);
         }},
    };
    // Days of the teacher's own, in the middle of the ten weeks.
    const PeriodRange chosen{QDate(2026, 10, 12), QDate(2026, 11, 20)};
    window->setChosenDays(*chosen.from, *chosen.to);
    classTable.setRange(chosen);
    std::unique_ptr<ChildTable> child;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ofChild && !child) {
            window->openChild(3);
            // The teacher sorted the runs by the score of SPELLEN 1.
            auto* runTable = window->findChild<QTableView*>(QStringLiteral("runTable"));
            ASSERT_NE(runTable, nullptr);
            runTable->sortByColumn(RunTableModel::FirstScoreColumn, Qt::AscendingOrder);
            const auto shown = std::find_if(children.begin(), children.end(), [this](const ClassChild& one) {
                return QString::fromStdString(one.name) == window->shownChild();
            });
            ASSERT_NE(shown, children.end()) << window->shownChild().toStdString();
            child = std::make_unique<ChildTable>(*shown, chosen, RunTableModel::FirstScoreColumn,
                                                 Qt::AscendingOrder);
        }
        const QString background = out.filePath(QStringLiteral("achtergrond ") + QString::fromLatin1(c.name));
        const QString direct = out.filePath(QStringLiteral("direct ") + QString::fromLatin1(c.name));
        ASSERT_EQ(saved(c.action, background), QString());
        const QByteArray atOnce = c.atOnce(classTable, child.get());
        if (c.pdf) {
            ASSERT_EQ(writtenAtOnce(direct, atOnce), QString());
            EXPECT_EQ(pdfText(background).toStdString(), pdfText(direct).toStdString());
        } else {
            EXPECT_EQ(fileBytes(background).toStdString(), atOnce.toStdString());
        }
        EXPECT_FALSE(fileBytes(background).isEmpty());
    }
}

} // namespace
} // namespace leerkist::overview
