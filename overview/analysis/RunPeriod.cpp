// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/analysis/RunPeriod.h"


#include <QLocale>

#include <algorithm>

namespace leerkist::overview {

using results::RunEntry;
using results::RunTime;

namespace {

// The school year starts on the first of August.
constexpr int SchoolYearMonth = 8;

} // namespace

QString periodName(RunPeriod period) {
    switch (period) {
    case RunPeriod::ThisWeek:
        return QStringLiteral("Deze week");
    case RunPeriod::ThisMonth:
        return QStringLiteral("Deze maand");
    case RunPeriod::SchoolYear:
        return QStringLiteral("Dit schooljaar");
    case RunPeriod::Everything:
        break;
    }
    return QStringLiteral("Alles");
}

std::optional<QDate> periodStart(RunPeriod period, QDate today) {
    switch (period) {
    case RunPeriod::ThisWeek:
        return today.addDays(1 - today.dayOfWeek());
    case RunPeriod::ThisMonth:
        return QDate(today.year(), today.month(), 1);
    case RunPeriod::SchoolYear:
        return QDate(today.month() >= SchoolYearMonth ? today.year() : today.year() - 1, SchoolYearMonth, 1);
    case RunPeriod::Everything:
        break;
    }
    return std::nullopt;
}

QString periodDescription(RunPeriod period, QDate today) {
    const auto start = periodStart(period, today);
    if (!start)
        return QStringLiteral("alle keren");
    return periodName(period).toLower() + QStringLiteral(" (vanaf %1)").arg(start->toString(QStringLiteral("dd-MM-yyyy")));
}

PeriodRange periodRange(RunPeriod period, QDate today) { return {periodStart(period, today), std::nullopt}; }

bool inRange(const PeriodRange& range, const std::optional<RunTime>& when) {
    if (range.isEverything())
        return true;
    return when && range.contains(QDate(when->year, when->month, when->day));
}

QString dutchDate(QDate day) {
    return QLocale(QLocale::Dutch, QLocale::Netherlands).toString(day, QStringLiteral("d MMMM yyyy"));
}

QString rangeDescription(const PeriodRange& range) {
    if (range.from && range.to) {
        // "van 1 tot en met 14 november 2026": what both ends share is said once, at the end.
        const QString to = dutchDate(*range.to);
        QString from = dutchDate(*range.from);
        if (range.from->year() == range.to->year()) {
            from = from.section(QLatin1Char(' '), 0, 1);
            if (range.from->month() == range.to->month())
                from = from.section(QLatin1Char(' '), 0, 0);
        }
        return QStringLiteral("van %1 tot en met %2").arg(from, to);
    }
    if (range.from)
        return QStringLiteral("vanaf ") + dutchDate(*range.from);
    if (range.to)
        return QStringLiteral("tot en met ") + dutchDate(*range.to);
    return QStringLiteral("alle keren");
}

std::vector<const RunEntry*> runsOldestFirst(std::vector<const RunEntry*> runs) {
    std::erase_if(runs, [](const RunEntry* entry) { return entry->badReason || !entry->when; });
    std::stable_sort(runs.begin(), runs.end(), [](const RunEntry* a, const RunEntry* b) { return *a->when < *b->when; });
    return runs;
}

} // namespace leerkist::overview
