// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every window and message box on the screens children sit at. The program runs once per screen (see
// CMakeLists.txt); LEERKIST_SCREEN names the screen's logical size, so a run on the wrong screen fails
// instead of passing by chance.
#include "harness/GuiTest.h"
#include "app/Spelling1Window.h"
#include "core/Errors.h"
#include "desktop/ChainWindow.h"
#include "desktop/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace leerkist::testing {
namespace {

QRect availableArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The client area of a window placed with its frame at `frame`: what holds every control.
QRect clientArea(const QWidget* window) {
    return {window->pos() + QPoint(DesignedFrame::Left, DesignedFrame::Top), window->size()};
}

TEST(ScreenTest, TheScreenIsTheOneThisRunIsFor) {
    const char* expected = std::getenv("LEERKIST_SCREEN");
    ASSERT_NE(expected, nullptr) << "set LEERKIST_SCREEN to the screen's logical size, e.g. 1280x800";
    const QRect area = availableArea();
    EXPECT_EQ(QStringLiteral("%1x%2").arg(area.width()).arg(area.height()), QString::fromLatin1(expected));
}

class ScreensTest : public GuiTest, public ::testing::WithParamInterface<Edition> {};

TEST_P(ScreensTest, EveryWindowCanBeReachedAndStandsWhereDesignedWhenItFits) {
    const QRect area = availableArea();
    start(GetParam());
    const std::array<QPoint, 6> positions = designedFramePositions(GetParam());
    const auto windows = app->windows();
    for (std::size_t step = 0; step < windows.size(); ++step) {
        ChainWindow* window = windows[step];
        window->showAndActivate();
        const QPoint designed = positions[step];
        const QRect client = clientArea(window);
        std::printf("%s, %s: at (%d, %d)%s\n", qPrintable(window->windowTitle()),
                    GetParam() == Edition::Music ? "music" : "silent", window->x(), window->y(),
                    window->pos() == designed ? ", as designed" : "");
        SCOPED_TRACE(window->windowTitle().toStdString());
        const bool fitsAcross = client.width() <= area.width();
        const bool fitsDown = client.height() <= area.height();
        // What fits lies wholly on the screen; what does not starts at the screen's edge.
        if (fitsAcross) {
            EXPECT_GE(client.left(), area.left());
            EXPECT_LE(client.right(), area.right());
        } else {
            EXPECT_EQ(window->x(), area.left());
        }
        if (fitsDown) {
            EXPECT_GE(client.top(), area.top());
            EXPECT_LE(client.bottom(), area.bottom());
        } else {
            EXPECT_EQ(window->y(), area.top());
        }
        // A window that could stand where it was designed does.
        const QRect designedClient(designed + QPoint(DesignedFrame::Left, DesignedFrame::Top), window->size());
        if (area.contains(designedClient)) {
            EXPECT_EQ(window->pos(), designed);
        }
    }
}

TEST_P(ScreensTest, EveryKindOfMessageBoxLiesCentredOnTheScreen) {
    const QRect area = availableArea();
    start(GetParam());
    const QString verdict = QStringLiteral("Pippi zegt: Mijn aapje spelt zo goed als jou. Dat moet je nog een keer oefenen!");
    int seen = 0;
    recorder.onEachBox([&] {
        const QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(area.contains(box->frameGeometry())) << box->frameGeometry().width() << "x" << box->frameGeometry().height();
        EXPECT_LE((box->frameGeometry().center() - area.center()).manhattanLength(), 2);
        ++seen;
    });
    showMessage(QStringLiteral("Goed gedaan!"));
    showMessage(verdict + QLatin1Char(' ') + verdict);
    showErrorReport(FileError(5));
    recorder.onEachBox({});
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(recorder.take().size(), 3U);
}

INSTANTIATE_TEST_SUITE_P(BothEditions, ScreensTest, ::testing::Values(Edition::Music, Edition::Silent), editionName);

TEST(PlacementTest, AWindowMovesTheLeastDistanceThatBringsItWithinReach) {
    const QRect area(0, 0, 1366, 768);
    const struct {
        const char* name;
        QPoint designed;
        QSize client;
        QPoint placed;
    } rows[] = {
        {"fits where designed", QPoint(312, 18), QSize(826, 604), QPoint(312, 18)},
        {"title bar above the screen, client on it", QPoint(104, -12), QSize(1009, 710), QPoint(104, -12)},
        {"runs off the bottom", QPoint(178, 385), QSize(862, 606), QPoint(178, 132)},
        {"runs off the right", QPoint(900, 18), QSize(826, 604), QPoint(536, 18)},
        {"starts left of the screen", QPoint(-100, 18), QSize(826, 604), QPoint(-4, 18)},
        {"client above the screen", QPoint(100, -40), QSize(826, 604), QPoint(100, -30)},
        {"wider than the screen", QPoint(104, -12), QSize(1400, 710), QPoint(0, -12)},
        {"taller than the screen", QPoint(168, 348), QSize(862, 800), QPoint(168, 0)},
    };
    for (const auto& row : rows)
        EXPECT_EQ(placeWithinReach(row.designed, row.client, area), row.placed) << row.name;
    // The same on a screen whose available area starts below a task bar at the top.
    EXPECT_EQ(placeWithinReach(QPoint(168, -20), QSize(862, 702), QRect(0, 32, 1366, 736)), QPoint(168, 2));
}

} // namespace
} // namespace leerkist::testing
