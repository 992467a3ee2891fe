// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace leerkist {

// Whether Qt's platform was chosen: on the command line, in either of the forms Qt itself takes
// ("-platform NAME" or "--platform NAME"), or in the environment (QT_QPA_PLATFORM).
bool platformChosen(int argc, char** argv);

// Whether Qt is left to find a desktop on its own and there is none to find: no platform chosen, and
// neither an X display nor a Wayland one named. Qt would then end the program with an abort.
bool noDesktopToFind(int argc, char** argv);

} // namespace leerkist
