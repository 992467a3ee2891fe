// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace leerkist::choosing {

// How leerkist-kies ends, for the launcher that runs it.
enum ChooserExit : int {
    ChildChosen = 0,    // the chosen child's folder is on standard output, followed by "/" and a new line
    NothingChosen = 1,  // Escape, or the window was closed
    CannotChoose = 2,   // wrong arguments or no desktop: said on standard error
    NoChildOffered = 3, // the class folder cannot be read or has no child: why, in one line on standard output
};

// leerkist-kies --editie muziek|stil KLASMAP: lists the class before any window is made, then shows
// "Wie ben jij?" in the colours of that edition.
int runChooser(int argc, char** argv);

} // namespace leerkist::choosing
