// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's window at its first start on the screen the offscreen platform is given (a school laptop of
// 1366 × 768, a 1280 × 800 one): it opens whole within the available area, every part of it with room; the
// class table shows why a child needs help in full, and a child's page shows many runs and details at once.
#include "overview/widgets/OverviewWindow.h"

#include "overview/models/ClassTableModel.h"

#include "IsolatedSettings.h"
#include "WindowReading.h"
#include "support/NoLogins.h"
#include "support/ResultsRunWriter.h"

#include <QApplication>
#include <QChartView>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QAbstractItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <utility>

namespace leerkist::overview {
namespace {

using testsupport::knowsNoLogin;
using testsupport::localTime;
using testsupport::ResultsRunWriter;

// The screen the test runs on, as LEERKIST_SCREEN=WxH names it.
QSize screenUnderTest() {
    const QStringList screen = qEnvironmentVariable("LEERKIST_SCREEN").split(QLatin1Char('x'));
    return screen.size() == 2 ? QSize(screen[0].toInt(), screen[1].toInt()) : QSize();
}

// What a tooltip shows where the mouse rests on `point` of a table's cells; the tooltip shown before is gone
// first (Qt hides one a moment after it is told to).
QString toolTipAt(QTableView* table, const QPoint& point) {
    QToolTip::hideText();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
    QHelpEvent rest(QEvent::ToolTip, point, table->viewport()->mapToGlobal(point));
    QApplication::sendEvent(table->viewport(), &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

TEST(OverviewOnTheScreen, OpensWholeWithinTheAvailableArea) {
    forgetWindowState();
    QTemporaryDir folder;
    testsupport::ResultsRunWriter((folder.path() + QStringLiteral("/UitkomstenKind.txt")).toStdString())
        .workedRun(testsupport::localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain);
    OverviewWindow window(folder.path(), knowsNoLogin);
    window.show();
    ASSERT_TRUE(readWhole(window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRect area = window.screen()->availableGeometry();
    const QSize expected = screenUnderTest();
    ASSERT_TRUE(expected.isValid()) << "LEERKIST_SCREEN=WxH names the screen under test";
    ASSERT_EQ(area.size(), expected);

    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " at "
        << window.frameGeometry().x() << "," << window.frameGeometry().y();
    // Nothing squeezed below what it needs, the legend at the bottom on screen too.
    EXPECT_TRUE(window.size().expandedTo(window.minimumSizeHint()) == window.size());
    const auto* legend = window.findChild<QLabel*>(QStringLiteral("legendLabel"));
    ASSERT_NE(legend, nullptr);
    const QRect legendOnScreen(legend->mapToGlobal(QPoint(0, 0)), legend->size());
    EXPECT_TRUE(area.contains(legendOnScreen));
    for (const char* name : {"runTable", "mistakesTable", "detailsTable"}) {
        const auto* table = window.findChild<QTableView*>(QString::fromLatin1(name));
        ASSERT_NE(table, nullptr) << name;
        EXPECT_GE(table->viewport()->height(), 3 * table->verticalHeader()->defaultSectionSize()) << name;
    }
    EXPECT_GE(window.findChild<QChartView*>(QStringLiteral("scoreChart"))->height(), 200);
}

// A class whose child with the most reasons to need help has stopped practising, got low scores in its newest
// whole run and is falling: the class table, at the window's first size, shows the column "Hulp nodig" and
// every word of that child's reasons; resting the mouse on them shows them, not how to open the child.
TEST(OverviewOnTheScreen, TheClassTableShowsWhyAChildNeedsHelpInFull) {
    forgetWindowState();
    QTemporaryDir folder;
    const QString longName = QStringLiteral("Maximiliaan-Alexander Theodorus van der Wetering");
    for (const QString& child :
         {QStringLiteral("Anna"), QStringLiteral("Bram"), QStringLiteral("Cor"), longName})
        ASSERT_TRUE(QDir(folder.path()).mkdir(child));
    for (const QString& child : {QStringLiteral("Anna"), longName})
        ResultsRunWriter(folder.filePath(child + QStringLiteral("/UitkomstenKind.txt")).toStdString())
            .workedRun(localTime(2026, 12, 14, 9, 0, 0), NumberItemStyle::Plain, 20, 0);
    // Bram's run was left halfway: "(gestopt)" after its time.
    ResultsRunWriter(folder.filePath(QStringLiteral("Bram/UitkomstenKind.txt")).toStdString())
        .spelling1(10, 0, localTime(2026, 12, 14, 9, 0, 0));
    const ResultsRunWriter corsRuns(folder.filePath(QStringLiteral("Cor/UitkomstenKind.txt")).toStdString());
    corsRuns.workedRun(localTime(2026, 12, 15, 9, 0, 0), NumberItemStyle::Plain);
    corsRuns.workedRun(localTime(2026, 12, 16, 9, 0, 0), NumberItemStyle::Plain, 2, 18);
    // The runs last wrote on 2 February, Cor's on 16 December; never now.
    for (const auto& [child, lastChange] :
         {std::pair{QStringLiteral("Anna"), QDateTime(QDate(2027, 2, 2), QTime(9, 30))},
          std::pair{QStringLiteral("Bram"), QDateTime(QDate(2027, 2, 2), QTime(9, 30))},
          std::pair{longName, QDateTime(QDate(2027, 2, 2), QTime(9, 30))},
          std::pair{QStringLiteral("Cor"), QDateTime(QDate(2026, 12, 16), QTime(9, 30))}}) {
        QFile results(folder.filePath(child + QStringLiteral("/UitkomstenKind.txt")));
        ASSERT_TRUE(results.open(QIODevice::ReadWrite));
        ASSERT_TRUE(results.setFileTime(lastChange, QFileDevice::FileModificationTime));
    }

    OverviewWindow window(folder.path(), knowsNoLogin);
    window.show();
    ASSERT_TRUE(readWhole(window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.screen()->availableGeometry().size(), screenUnderTest());
    // Seven weeks on: Cor, whose last run was on 16 December, has stopped.
    window.setNow(QDateTime(QDate(2027, 2, 3), QTime(10, 0)));
    auto* table = window.findChild<QTableView*>(QStringLiteral("classTable"));
    ASSERT_NE(table, nullptr);
    const QAbstractItemModel* rows = table->model();
    int corsRow = -1;
    for (int row = 0; row < rows->rowCount(); ++row)
        if (rows->index(row, ClassTableModel::NameColumn).data().toString() == QStringLiteral("Cor"))
            corsRow = row;
    ASSERT_GE(corsRow, 0);
    // Every other column is as wide as the texts of a class need.
    EXPECT_TRUE(rows->match(rows->index(0, ClassTableModel::LastRunColumn), Qt::DisplayRole,
                            QStringLiteral("(gestopt)"), 1, Qt::MatchContains)
                    .size() == 1);
    const QModelIndex reasons = rows->index(corsRow, ClassTableModel::HelpColumn);
    const QString reasonsText = reasons.data().toString();
    ASSERT_EQ(reasonsText,
              QStringLiteral("gestopt met oefenen (niets sinds 16 december 2026); SPELLEN 1 onder 40 % "
                             "(10 %); RAADSEL onder 40 % (0 %); gaat achteruit"));

    const QRect viewport = table->viewport()->rect();
    const QHeaderView* header = table->horizontalHeader();
    const auto helpColumnFits = [&] {
        return header->sectionViewportPosition(ClassTableModel::HelpColumn) >= 0 &&
               header->sectionViewportPosition(ClassTableModel::HelpColumn) +
                       header->sectionSize(ClassTableModel::HelpColumn) <=
                   viewport.width();
    };
    EXPECT_TRUE(QTest::qWaitFor(helpColumnFits))
        << header->sectionViewportPosition(ClassTableModel::HelpColumn) << " + "
        << header->sectionSize(ClassTableModel::HelpColumn) << " in " << viewport.width();
    EXPECT_GE(header->sectionSize(ClassTableModel::HelpColumn),
              header->fontMetrics().horizontalAdvance(QStringLiteral("Hulp nodig")));

    // The cell holds every word of the reasons, its lines wrapped within it.
    const QRect cell = table->visualRect(reasons);
    EXPECT_TRUE(viewport.contains(cell))
        << cell.x() << "," << cell.y() << " " << cell.width() << "x" << cell.height();
    const int margin = table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1;
    const QRect needed = table->fontMetrics().boundingRect(QRect(0, 0, cell.width() - 2 * margin, 10000),
                                                           Qt::TextWordWrap, reasonsText);
    EXPECT_LE(needed.width(), cell.width() - 2 * margin);
    EXPECT_LE(needed.height(), cell.height()) << needed.height() << " in " << cell.height();

    EXPECT_EQ(toolTipAt(table, cell.center()), reasonsText);
    // A cell without a tooltip of its own shows none: how to open a child is said with the name.
    const QRect runs = table->visualRect(rows->index(corsRow, ClassTableModel::RunsColumn));
    EXPECT_EQ(toolTipAt(table, runs.center()).toStdString(), "");
    EXPECT_TRUE(
        toolTipAt(table, table->visualRect(rows->index(corsRow, ClassTableModel::NameColumn)).center())
            .endsWith(QStringLiteral("Enter of dubbelklik opent het kind.")));
    // A whole run's time stays on one line: its column holds the text, the cell's margins and the grid line.
    const QString annasTime = rows->index(0, ClassTableModel::LastRunColumn).data().toString();
    ASSERT_EQ(rows->index(0, ClassTableModel::NameColumn).data().toString(), QStringLiteral("Anna"));
    EXPECT_GE(header->sectionSize(ClassTableModel::LastRunColumn) - 2 * margin - 1,
              table->fontMetrics().horizontalAdvance(annasTime))
        << annasTime.toStdString();
    QToolTip::hideText();
    window.close();
}

// A child with many runs, at the window's first size: its page shows many of them in the table and many
// lines of the details of the run chosen at once, every column of both, and the chart of its scores.
TEST(OverviewOnTheScreen, AChildsPageShowsManyRunsAndDetailsAtOnce) {
    forgetWindowState();
    QTemporaryDir folder;
    const ResultsRunWriter runs((folder.path() + QStringLiteral("/UitkomstenKind.txt")).toStdString());
    for (int day = 1; day <= 20; ++day)
        runs.workedRun(localTime(2026, 11, day, 9, 0, 0), NumberItemStyle::Plain);
    OverviewWindow window(folder.path(), knowsNoLogin);
    window.show();
    ASSERT_TRUE(readWhole(window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.screen()->availableGeometry().size(), screenUnderTest());
    auto* runTable = window.findChild<QTableView*>(QStringLiteral("runTable"));
    auto* details = window.findChild<QTableView*>(QStringLiteral("detailsTable"));
    ASSERT_NE(runTable, nullptr);
    ASSERT_NE(details, nullptr);
    ASSERT_EQ(runTable->model()->rowCount(), 20);
    runTable->setCurrentIndex(runTable->model()->index(0, 0));
    ASSERT_GE(details->model()->rowCount(), 20);
    // The rows that can be read whole without scrolling: 13 and 14 on a 1366 × 768 laptop.
    const auto wholeRows = [](const QTableView* table) {
        int rows = 0;
        while (rows < table->model()->rowCount() &&
               table->rowViewportPosition(rows) + table->rowHeight(rows) <= table->viewport()->height())
            ++rows;
        return rows;
    };
    EXPECT_GE(wholeRows(runTable), 12) << runTable->viewport()->height();
    EXPECT_GE(wholeRows(details), 12) << details->viewport()->height();
    // Every column of the runs and of the details in view, the verdict of each question too.
    EXPECT_FALSE(runTable->horizontalScrollBar()->isVisible());
    const QHeaderView* detailColumns = details->horizontalHeader();
    EXPECT_LE(detailColumns->sectionViewportPosition(detailColumns->count() - 1) +
                  detailColumns->sectionSize(detailColumns->count() - 1),
              details->viewport()->width());
    // What goes wrong most: the exercise, the question and how often each whole, the answers in the rest.
    auto* mistakes = window.findChild<QTableView*>(QStringLiteral("mistakesTable"));
    ASSERT_NE(mistakes, nullptr);
    ASSERT_GT(mistakes->model()->rowCount(), 0);
    QStyleOptionViewItem cell;
    cell.initFrom(mistakes->viewport());
    cell.font = mistakes->font();
    for (int row = 0; row < mistakes->model()->rowCount(); ++row)
        for (int column = 0; column + 1 < mistakes->model()->columnCount(); ++column) {
            const QModelIndex index = mistakes->model()->index(row, column);
            const int needed = mistakes->itemDelegateForIndex(index)->sizeHint(cell, index).width();
            EXPECT_GE(mistakes->columnWidth(column), needed) << index.data().toString().toStdString();
        }
    // The chart keeps room to be read.
    const auto* chart = window.findChild<QChartView*>(QStringLiteral("scoreChart"));
    EXPECT_GE(chart->height(), 200);
    EXPECT_GE(chart->width(), 400);
    window.close();
}

} // namespace
} // namespace leerkist::overview
