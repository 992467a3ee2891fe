// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/models/RunTableProxy.h"

#include "overview/models/RunTableModel.h"

namespace leerkist::overview {

using results::RunEntry;

RunTableProxy::RunTableProxy(RunTableModel* runs, QObject* parent)
    : QSortFilterProxyModel(parent), runs_(runs), today_(QDate::currentDate()),
      periodText_(periodDescription(period_, today_)) {
    setSourceModel(runs);
    setSortRole(RunTableModel::SortRole);
    sort(RunTableModel::WhenColumn, Qt::DescendingOrder);
}

void RunTableProxy::setPeriod(RunPeriod period, QDate today) {
    period_ = period;
    today_ = today;
    range_ = periodRange(period, today);
    periodText_ = periodDescription(period, today);
    invalidateFilter();
}

void RunTableProxy::setRange(const PeriodRange& range, const QString& text) {
    range_ = range;
    periodText_ = text.isEmpty() ? rangeDescription(range) : text;
    invalidateFilter();
}

const QDateTime& RunTableProxy::now() const { return runs_->now(); }

const RunEntry& RunTableProxy::run(int proxyRow) const { return runs_->run(mapToSource(index(proxyRow, 0)).row()); }

std::vector<const RunEntry*> RunTableProxy::shownRuns() const {
    std::vector<const RunEntry*> shown;
    shown.reserve(static_cast<std::size_t>(rowCount()));
    for (int row = 0; row < rowCount(); ++row)
        shown.push_back(&run(row));
    return shown;
}

bool RunTableProxy::lessThan(const QModelIndex& sourceLeft, const QModelIndex& sourceRight) const {
    if (sortRole() != RunTableModel::SortRole || sourceLeft.column() != RunTableModel::WhenColumn ||
        sourceRight.column() != RunTableModel::WhenColumn)
        return QSortFilterProxyModel::lessThan(sourceLeft, sourceRight);
    // In the order of the time's text ("2026-12-16 09:41:07") for every year of four digits; a run without a
    // time first.
    return runs_->run(sourceLeft.row()).when < runs_->run(sourceRight.row()).when;
}

const std::vector<RunEntry>& RunTableProxy::allRuns() const {
    return runs_->runs();
}

bool RunTableProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (sourceParent.isValid())
        return false;
    // A file without a time belongs to no period; it shows under "Alles".
    return inRange(range_, runs_->run(sourceRow).when);
}

} // namespace leerkist::overview
