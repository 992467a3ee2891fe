// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace leerkist::overview {

// The identity the desktop knows the program by: the desktop entry's id, which is also the window class
// that its StartupWMClass names.
inline constexpr const char* OverviewAppId = "io.github.leerkist.Resultaten";

// What the window and the exports need from the application: its name and desktop id (so the window
// system's class matches the desktop entry's StartupWMClass), the window icon and Qt's own translations.
void prepareOverviewApplication(QApplication& app);

// leerkist-resultaten [FOLDER] | --csv FILE [FOLDER] | --pdf FILE [FOLDER] | --help | --version, with Qt's
// "-platform NAME" (or "--platform NAME") anywhere. The exports run without a window and end with 0, or 1
// and one line on standard error; so does a command line that cannot be read, and the window without a
// desktop to show it on.
int runOverviewProgram(int argc, char** argv);

} // namespace leerkist::overview
