// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview/analysis/DisplayText.h"

#include <QColor>

namespace leerkist::overview {

// Cell colours for a score, from a palette that readers with any common colour blindness tell apart
// (Paul Tol's light scheme): light blue for the high band, light yellow for the middle, orange for the low.
QColor bandBackground(ScoreBand band);
QColor scoreBackground(double percent);
QColor rightBackground();
QColor wrongBackground();

} // namespace leerkist::overview
