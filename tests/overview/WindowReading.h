// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview/widgets/ResultsOverviewWindow.h"

#include <QDeadlineTimer>
#include <QTest>

#include <functional>

namespace leerkist::overview {

// Waits, handling events, until `done` holds or `milliseconds` have passed; gives whether it held.
inline bool waitFor(const std::function<bool()>& done, int milliseconds = 3000) {
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(20);
    return done();
}

// Waits, handling events, until the window has read all it was asked to; gives whether it has, within ten
// seconds. The window reads in the background, so a test looks at it only after this.
inline bool readWhole(const ResultsOverviewWindow& window) {
    QDeadlineTimer deadline(10000);
    while (window.isReading() && !deadline.hasExpired())
        QTest::qWait(5);
    return !window.isReading();
}

// Looks for changes now, as the window does every few seconds, and waits until they are read.
inline bool pollAndRead(ResultsOverviewWindow& window) {
    if (!readWhole(window))
        return false;
    window.poll();
    return readWhole(window);
}

} // namespace leerkist::overview
