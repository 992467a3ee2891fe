// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/analysis/ChildSummary.h"

#include <algorithm>

namespace leerkist::overview {

using results::AllExercises;
using results::ClassChild;
using results::Exercise;
using results::ExerciseCount;
using results::RunEntry;

namespace {

// A trend counts when the newest run's mean differs from the earlier ones' by more than this many points.
constexpr double TrendMargin = 5.0;

// The mean of the scores a run has; none when it has none.
std::optional<double> runMean(const RunEntry& entry) {
    double sum = 0.0;
    int count = 0;
    for (const Exercise exercise : AllExercises) {
        if (const auto score = entry.run.score(exercise)) {
            sum += *score;
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

} // namespace

QString trendName(Trend trend) {
    switch (trend) {
    case Trend::Better:
        return QStringLiteral("beter");
    case Trend::Same:
        return QStringLiteral("gelijk");
    case Trend::Worse:
        return QStringLiteral("slechter");
    case Trend::Unknown:
        break;
    }
    return {};
}

std::vector<const RunEntry*> runsInPeriod(const std::vector<RunEntry>& runs, const PeriodRange& range) {
    std::vector<const RunEntry*> inPeriod;
    for (const RunEntry& entry : runs) {
        // The same rule as the child's table: a run without a time belongs to no period but "Alles".
        if (!entry.badReason && inRange(range, entry.when))
            inPeriod.push_back(&entry);
    }
    return inPeriod;
}

ChildSummary summarizeChild(const std::vector<const RunEntry*>& runsInPeriod,
                            const std::vector<RunEntry>& allRuns, const QDateTime& now) {
    ChildSummary summary;
    summary.today = now.date();
    for (const RunEntry& entry : allRuns) {
        if (entry.badReason)
            continue;
        if (!entry.when) {
            summary.started = true;
            continue;
        }
        const QDate day(entry.when->year, entry.when->month, entry.when->day);
        if (day > summary.today)
            continue;
        summary.started = true;
        if (!summary.lastPractised || day > *summary.lastPractised)
            summary.lastPractised = day;
    }
    double sum = 0.0;
    int count = 0;
    // Each whole run's mean, newest first, for the trend.
    std::vector<double> wholeMeans;
    for (const RunEntry* entry : runsInPeriod) {
        if (entry->badReason)
            continue;
        const bool newest = summary.runs == 0;
        ++summary.runs;
        if (newest) {
            summary.lastRun = entry->when;
            summary.lastState = runState(*entry, now);
        }
        for (std::size_t i = 0; i < ExerciseCount; ++i) {
            const auto score = entry->run.score(AllExercises[i]);
            if (!score)
                continue;
            if (newest)
                summary.latest[i] = score;
            sum += *score;
            ++count;
        }
        if (allExercisesDone(*entry))
            if (const auto mean = runMean(*entry))
                wholeMeans.push_back(*mean);
    }
    if (count > 0)
        summary.average = sum / count;
    if (wholeMeans.size() >= 2) {
        double earlier = 0.0;
        for (std::size_t i = 1; i < wholeMeans.size(); ++i)
            earlier += wholeMeans[i];
        earlier /= static_cast<double>(wholeMeans.size() - 1);
        const double difference = wholeMeans.front() - earlier;
        summary.trend = difference > TrendMargin ? Trend::Better : difference < -TrendMargin ? Trend::Worse : Trend::Same;
    }
    return summary;
}

bool hasPractised(const ClassChild& child) {
    return std::any_of(child.runs.begin(), child.runs.end(), [](const RunEntry& entry) { return !entry.badReason; });
}

} // namespace leerkist::overview
