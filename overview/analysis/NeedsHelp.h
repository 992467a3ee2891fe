// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview/analysis/ChildSummary.h"

#include <QStringList>

namespace leerkist::overview {

// Under this score an exercise of the newest whole run asks for the teacher's help.
inline constexpr double HelpBelowPercent = 40.0;

// A child whose newest run lies this many days or more before the day judged at has stopped practising: four
// school weeks. Longer than any holiday but the summer's (two weeks at most, so a child who practised on the
// Friday before one is back after 17 days), and short enough that a teacher hears of it within the month.
inline constexpr qint64 StoppedPractisingDays = 28;

// Whether the child practised before but not in the StoppedPractisingDays before the summary's day.
bool stoppedPractising(const ChildSummary& summary);

// Why a child may need help, in words: "nog niet geoefend" alone for a child without any run; else
// "gestopt met oefenen (niets sinds 3 november 2026)" after StoppedPractisingDays without a run, whatever the
// period; then, in the order of the exercises, each exercise of the newest run of the period under
// HelpBelowPercent as shown ("REKENEN 2 onder 40 % (25 %)"), when that run is whole (a run going on or left
// halfway says too little), and last "gaat achteruit" when the trend is worse. Empty when nothing asks for
// help.
QStringList needsHelpReasons(const ChildSummary& summary);

} // namespace leerkist::overview
