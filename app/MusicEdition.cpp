// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Startup.h"

int main(int argc, char** argv) { return leerkist::runProgram(argc, argv, leerkist::Edition::Music); }
