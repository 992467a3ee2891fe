// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/Edition.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace leerkist {

class WindowChain;

// Application-wide set-up done once the application object exists and before the windows do: the style,
// the font stand-ins, the icon and accessibility.
void prepareApplication();

// The option with which the launcher has the program only tell the child that Leerkist cannot begin: the
// launcher could not choose or prepare the child's working folder, and has said why on standard error.
inline constexpr char CannotBeginOption[] = "--kan-niet-starten";

// What the child then reads in the error report.
inline constexpr char CannotBeginMessage[] = "Leerkist kan nu niet beginnen: vraag de juf of meester om hulp.";

// When the arguments (the application's, Qt's own options taken out) hold CannotBeginOption: shows the error
// report with CannotBeginMessage and, once it is closed, gives the exit status 1. Otherwise shows nothing.
std::optional<int> sayCannotBeginWhenAsked(const QStringList& arguments);

// The whole program: set-up, the window chain, the main window shown, the event loop until the main
// window is closed. `started`, when given, runs once the main window has been shown (the benchmark
// watches the windows from there).
int runProgram(int argc, char** argv, Edition edition, const std::function<void(WindowChain&)>& started = {});

} // namespace leerkist
