// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// leerkist-resultaten: the teacher's overview of every run in a Leerkist folder.
#include "overview/app/OverviewProgram.h"

int main(int argc, char** argv) { return leerkist::overview::runOverviewProgram(argc, argv); }
