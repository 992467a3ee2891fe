// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The music edition as a child meets it on an X server (run under Xvfb -noreset): a whole run by keyboard until the
// closing window shows, then the main window is closed as the window system closes it (WM_DELETE_WINDOW,
// what the close box sends; Alt+F4 under a window manager). The program must end with status 0 every time,
// so the run is repeated with different waits, without and with a window manager (openbox). And the program
// as the launcher starts it when it cannot begin: one box, then status 1.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

using Connection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;

xcb_atom_t atomNamed(xcb_connection_t* connection, const char* name) {
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Sends WM_DELETE_WINDOW to the window, as a window manager does for its close box. The round trip at the
// end makes sure the server has taken the request before this connection goes: requests still unread when
// a client disconnects are dropped by the server.
void sendCloseRequest(xcb_window_t window) {
    const Connection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    ASSERT_EQ(xcb_connection_has_error(connection.get()), 0);
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atomNamed(connection.get(), "WM_PROTOCOLS");
    event.data.data32[0] = atomNamed(connection.get(), "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection.get(), 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    std::free(xcb_get_input_focus_reply(connection.get(), xcb_get_input_focus(connection.get()), nullptr));
}

// Whether a window manager runs: it puts _NET_SUPPORTING_WM_CHECK on the root window.
bool windowManagerRuns() {
    const Connection connection(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection.get(),
                               xcb_get_property(connection.get(), 0, root,
                                                atomNamed(connection.get(), "_NET_SUPPORTING_WM_CHECK"),
                                                XCB_ATOM_WINDOW, 0, 1),
                               nullptr),
        &std::free);
    return reply && xcb_get_property_value_length(reply.get()) >= 4;
}

// xdotool types through the XTEST extension, as a real keyboard does.
QString xdotool(const QStringList& arguments) {
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// The X window shown with exactly this caption, or 0.
xcb_window_t shownWindow(const QString& caption) {
    const QString found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                   QLatin1Char('^') + caption + QLatin1Char('$')});
    return found.isEmpty() ? 0 : found.split(QLatin1Char('\n')).first().toUInt();
}

bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QThread::msleep(30);
    }
    return true;
}

void keys(const QStringList& names) { xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("15")} + names); }

QStringList tabs(int count) { return QStringList(count, QStringLiteral("Tab")); }

// The message boxes carry the application's title as caption; each is answered with Enter.
const QString BoxCaption = QStringLiteral("P_leerkist");

void answerBoxes() {
    ASSERT_TRUE(waitFor([] { return shownWindow(BoxCaption) != 0; })) << "no message box";
    while (waitFor([] { return shownWindow(BoxCaption) != 0; }, 400)) {
        keys({QStringLiteral("Return")});
        waitFor([] { return shownWindow(BoxCaption) == 0; }, 1500);
    }
}

void waitForWindow(const char* caption) {
    ASSERT_TRUE(waitFor([caption] { return shownWindow(QString::fromLatin1(caption)) != 0; })) << caption;
    // The window takes the keyboard once shown.
    QThread::msleep(150);
}

// A whole run by keyboard: one word copied and the rest given up, every sheet handed in as it stands, the
// riddle loaded and handed in; then the closing window shows.
void runTheWholeChain() {
    waitForWindow("SPELLEN 1");
    keys({QStringLiteral("Tab")});
    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("15"), QStringLiteral("stoel")});
    keys({QStringLiteral("Tab"), QStringLiteral("Return")});
    answerBoxes();
    keys({QStringLiteral("Tab"), QStringLiteral("Return")});
    answerBoxes();
    waitForWindow("REKENEN 1");
    keys(tabs(8) << QStringLiteral("Return"));
    answerBoxes();
    waitForWindow("SPELLEN 2");
    keys(tabs(9) << QStringLiteral("Return"));
    answerBoxes();
    waitForWindow("REKENEN 2");
    keys(tabs(16) << QStringLiteral("Return"));
    answerBoxes();
    waitForWindow("RAADSEL");
    keys(tabs(10) << QStringLiteral("Return"));
    QThread::msleep(300);
    keys(tabs(2) << QStringLiteral("Return"));
    answerBoxes();
    waitForWindow("The End");
}

enum class ClosePath { CloseRequest, AltF4 };

struct ExitOutcome {
    bool ended = false;
    QProcess::ExitStatus exitStatus = QProcess::NormalExit;
    int exitCode = -1;
    QString standardError;
};

