// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace leerkist {

// Loads the system's font configuration (fonts.conf and what it includes) and its font list once, as Qt
// would at the first text, but without fontconfig's extra parse of every template in conf.avail, used or
// not, which only serves tools that list configuration files. Call it before any text is laid out; a second
// call, from any thread, waits for the first. When a configuration cannot be loaded this way, it leaves the
// loading to Qt.
void loadFontConfiguration();

} // namespace leerkist
