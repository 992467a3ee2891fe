// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview/analysis/ResultsNames.h"
#include "results/ResultsFolderReader.h"

#include <QDate>
#include <QDateTime>
#include <QSortFilterProxyModel>
#include <QString>

#include <optional>
#include <vector>

namespace leerkist::overview {

class RunTableModel;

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
bool inRange(const PeriodRange& range, const std::optional<RunTime>& when);
// "1 november 2026", in plain Dutch.
QString dutchDate(QDate day);
// "van 1 tot en met 14 november 2026", "vanaf 1 november 2026", "tot en met 14 november 2026", "alle keren".
QString rangeDescription(const PeriodRange& range);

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

    const RunEntry& run(int proxyRow) const;
    // The runs shown, in the order shown.
    std::vector<const RunEntry*> shownRuns() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    RunTableModel* runs_;
    RunPeriod period_ = RunPeriod::Everything;
    QDate today_;
    PeriodRange range_;
    QString periodText_;
};

// Runs in time order, oldest first, leaving out files that are no run.
std::vector<const RunEntry*> runsOldestFirst(std::vector<const RunEntry*> runs);

} // namespace leerkist::overview
