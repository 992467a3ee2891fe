// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's exports of a class of 27 children with ten weeks of runs each: a class report with each
// child's report is made while the window answers, and every export made that way holds what the window
// makes at once with the command line's own functions.
#include "IsolatedSettings.h"
#include "WindowReading.h"

#include "overview/models/RunTableModel.h"
#include "overview/widgets/OverviewWindow.h"

#include "support/NoLogins.h"
#include "support/PdfText.h"
#include "support/ResultsRunWriter.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>

namespace leerkist::overview {
namespace {

using testsupport::knowsNoLogin;
using testsupport::localTime;
using testsupport::ResultsRunWriter;

constexpr int Children = 27;
constexpr int Weeks = 10;
constexpr int RunsAWeek = 5;

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
        window->setPeriod(RunPeriod::Everything, QDate(2027, 1, 3));
    }

    void TearDown() override {
        window.reset();
        QApplication::processEvents();
    }

    // Starts an export in the background and waits until it is written; gives the error it ended with.
    QString written(const std::function<void()>& start) {
        QSignalSpy finished(window.get(), &OverviewWindow::exportFinished);
        start();
        if (!QTest::qWaitFor([&finished] { return !finished.isEmpty(); }, 120000))
            return QStringLiteral("not written");
        return finished.at(0).at(1).toString();
    }

    static std::unique_ptr<QTemporaryDir> classFolder_;
    std::unique_ptr<OverviewWindow> window;
    QTemporaryDir out;
};

std::unique_ptr<QTemporaryDir> BackgroundExportTest::classFolder_;

// While the class report with each child's report is made, the GUI thread goes on handling its events: a
// timer on it ticks while the status bar says the report is being made. The report holds what the
// window makes at once with the command line's function.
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
    ASSERT_EQ(written([&] { window->savePdfInBackground(report); }), QString());
    ticker.stop();
    // Figures only, never judged: how long it took, and the longest the GUI thread did not answer.
    std::cout << "class report of " << Children << " children with " << Weeks * RunsAWeek
              << " runs each: made and written in " << making.elapsed()
              << " ms, the GUI thread answered within " << longestWait << " ms, " << ticksWhileMade
              << " ticks while it was made\n";
    EXPECT_GT(ticksWhileMade, 0) << "the GUI thread handled nothing while the report was made";

    const QString direct = out.filePath(QStringLiteral("direct.pdf"));
    ASSERT_EQ(window->savePdf(direct), QString());
    EXPECT_EQ(pdfPageCount(report), pdfPageCount(direct));
    const QString text = pdfText(report);
    EXPECT_EQ(text.count(QStringLiteral("Leerkist resultaten van kind ")), Children);
    EXPECT_EQ(text, pdfText(direct));
}

// Every export made in the background holds what the window makes at once, to the byte for a CSV and as
// pdftotext reads a PDF: over days of the teacher's own, of the class, and of a child opened from it with its
// table in an order of its own.
TEST_F(BackgroundExportTest, EachExportMadeInTheBackgroundHoldsWhatTheWindowMakesAtOnce) {
    const struct {
        const char* name;
        bool ofChild;
        bool pdf;
        std::function<void(OverviewWindow&, const QString&)> inBackground;
        std::function<QString(const OverviewWindow&, const QString&)> atOnce;
    } cases[] = {
        {"klas.csv", false, false, &OverviewWindow::saveCsvInBackground, &OverviewWindow::saveCsv},
        {"klastabel.csv", false, false, &OverviewWindow::saveClassTableCsvInBackground,
         &OverviewWindow::saveClassTableCsv},
        {"klas.pdf", false, true, &OverviewWindow::savePdfInBackground, &OverviewWindow::savePdf},
        {"kind.csv", true, false, &OverviewWindow::saveCsvInBackground, &OverviewWindow::saveCsv},
        {"kind.pdf", true, true, &OverviewWindow::savePdfInBackground, &OverviewWindow::savePdf},
        {"ouderblad.pdf", true, true, &OverviewWindow::saveParentSheetInBackground,
         &OverviewWindow::saveParentSheet},
    };
    // Days of the teacher's own, in the middle of the ten weeks.
    window->setChosenDays(QDate(2026, 10, 12), QDate(2026, 11, 20));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.ofChild && window->showsClass()) {
            window->openChild(3);
            // The teacher sorted the runs by the score of SPELLEN 1.
            auto* runTable = window->findChild<QTableView*>(QStringLiteral("runTable"));
            ASSERT_NE(runTable, nullptr);
            runTable->sortByColumn(RunTableModel::FirstScoreColumn, Qt::AscendingOrder);
        }
        const QString background = out.filePath(QStringLiteral("achtergrond ") + QString::fromLatin1(c.name));
        const QString direct = out.filePath(QStringLiteral("direct ") + QString::fromLatin1(c.name));
        ASSERT_EQ(written([&] { c.inBackground(*window, background); }), QString());
        ASSERT_EQ(c.atOnce(*window, direct), QString());
        if (c.pdf)
            EXPECT_EQ(pdfText(background), pdfText(direct));
        else
            EXPECT_EQ(fileBytes(background), fileBytes(direct));
        EXPECT_FALSE(fileBytes(background).isEmpty());
    }
}

} // namespace
} // namespace leerkist::overview
