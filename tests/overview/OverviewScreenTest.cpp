// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's window at its first start on the screen the offscreen platform is given (a school laptop of
// 1366 × 768, a 1280 × 800 one): it opens whole within the available area, every part of it with room.
#include "overview/widgets/OverviewWindow.h"

#include "IsolatedSettings.h"
#include "WindowReading.h"
#include "support/NoLogins.h"
#include "support/ResultsRunWriter.h"

#include <QApplication>
#include <QChartView>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace leerkist::overview {
namespace {

using testsupport::knowsNoLogin;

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
    const QStringList screen = qEnvironmentVariable("LEERKIST_SCREEN").split(QLatin1Char('x'));
    const QSize expected = screen.size() == 2 ? QSize(screen[0].toInt(), screen[1].toInt()) : QSize();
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

} // namespace
} // namespace leerkist::overview
