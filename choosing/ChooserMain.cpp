// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// leerkist-kies: on a classroom PC shared by several children, the child picks its own name.
#include "choosing/ChooserProgram.h"

int main(int argc, char** argv) { return leerkist::choosing::runChooser(argc, argv); }
