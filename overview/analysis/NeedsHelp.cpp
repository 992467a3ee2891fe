// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/analysis/NeedsHelp.h"

#include "overview/analysis/DisplayText.h"
#include "overview/analysis/RunPeriod.h"

#include <cmath>

namespace leerkist::overview {

using results::AllExercises;
using results::ExerciseCount;

bool stoppedPractising(const ChildSummary& summary) {
    return summary.started && summary.lastPractised &&
           summary.lastPractised->daysTo(summary.today) >= StoppedPractisingDays;
}

QStringList needsHelpReasons(const ChildSummary& summary) {
    if (!summary.started)
        return {QStringLiteral("nog niet geoefend")};
    QStringList reasons;
    if (stoppedPractising(summary))
        reasons
            << QStringLiteral("gestopt met oefenen (niets sinds %1)").arg(dutchDate(*summary.lastPractised));
    if (summary.runs > 0 && summary.lastState == RunState::Whole) {
        for (std::size_t i = 0; i < ExerciseCount; ++i) {
            const auto& score = summary.latest[i];
            // Judged as shown, to the tenth: a score that reads "40 %" is not under 40 %.
            if (score && std::round(*score * 10.0) < HelpBelowPercent * 10.0)
                reasons << QStringLiteral("%1 onder %2 % (%3)")
                               .arg(exerciseName(AllExercises[i]), percentNumber(HelpBelowPercent),
                                    percentDisplay(*score));
        }
    }
    if (summary.trend == Trend::Worse)
        reasons << QStringLiteral("gaat achteruit");
    return reasons;
}

} // namespace leerkist::overview
