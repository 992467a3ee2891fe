// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include "app/Spelling1Window.h"
#include "app/WindowChain.h"
#include "desktop/DecimalSeparator.h"
#include "desktop/FontConfiguration.h"
#include "desktop/FontStandIns.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace leerkist {

namespace {

// File handles the program needs at the most, with room to spare: a whole run with the tune playing
// on a desktop uses about thirty. With fewer, the libraries under the windows fail each in their own
// way (an abort at start, no fonts in a message box, no keyboard), so the program does not start then.
constexpr rlim_t NeededFileHandles = 64;
// How far a lower soft limit is raised, when the hard limit allows it.
constexpr rlim_t ComfortableFileHandles = 1024;
// How long the program may take to end after its main window has closed.
constexpr std::chrono::milliseconds EndingTime{800};

// The program's file name, for the lines it prints; set from argv[0] at start.
std::string& programName() {
    static std::string name = "leerkist";
    return name;
}

// Says in one line on standard error why the program stops, and ends it at once with a failure status:
// no core dump, and no destructors run on a half-built application.
[[noreturn]] void stopWith(const std::string& reason) {
    const std::string line = programName() + ": " + reason + "\n";
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
    ::_exit(EXIT_FAILURE);
}

// Makes sure enough file handles are allowed, raising the soft limit when it is too low.
void secureFileHandles() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= NeededFileHandles)
        return;
    const rlim_t wanted = limit.rlim_max == RLIM_INFINITY || limit.rlim_max > ComfortableFileHandles
                              ? ComfortableFileHandles
                              : limit.rlim_max;
    if (wanted >= NeededFileHandles) {
        limit.rlim_cur = wanted;
        if (::setrlimit(RLIMIT_NOFILE, &limit) == 0)
            return;
    }
    stopWith("cannot start with only " + std::to_string(limit.rlim_cur) + " file handles; it needs " +
             std::to_string(NeededFileHandles) + " (see ulimit -n)");
}

// Qt's messages while the application is being made are held back: when it cannot be made (there is no
// display), the one line that says so is all that is printed; when it can, they are passed on after all.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

std::atomic<bool> makingApplication{false};
std::mutex heldMutex;
std::vector<HeldMessage>& heldMessages() {
    static std::vector<HeldMessage> held;
    return held;
}
QtMessageHandler passOn = nullptr;

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        if (makingApplication)
            stopWith("needs a graphical desktop, and none could be reached (no display)");
        stopWith(text.section(QLatin1Char('\n'), 0, 0).toLocal8Bit().toStdString());
    }
    if (makingApplication) {
        const std::lock_guard<std::mutex> lock(heldMutex);
        heldMessages().push_back({type, context.category ? context.category : "", text});
        return;
    }
    passOn(type, context, text);
}

void passOnHeldMessages() {
    std::vector<HeldMessage> held;
    {
        const std::lock_guard<std::mutex> lock(heldMutex);
        held.swap(heldMessages());
    }
    for (const HeldMessage& message : held)
        passOn(message.type, QMessageLogContext(nullptr, 0, nullptr, message.category.c_str()), message.text);
}

// Ends the process once `limit` has passed after the main window closed, should tearing down the windows
// or the sound backend hang on something outside the program.
void endWithin(std::chrono::milliseconds limit, int exitCode) {
    std::thread([limit, exitCode] {
        std::this_thread::sleep_for(limit);
        ::_exit(exitCode);
    }).detach();
}

// One size of the window icon, read as what it is: left to guess the format, Qt would load image plugins to
// ask them.
QPixmap readIcon(const QString& resource, const char* format) {
    QImageReader reader(resource, format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

// The classic 32 px icon, and the icon's artwork drawn at 64 and 96 px, so a title bar at scale 2 or 3 shows
// it sharp; Qt picks the size.
QIcon windowIcon() {
    QIcon icon(readIcon(QStringLiteral(":/icons/MAINICON.xpm"), "xpm"));
    icon.addPixmap(readIcon(QStringLiteral(":/icons/leerkist-64.png"), "png"));
    icon.addPixmap(readIcon(QStringLiteral(":/icons/leerkist-96.png"), "png"));
    return icon;
}

} // namespace

void prepareApplication(QApplication& app) {
    loadFontConfiguration();
    installFontStandIns();
    new DecimalSeparatorWatcher(&app);
    QApplication::setWindowIcon(windowIcon());
}

int runProgram(int argc, char** argv, Edition edition, const std::function<void(WindowChain&)>& started) {
    if (argc > 0 && argv[0] != nullptr) {
        programName() = argv[0];
        programName().erase(0, programName().rfind('/') + 1);
    }
    secureFileHandles();

    makingApplication = true;
    passOn = qInstallMessageHandler(handleMessage);
    int exitCode = 0;
    {
        // The font configuration loads on the second core while the application reaches the display.
        std::thread fontConfiguration(loadFontConfiguration);
        QApplication app(argc, argv);
        fontConfiguration.join();
        makingApplication = false;
        passOnHeldMessages();

        prepareApplication(app);
        WindowChain chain(edition);
        chain.spelling1->showAndActivate();
        if (started)
            started(chain);
        exitCode = QApplication::exec();
        endWithin(EndingTime, exitCode);
    }
    return exitCode;
}

} // namespace leerkist
