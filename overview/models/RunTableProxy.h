// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"
#include "overview/analysis/RunPeriod.h"

#include <QDate>
#include <QDateTime>
#include <QSortFilterProxyModel>
#include <QString>

#include <vector>

namespace leerkist::overview {

class RunTableModel;

// The run table as the window, the report and the CSV show it: the runs of the chosen period, sorted by
// any column (the time by default, newest first). The one place where the period is applied.
class RunTableProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit RunTableProxy(RunTableModel* runs, QObject* parent = nullptr);

    // `today` decides where the period starts; the window gives the current date.
    void setPeriod(RunPeriod period, QDate today);
    // Days chosen by hand instead of a fixed period, stated as `text` (by default as rangeDescription says).
    void setRange(const PeriodRange& range, const QString& text = {});
    RunPeriod period() const { return period_; }
    QDate today() const { return today_; }
    const PeriodRange& range() const { return range_; }
    // The period as a report states it.
    const QString& periodText() const { return periodText_; }
    // The time the runs' states are judged at; a report made of them is made then.
    const QDateTime& now() const;

    const results::RunEntry& run(int proxyRow) const;
    // The runs shown, in the order shown.
    std::vector<const results::RunEntry*> shownRuns() const;
    // Every run of the child, whatever the period: whether and when it practised at all.
    const std::vector<results::RunEntry>& allRuns() const;

  protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    // The time column by the runs' times themselves: no text is made for each of the many comparisons that
    // sorting thousands of runs takes.
    bool lessThan(const QModelIndex& sourceLeft, const QModelIndex& sourceRight) const override;

private:
    RunTableModel* runs_;
    RunPeriod period_ = RunPeriod::Everything;
    QDate today_;
    PeriodRange range_;
    QString periodText_;
};

} // namespace leerkist::overview
