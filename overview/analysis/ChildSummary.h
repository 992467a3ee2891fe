// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ClassFolderReader.h"
#include "results/ResultsFolderReader.h"
#include "results/RunRecord.h"
#include "overview/analysis/RunPeriod.h"
#include "overview/analysis/RunState.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace leerkist::overview {

// How a child's latest run of a period compares with its earlier runs of that period.
enum class Trend { Unknown, Better, Same, Worse };
// "beter", "gelijk", "slechter"; empty when unknown.
QString trendName(Trend trend);

// One child over a period: what the class table shows of it. The scores are those of one run, the newest
// of the period, so a row never mixes runs; its state says whether that run is whole.
struct ChildSummary {
    int runs = 0;                   // runs in the period (files that are no run are not counted)
    std::optional<results::RunTime> lastRun; // when the newest of them last wrote
    RunState lastState = RunState::Whole; // how far the newest run got
    // Each exercise's score in the newest run of the period; none where that run did not do it.
    std::array<std::optional<double>, results::ExerciseCount> latest{};
    // The mean of every exercise score of every run in the period.
    std::optional<double> average;
    // Like with like: the newest whole run's mean score against the mean of the earlier whole runs' means.
    // More than 5 points higher is better, more than 5 lower is worse; unknown with fewer than two whole runs.
    Trend trend = Trend::Unknown;
    // Over every run of the child up to the day judged at, whatever the period: whether it has begun at all
    // (a run without a time counts), and the day of its newest run that says when (none when no run does).
    bool started = false;
    std::optional<QDate> lastPractised;
    // The day judged at.
    QDate today;

    bool operator==(const ChildSummary&) const = default;
};

// The runs of a child that fall in a period starting on `start` (every run without a start), newest first,
// leaving out files that are no run.
std::vector<const results::RunEntry*> runsInPeriod(const std::vector<results::RunEntry>& runs,
                                                   const PeriodRange& range);
// `now` judges whether the newest run is still going on, and, over `allRuns` (every run of the child),
// whether it has begun and when it last practised; a run dated after the day of `now` had not happened yet
// then.
ChildSummary summarizeChild(const std::vector<const results::RunEntry*>& runsInPeriod,
                            const std::vector<results::RunEntry>& allRuns, const QDateTime& now);
// Whether a child has any run at all, in any period.
bool hasPractised(const results::ClassChild& child);

} // namespace leerkist::overview
