// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The later windows are built after the main window's first paint, one per idle turn, or at once when
// shown or looked into earlier; what a window shows of itself before it is built is what its layout sets.
#include "harness/GuiTest.h"
#include "app/ArithmeticWindow.h"
#include "app/ClosingWindow.h"
#include "app/RiddleWindow.h"
#include "app/Spelling1Window.h"
#include "app/Spelling2Window.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>

namespace leerkist::testing {
namespace {

// Notes whether the watched window has been painted yet.
class PaintSpy : public QObject {
    Q_OBJECT
public:
    explicit PaintSpy(QWidget* window) : QObject(window) { window->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

class WindowBuildingTest : public GuiTest, public ::testing::WithParamInterface<Edition> {
protected:
    // Creates the chain as start-up does, without building anything.
    void create() { app = std::make_unique<WindowChain>(GetParam()); }

    int builtCount() const {
        int built = 0;
        for (const ChainWindow* window : app->windows())
            built += window->isBuilt() ? 1 : 0;
        return built;
    }
};

TEST_P(WindowBuildingTest, LaterWindowsAreBuiltOnePerIdleTurnOnlyAfterTheMainWindowIsPainted) {
    create();
    for (const ChainWindow* window : app->windows()) {
        EXPECT_FALSE(window->isBuilt()) << window->objectName().toStdString();
        EXPECT_TRUE(window->findChildren<QWidget*>().isEmpty()) << window->objectName().toStdString();
        if (window != app->spelling1.get()) {
            EXPECT_TRUE(window->children().isEmpty()) << window->objectName().toStdString();
        }
    }
    // Nothing is built while the main window has not been painted.
    for (int turn = 0; turn < 10; ++turn)
        QApplication::processEvents();
    EXPECT_EQ(builtCount(), 0);

    const auto* spy = new PaintSpy(app->spelling1.get());
    app->spelling1->showAndActivate();
    EXPECT_TRUE(app->spelling1->isBuilt());
    EXPECT_EQ(builtCount(), 1) << "showing the main window built another one with it";

    // Then each turn of the event loop builds at most one window, in chain order.
    const auto windows = app->windows();
    int turns = 0;
    for (int built = 1; built < 6 && turns < 200; ++turns) {
        QApplication::processEvents();
        const int now = builtCount();
        ASSERT_LE(now, built + 1) << "more than one window built in one turn";
        if (now > built) {
            EXPECT_TRUE(spy->painted) << "a later window was built before the main window was painted";
        }
        built = now;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(windows[i]->isBuilt(), i < built) << windows[i]->objectName().toStdString();
    }
    EXPECT_EQ(builtCount(), 6) << "not every window built after " << turns << " turns";

    // Every control looks as in windows built all at once, before any was shown.
    const WindowChain atOnce(GetParam());
    for (ChainWindow* window : atOnce.windows())
        window->ensureBuilt();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const auto controls = windows[i]->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        EXPECT_EQ(controls.size(),
                  atOnce.windows()[i]->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size());
        EXPECT_FALSE(controls.isEmpty()) << windows[i]->objectName().toStdString();
        for (const QWidget* control : controls) {
            SCOPED_TRACE(windows[i]->objectName().toStdString() + " " + control->objectName().toStdString());
            const auto* twin = atOnce.windows()[i]->findChild<QWidget*>(control->objectName());
            ASSERT_NE(twin, nullptr);
            EXPECT_EQ(control->font().toString().toStdString(), twin->font().toString().toStdString());
            EXPECT_EQ(control->geometry(), twin->geometry());
            EXPECT_EQ(control->palette(), twin->palette());
        }
    }
    app->spelling1->hide();
}

TEST_P(WindowBuildingTest, AWindowShownOrLookedIntoEarlyIsBuiltAtOnce) {
    create();
    app->arithmetic2->showAndActivate();
    EXPECT_TRUE(app->arithmetic2->isBuilt());
    EXPECT_NE(app->arithmetic2->findChild<QPushButton*>(QStringLiteral("doneButton")), nullptr);

    app->riddle->ensureBuilt();
    EXPECT_TRUE(app->riddle->isBuilt());
    EXPECT_NE(app->riddle->findChild<QPushButton*>(QStringLiteral("loadButton")), nullptr);

    // The others are still bare: the main window has not been painted.
    for (const ChainWindow* window : {static_cast<ChainWindow*>(app->spelling1.get()),
                                      static_cast<ChainWindow*>(app->arithmetic1.get()),
                                      static_cast<ChainWindow*>(app->spelling2.get()),
                                      static_cast<ChainWindow*>(app->closing.get())}) {
        EXPECT_FALSE(window->isBuilt()) << window->objectName().toStdString();
        EXPECT_TRUE(window->findChildren<QWidget*>().isEmpty()) << window->objectName().toStdString();
    }
    app->arithmetic2->hide();
}

TEST_P(WindowBuildingTest, BeforeItIsBuiltAWindowHasTheNameCaptionSizeAndPlaceItsLayoutGives) {
    create();
    for (ChainWindow* window : app->windows()) {
        const QString name = window->objectName();
        const QString caption = window->windowTitle();
        const QSize size = window->size();
        const QPoint place = window->pos();
        window->ensureBuilt();
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(name.isEmpty());
        EXPECT_EQ(window->objectName(), name);
        EXPECT_EQ(window->windowTitle(), caption);
        EXPECT_EQ(window->size(), size);
        EXPECT_EQ(window->pos(), place);
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, WindowBuildingTest, ::testing::Values(Edition::Music, Edition::Silent),
                         editionName);

} // namespace
} // namespace leerkist::testing

#include "WindowBuildingTest.moc"
