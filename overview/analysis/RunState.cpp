// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/analysis/RunState.h"

namespace leerkist::overview {

using results::AllExercises;
using results::Exercise;
using results::RunEntry;
using results::RunTime;

bool allExercisesDone(const RunEntry& entry) {
    for (const Exercise exercise : AllExercises)
        if (entry.run.of(exercise).empty())
            return false;
    return true;
}

QDateTime runDateTime(const RunTime& time) {
    return QDateTime(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, time.second));
}

RunState runState(const RunEntry& entry, const QDateTime& now) {
    if (allExercisesDone(entry))
        return RunState::Whole;
    if (!entry.current || !entry.when)
        return RunState::Stopped;
    const QDateTime lastWrite = runDateTime(*entry.when);
    return lastWrite.isValid() && lastWrite.secsTo(now) <= GoingOnSeconds ? RunState::GoingOn : RunState::Stopped;
}

QString runStateName(RunState state) {
    switch (state) {
    case RunState::GoingOn:
        return QStringLiteral("nog bezig");
    case RunState::Stopped:
        return QStringLiteral("gestopt");
    case RunState::Whole:
        break;
    }
    return {};
}

} // namespace leerkist::overview
