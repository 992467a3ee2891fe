// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/RunPeriod.h"

#include "overview/RunTableModel.h"

#include <algorithm>

namespace leerkist::overview {

namespace {

// The school year starts on the first of August.
constexpr int SchoolYearMonth = 8;

} // namespace

// The switch has no default, so a compiler that checks enum switches can point out a period added
// later without a name; Everything leaves the switch for the return below it.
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
        // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so Monday adds 0 days and Sunday
        // adds -6: Sunday 20-12-2026 gives Monday 14-12-2026.
        return today.addDays(1 - today.dayOfWeek());
    case RunPeriod::ThisMonth:
        return QDate(today.year(), today.month(), 1);
    case RunPeriod::SchoolYear:
        // Before August the school year is the one that began in the previous calendar year:
        // 31-07-2026 gives 01-08-2025, while 01-08-2026 gives itself.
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

RunTableProxy::RunTableProxy(RunTableModel* runs, QObject* parent)
    : QSortFilterProxyModel(parent), runs_(runs), today_(QDate::currentDate()) {
    setSourceModel(runs);
    setSortRole(RunTableModel::SortRole);
    sort(RunTableModel::WhenColumn, Qt::DescendingOrder);
}

void RunTableProxy::setPeriod(RunPeriod period, QDate today) {
    period_ = period;
    today_ = today;
    start_ = periodStart(period, today);
    invalidateFilter();
}

// `proxyRow` counts rows as filtered and sorted, and must be one of them. The reference points
// into the model's own list, so it lasts no longer than the next setRuns there; the pointers from
// shownRuns are bound by the same rule.
const RunEntry& RunTableProxy::run(int proxyRow) const { return runs_->run(mapToSource(index(proxyRow, 0)).row()); }

std::vector<const RunEntry*> RunTableProxy::shownRuns() const {
    std::vector<const RunEntry*> shown;
    shown.reserve(static_cast<std::size_t>(rowCount()));
    for (int row = 0; row < rowCount(); ++row)
        shown.push_back(&run(row));
    return shown;
}

bool RunTableProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (sourceParent.isValid())
        return false;
    if (!start_)
        return true;
    // A file without a time belongs to no period; it shows under "Alles".
    const auto& when = runs_->run(sourceRow).when;
    return when && QDate(when->year, when->month, when->day) >= *start_;
}

std::vector<const RunEntry*> runsOldestFirst(std::vector<const RunEntry*> runs) {
    // Entries without a time must go before the sort, which dereferences `when` unchecked.
    std::erase_if(runs, [](const RunEntry* entry) { return entry->badReason || !entry->when; });
    // Stable, so runs with equal times keep the order they were given in.
    std::stable_sort(runs.begin(), runs.end(), [](const RunEntry* a, const RunEntry* b) { return *a->when < *b->when; });
    return runs;
}

} // namespace leerkist::overview
