// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "desktop/Edition.h"

#include <functional>

namespace leerkist {

class WindowChain;

// Application-wide set-up done once the application object exists and before the windows do: the style,
// the font stand-ins, the icon and accessibility.
void prepareApplication();

// The whole program: set-up, the window chain, the main window shown, the event loop until the main
// window is closed. `started`, when given, runs once the main window has been shown (the benchmark
// watches the windows from there).
int runProgram(int argc, char** argv, Edition edition, const std::function<void(WindowChain&)>& started = {});

} // namespace leerkist
