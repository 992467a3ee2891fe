// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"

#include <QDateTime>
#include <QString>

namespace leerkist::overview {

// How far a run got: every exercise done, still going on, or left halfway.
enum class RunState { Whole, GoingOn, Stopped };

// A run that is not finished counts as going on only while its results file was written to within this
// time. The exercise programs write after every exercise and a child needs minutes for one, so a whole
// chain takes well under an hour and an hour without a line means the child has gone.
inline constexpr qint64 GoingOnSeconds = 60 * 60;

bool allExercisesDone(const results::RunEntry& entry);
// When a run last wrote, as a local time; invalid when not known.
QDateTime runDateTime(const results::RunTime& time);
// The state of a run at `now`: a kept file that is not whole was stopped, and so is the results file itself
// when nothing was written to it for longer than GoingOnSeconds.
RunState runState(const results::RunEntry& entry, const QDateTime& now);
// "nog bezig", "gestopt", or nothing for a whole run.
QString runStateName(RunState state);

} // namespace leerkist::overview
