// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview/widgets/OverviewWindow.h"

#include <QTest>

namespace leerkist::overview {

// Waits, handling events, until the window has read all it was asked to; gives whether it has, within ten
// seconds. The window reads in the background, so a test looks at it only after this.
inline bool readWhole(const OverviewWindow& window) {
    return QTest::qWaitFor([&window] { return !window.isReading(); }, 10000);
}

// Looks for changes now, as the window does every few seconds, and waits until they are read.
inline bool pollAndRead(OverviewWindow& window) {
    if (!readWhole(window))
        return false;
    window.poll();
    return readWhole(window);
}

} // namespace leerkist::overview
