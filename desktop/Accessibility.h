// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace leerkist {

// Tells assistive technology what the program's own widgets are: each window of the chain is a window (a
// frame to a screen reader, not a filler), and a picture that reacts to a click offers the press action, as
// a button does. Call once, after the application is made.
void installAccessibility();

} // namespace leerkist
