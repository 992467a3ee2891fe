// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace leerkist {

// Maps the window fonts onto fonts that Debian provides, keeping every pixel height.
void installFontStandIns();

} // namespace leerkist
