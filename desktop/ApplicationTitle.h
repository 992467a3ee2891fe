// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace leerkist {

// The title from a program file's path: the name before its first ".", every letter after the first in
// lower case. "P_Leerkist" gives "P_leerkist", "AB.EXE" gives "Ab", "a.b.c" gives "a".
QString titleFromProgramPath(const QString& path);

// The title of this program, fixed at the first call from the running program's file name.
const QString& applicationTitle();

} // namespace leerkist
