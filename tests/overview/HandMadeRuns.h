// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview/analysis/ResultsNames.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace leerkist::overview {

// A score per exercise in the order of the chain: a number, NotDone, or Unreadable (done, score not known).
inline constexpr double NotDone = -1;
inline constexpr double Unreadable = -2;
using Scores = std::array<double, ExerciseCount>;

// A run as the reader gives it, the file `fileName` in `folder`, with a score line per exercise done.
inline RunEntry handMadeRun(const std::string& folder, std::string fileName, const std::optional<RunTime>& when,
                            const Scores& scores) {
    RunEntry entry;
    entry.path = folder + '/' + fileName;
    entry.fileName = std::move(fileName);
    entry.when = when;
    for (std::size_t i = 0; i < ExerciseCount; ++i) {
        if (scores[i] == NotDone)
            continue;
        ExerciseAttempt attempt;
        if (scores[i] != Unreadable)
            attempt.statedPercent = scores[i];
        entry.run.add(AllExercises[i], std::move(attempt));
    }
    return entry;
}

// The results file itself of `folder`: the run the child is doing, or did last.
inline RunEntry handMadeCurrentRun(const std::string& folder, const RunTime& when, const Scores& scores) {
    RunEntry entry = handMadeRun(folder, "UitkomstenKind.txt", when, scores);
    entry.current = true;
    return entry;
}

} // namespace leerkist::overview
