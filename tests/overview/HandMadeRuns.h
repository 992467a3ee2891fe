// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"
#include "results/RunRecord.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace leerkist::overview {

// A score per exercise in the order of the chain: a number, NotDone, or Unreadable (done, score not known).
inline constexpr double NotDone = -1;
inline constexpr double Unreadable = -2;
using Scores = std::array<double, results::ExerciseCount>;

// A run as the reader gives it, the file `fileName` in `folder`, with a score line per exercise done.
inline results::RunEntry handMadeRun(const std::string& folder, std::string fileName,
                                     const std::optional<results::RunTime>& when, const Scores& scores) {
    results::RunEntry entry;
    entry.path = folder + '/' + fileName;
    entry.fileName = std::move(fileName);
    entry.when = when;
    for (std::size_t i = 0; i < results::ExerciseCount; ++i) {
        if (scores[i] == NotDone)
            continue;
        results::ExerciseAttempt attempt;
        if (scores[i] != Unreadable)
            attempt.statedPercent = scores[i];
        entry.run.add(results::AllExercises[i], std::move(attempt));
    }
    return entry;
}

// The results file itself of `folder`: the run the child is doing, or did last.
inline results::RunEntry handMadeCurrentRun(const std::string& folder, const results::RunTime& when,
                                            const Scores& scores) {
    results::RunEntry entry = handMadeRun(folder, "UitkomstenKind.txt", when, scores);
    entry.current = true;
    return entry;
}

} // namespace leerkist::overview
