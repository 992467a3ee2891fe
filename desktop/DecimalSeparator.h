// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace leerkist {

// The first character of the desktop's decimal symbol as it stands now, "." when there is none or it is
// not ASCII. Read each time a percentage is written, so the line carries the user's current separator.
char systemDecimalSeparator();

} // namespace leerkist
