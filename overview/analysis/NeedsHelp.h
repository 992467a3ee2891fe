// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview/analysis/ChildSummary.h"

#include <QStringList>

namespace leerkist::overview {

// Under this score an exercise of the newest whole run asks for the teacher's help.
inline constexpr double HelpBelowPercent = 40.0;

// Why a child may need help, in words, in the order of the exercises and the trend last: each exercise of
// the newest run of the period under HelpBelowPercent as shown ("REKENEN 2 onder 40 % (25 %)"), when that
// run is whole (a run going on or left halfway says too little), and "gaat achteruit" when the trend is
// worse. Empty when nothing asks for help.
QStringList needsHelpReasons(const ChildSummary& summary);

} // namespace leerkist::overview
