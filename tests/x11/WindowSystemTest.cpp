// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the X window system itself is told about the windows, read back from the X server (run under Xvfb
// with Qt's xcb platform): the later windows are transient for the main window, so a window manager gives
// the program one task-bar entry and minimises the windows together.
#include "harness/GuiTest.h"
#include "app/Spelling1Window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>

namespace leerkist::testing {
namespace {

// The window named by a window's WM_TRANSIENT_FOR property, when it has one.
std::optional<xcb_window_t> transientFor(xcb_connection_t* connection, WId window) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, static_cast<xcb_window_t>(window),
                                                              XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply || reply->type != XCB_ATOM_WINDOW || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

class WindowSystemTest : public GuiTest, public ::testing::WithParamInterface<Edition> {};

TEST_P(WindowSystemTest, EveryLaterWindowIsTransientForTheMainWindow) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_NE(x11, nullptr) << "not on X11: " << QGuiApplication::platformName().toStdString();
    xcb_connection_t* connection = x11->connection();

    start(GetParam());
    const auto windows = app->windows();
    for (ChainWindow* window : windows) {
        window->showAndActivate();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << window->windowTitle().toStdString();
    }
    const WId mainWindow = app->spelling1()->winId();
    EXPECT_EQ(transientFor(connection, mainWindow), std::nullopt);
    for (std::size_t step = 1; step < windows.size(); ++step) {
        SCOPED_TRACE(windows[step]->windowTitle().toStdString());
        EXPECT_EQ(transientFor(connection, windows[step]->winId()), std::optional<xcb_window_t>(mainWindow));
    }
}

INSTANTIATE_TEST_SUITE_P(BothEditions, WindowSystemTest, ::testing::Values(Edition::Music, Edition::Silent),
                         editionName);

} // namespace
} // namespace leerkist::testing
