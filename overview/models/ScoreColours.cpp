// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/models/ScoreColours.h"

namespace leerkist::overview {

QColor bandBackground(ScoreBand band) {
    switch (band) {
    case ScoreBand::High:
        return QColor(0x77, 0xAA, 0xDD);
    case ScoreBand::Middle:
        return QColor(0xEE, 0xDD, 0x88);
    case ScoreBand::Low:
        break;
    }
    return QColor(0xEE, 0x88, 0x66);
}

QColor scoreBackground(double percent) { return bandBackground(scoreBand(percent)); }

QColor rightBackground() { return QColor(0x77, 0xAA, 0xDD); }

QColor wrongBackground() { return QColor(0xEE, 0x88, 0x66); }

} // namespace leerkist::overview
