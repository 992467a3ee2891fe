// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace leerkist::overview {


// The runs a teacher looks at: this week (from Monday), this month, this school year (from 1 August), or
// every run.
enum class RunPeriod { ThisWeek, ThisMonth, SchoolYear, Everything };
inline constexpr RunPeriod AllPeriods[] = {RunPeriod::ThisWeek, RunPeriod::ThisMonth, RunPeriod::SchoolYear,
                                           RunPeriod::Everything};

// "Deze week", "Deze maand", "Dit schooljaar", "Alles".
QString periodName(RunPeriod period);
// The first day of the period that holds `today`; none for every run.
std::optional<QDate> periodStart(RunPeriod period, QDate today);
// "deze week (vanaf maandag 14-12-2026)", "alles": the period as the report states it.
QString periodDescription(RunPeriod period, QDate today);

// The days a teacher chose herself, both ends inclusive and either one open: a run at 23:59 on the last day is
// in. A fixed period is the range from its first day on.
struct PeriodRange {
    std::optional<QDate> from;
    std::optional<QDate> to;

    bool contains(QDate day) const { return (!from || day >= *from) && (!to || day <= *to); }
    bool isEverything() const { return !from && !to; }
    bool operator==(const PeriodRange&) const = default;
};
PeriodRange periodRange(RunPeriod period, QDate today);
// Whether a run falls in the range; a file without a time belongs to no range but the open one.
bool inRange(const PeriodRange& range, const std::optional<results::RunTime>& when);
// "1 november 2026", in plain Dutch.
QString dutchDate(QDate day);
// "van 1 tot en met 14 november 2026", "vanaf 1 november 2026", "tot en met 14 november 2026", "alle keren".
QString rangeDescription(const PeriodRange& range);

// Runs in time order, oldest first, leaving out files that are no run.
std::vector<const results::RunEntry*> runsOldestFirst(std::vector<const results::RunEntry*> runs);

} // namespace leerkist::overview
