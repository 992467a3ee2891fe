// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the X window system itself is told about the windows, read back from the X server (run under Xvfb
// with Qt's xcb platform): the later windows are transient for the main window, so a window manager gives
// the program one task-bar entry and minimises the windows together.
#include "harness/GuiTest.h"
#include "app/Spelling1Window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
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

// A text property of a window, as the X server holds it.
QByteArray textProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, window, property, XCB_ATOM_STRING, 0, 1024);
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())), xcb_get_property_value_length(reply.get())};
}

// The top-level window captioned `caption`, among the children of the root window.
std::optional<xcb_window_t> windowCaptioned(xcb_connection_t* connection, const QByteArray& caption) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::unique_ptr<xcb_query_tree_reply_t, decltype(&std::free)> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    if (!tree)
        return std::nullopt;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (textProperty(connection, children[i], XCB_ATOM_WM_NAME) == caption)
            return children[i];
    return std::nullopt;
}

// The value of `key` in a desktop entry file.
QString desktopEntryValue(const QString& file, const QString& key) {
    QFile entry(file);
    if (!entry.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!entry.atEnd()) {
        const QString line = QString::fromUtf8(entry.readLine()).trimmed();
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

// The desktop matches a running program to its entry by the window's class: the real programs, started as
// a teacher starts them, name the class their entries give.
TEST(DesktopEntryTest, TheMainWindowsClassIsTheOneItsDesktopEntryNames) {
    const struct {
        const char* program;
        const char* desktopEntry;
    } rows[] = {
        {LEERKIST_MUSIC_PROGRAM, "io.github.leerkist.Leerkist.desktop"},
        {LEERKIST_SILENT_PROGRAM, "io.github.leerkist.LeerkistStil.desktop"},
    };
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr),
                                                                                 &xcb_disconnect);
    ASSERT_EQ(xcb_connection_has_error(connection.get()), 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.desktopEntry);
        const QString expectedClass =
            desktopEntryValue(QStringLiteral(LEERKIST_PACKAGING_DIR "/") + QLatin1String(row.desktopEntry),
                              QStringLiteral("StartupWMClass"));
        ASSERT_FALSE(expectedClass.isEmpty());
        QProcess program;
        program.setWorkingDirectory(QDir::tempPath());
        program.start(QString::fromLatin1(row.program), {});
        ASSERT_TRUE(program.waitForStarted());
        std::optional<xcb_window_t> window;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (window = windowCaptioned(connection.get(), "SPELLEN 1")).has_value(); }, 20000));
        // WM_CLASS holds the instance name and the class, each ending in a zero byte.
        const QList<QByteArray> names = textProperty(connection.get(), *window, XCB_ATOM_WM_CLASS).split('\0');
        ASSERT_GE(names.size(), 2);
        EXPECT_EQ(QString::fromLatin1(names[1]), expectedClass);
        program.kill();
        program.waitForFinished();
    }
}

} // namespace
} // namespace leerkist::testing
