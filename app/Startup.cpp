// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

#include "app/Spelling1Window.h"
#include "app/WindowChain.h"
#include "core/Errors.h"
#include "desktop/Accessibility.h"
#include "desktop/FontStandIns.h"
#include "desktop/MessageBoxes.h"
#include "desktop/PlatformChoice.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/resource.h>

namespace leerkist {

namespace {

// File handles the program needs at the most, with room to spare: a whole run with the tune playing uses
// about thirty. With fewer, the libraries under the windows fail each in their own way (an abort at start,
// no fonts in a message box, no keyboard).
constexpr rlim_t NeededFileHandles = 64;

// Raises a low soft limit of file handles as far as the hard limit allows; false when that is too few.
bool secureFileHandles() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= NeededFileHandles)
        return true;
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? 1024 : std::min<rlim_t>(limit.rlim_max, 1024);
    return limit.rlim_cur >= NeededFileHandles && ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// On a Wayland desktop the program runs through XWayland, unless a platform was chosen: Wayland lets no
// program place its windows, so the windows would not stand where they were designed nor the message boxes
// at the centre, and compositors without server-side decorations (GNOME's among them) get Qt's own title
// bars, with minimise and maximise buttons even on a message box. Qt tries the platforms of the list in
// turn, so without XWayland it falls back to Wayland itself.
void preferXWayland(int argc, char** argv) {
    if (!platformChosen(argc, argv) && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

// Says in one line on standard error why the program cannot start.
int cannotStart(const char* program, const std::string& reason) {
    const char* slash = program != nullptr ? std::strrchr(program, '/') : nullptr;
    std::fprintf(stderr, "%s: %s\n", slash != nullptr ? slash + 1 : (program != nullptr ? program : "leerkist"),
                 reason.c_str());
    return EXIT_FAILURE;
}

// The classic 32 px icon, and the icon's artwork drawn at 64 and 96 px, so that a title bar at scale 2 or 3
// shows it sharp; Qt picks the size. Given with their sizes, the files are only read when that size is shown.
QIcon windowIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/MAINICON.xpm"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/icons/leerkist-64.png"), QSize(64, 64));
    icon.addFile(QStringLiteral(":/icons/leerkist-96.png"), QSize(96, 96));
    return icon;
}

} // namespace

void prepareApplication() {
    QApplication::setStyle(new MessageBoxStyle);
    installFontStandIns();
    QApplication::setWindowIcon(windowIcon());
    installAccessibility();
}

std::optional<int> sayCannotBeginWhenAsked(const QStringList& arguments) {
    if (!arguments.mid(1).contains(QLatin1String(CannotBeginOption)))
        return std::nullopt;
    showErrorReport(ReportedError(CannotBeginMessage));
    return EXIT_FAILURE;
}

int runProgram(int argc, char** argv, Edition edition, const std::function<void(WindowChain&)>& started) {
    const char* program = argc > 0 ? argv[0] : nullptr;
    if (!secureFileHandles())
        return cannotStart(program, "kan niet beginnen met minder dan " + std::to_string(NeededFileHandles) +
                                        " open bestanden tegelijk (zie ulimit -n)");
    if (noDesktopToFind(argc, argv))
        return cannotStart(program, "heeft een bureaublad nodig en er is er geen (geen beeldscherm)");

    preferXWayland(argc, argv);
    // The desktop finds the program's entry (its name and icon in the task bar) by this id.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(traitsOf(edition).desktopId));
    QApplication app(argc, argv);
    prepareApplication();
    if (const std::optional<int> status = sayCannotBeginWhenAsked(QCoreApplication::arguments()))
        return *status;
    WindowChain chain(edition);
    chain.spelling1()->showAndActivate();
    if (started)
        started(chain);
    return QApplication::exec();
}

} // namespace leerkist