ExitOutcome runAndCloseTheMainWindow(int waitMs, ClosePath path) {
    QTemporaryDir folder;
    for (const char* file : {"Raadsel.txt", "DiepInTheZee.mp3"})
        QFile::copy(QStringLiteral(LEERKIST_DATA_DIR "/") + QLatin1String(file), folder.filePath(QLatin1String(file)));
    QProcess program;
    program.setWorkingDirectory(folder.path());
    program.start(QStringLiteral(LEERKIST_MUSIC_PROGRAM), {});
    ExitOutcome outcome;
    if (!program.waitForStarted())
        return outcome;
    runTheWholeChain();
    QThread::msleep(static_cast<unsigned long>(waitMs));
    const xcb_window_t main = shownWindow(QStringLiteral("SPELLEN 1"));
    EXPECT_NE(main, 0u) << "the main window is not shown";
    if (path == ClosePath::AltF4) {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(main)});
        keys({QStringLiteral("alt+F4")});
    } else {
        sendCloseRequest(main);
    }
    outcome.ended = program.waitForFinished(5000);
    if (!outcome.ended) {
        program.kill();
        program.waitForFinished();
    }
    outcome.exitStatus = program.exitStatus();
    outcome.exitCode = program.exitCode();
    outcome.standardError = QString::fromLocal8Bit(program.readAllStandardError());
    return outcome;
}

// The waits after the closing window shows, in turn: at once, a glance, a look, a long look.
constexpr int Waits[] = {0, 500, 1500, 3000};

void expectEndsEveryTime(int runs, bool altF4Too) {
    for (int run = 0; run < runs; ++run) {
        const int wait = Waits[run % 4];
        const ClosePath path = altF4Too && run % 2 == 1 ? ClosePath::AltF4 : ClosePath::CloseRequest;
        SCOPED_TRACE("run " + std::to_string(run + 1) + ", closed " + std::to_string(wait) + " ms after the closing window showed" +
                     (path == ClosePath::AltF4 ? " with Alt+F4" : " by WM_DELETE_WINDOW"));
        const ExitOutcome outcome = runAndCloseTheMainWindow(wait, path);
        EXPECT_TRUE(outcome.ended) << "still running 5 s after the main window was closed";
        EXPECT_EQ(outcome.exitStatus, QProcess::NormalExit) << outcome.standardError.toStdString();
        EXPECT_EQ(outcome.exitCode, 0) << outcome.standardError.toStdString();
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(ProgramExit, ClosingTheMainWindowAfterAWholeRunEndsTheProgramEveryTime) { expectEndsEveryTime(10, false); }

// Under a window manager the close request comes from the manager: for its close box and for Alt+F4.
TEST(ProgramExit, UnderAWindowManagerTooByCloseRequestAndAltF4) {
    QProcess manager;
    manager.setProcessChannelMode(QProcess::MergedChannels);
    manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable"), QStringLiteral("--replace")});
    ASSERT_TRUE(manager.waitForStarted());
    // The manager has taken the screen when it names its check window on the root window.
    if (!waitFor(windowManagerRuns, 30000)) {
        const std::string said = manager.readAll().toStdString();
        manager.kill();
        manager.waitForFinished();
        FAIL() << "openbox did not take the screen within 30 s; it said: " << said;
    }
    expectEndsEveryTime(10, true);
    manager.terminate();
    manager.waitForFinished();
}

// Started by the launcher when the child's folder could not be prepared: the program shows its error report
// and no window of the chain, and ends with 1 once the child presses Enter.
TEST(ProgramExit, AskedToSayItCannotBeginItShowsOnlyItsReportAndEndsWithOne) {
    // The launcher's own folder at that moment: no riddle, no tune, nothing to read.
    QTemporaryDir folder;
    QProcess program;
    program.setWorkingDirectory(folder.path());
    program.start(QStringLiteral(LEERKIST_MUSIC_PROGRAM), {QStringLiteral("--kan-niet-starten")});
    ASSERT_TRUE(program.waitForStarted());
    const bool shown = waitFor([] { return shownWindow(BoxCaption) != 0; });
    EXPECT_TRUE(shown) << "no message box";
    EXPECT_EQ(shownWindow(QStringLiteral("SPELLEN 1")), 0u) << "the main window came up too";
    if (shown) {
        // The box takes the keyboard once shown.
        QThread::msleep(150);
        keys({QStringLiteral("Return")});
    }
    const bool ended = program.waitForFinished(5000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    const std::string said = program.readAllStandardError().toStdString();
    EXPECT_TRUE(ended) << "still running 5 s after Enter";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << said;
    EXPECT_EQ(program.exitCode(), 1) << said;
}

} // namespace
