// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "overview/models/KeyedTableModel.h"
#include "results/ClassFolderReader.h"
#include "results/FrequentMistakes.h"
#include "results/ResultsFolderReader.h"
#include "overview/analysis/RunPeriod.h"
#include "overview/analysis/ChildSummary.h"
#include "overview/analysis/RunState.h"

#include <QCollator>
#include <QDate>
#include <QDateTime>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace leerkist::overview {

// One row per child of a class folder, also a child that has not practised yet: name, runs in the period,
// the last run and its state, that run's five scores, the average, the trend and why the child needs help
// (needsHelpReasons, empty when nothing asks for it). A score cell is coloured
// by its band as in the child's own table. A child whose results cannot be read shows its reason in the
// trend column's place. This model is the one source of the class table in the window, the class report
// and the class CSV; its rows are in the order the reader lists the children, and rowsByName() gives the
// order every view and export shows.
class ClassTableModel : public KeyedTableModel {
    Q_OBJECT
public:
    enum Column {
        NameColumn,
        RunsColumn,
        LastRunColumn,
        FirstScoreColumn,
        AverageColumn = FirstScoreColumn + 5,
        TrendColumn,
        HelpColumn,
        ColumnCount
    };
    enum Role {
        // A score or the average as a number (double), or nothing.
        ScoreRole = Qt::UserRole + 1,
        // The value the table sorts by: the name (text), a count, the time (text that sorts as the time), a
        // score (-1 when none), the trend (-1 worse, 0 same, 1 better, -2 unknown).
        SortRole,
    };

    explicit ClassTableModel(QObject* parent = nullptr);

    // The children as read; the summaries are made for the period set. A child is known by its folder: rows
    // come and go and change one by one, in the order given, so a view keeps what it had selected.
    void setChildren(std::vector<results::ClassChild> children);
    // One child read again (by its place), as after a change in its folder.
    void setChild(std::size_t index, results::ClassChild child);
    // The children as listed again, nothing read of them: a child still listed keeps what was read of it.
    void setListedChildren(std::vector<results::ClassChild> listed);
    // What was read of the child at `index`: its runs, the folders that hold them, why they cannot be read.
    void setChildRead(std::size_t index, std::vector<results::RunEntry> runs,
                      std::vector<std::string> resultsFolders, std::optional<std::string> problem);
    void setPeriod(RunPeriod period, QDate today);
    // Days chosen by hand instead of a fixed period.
    void setRange(const PeriodRange& range);
    RunPeriod period() const { return period_; }
    QDate today() const { return today_; }
    const PeriodRange& range() const { return range_; }
    // The period as a report states it.
    const QString& periodText() const { return periodText_; }
    // Judges the newest runs' state again at `now` (a run left halfway becomes "gestopt"), and who stopped
    // practising.
    void setNow(const QDateTime& now);
    const QDateTime& now() const { return now_; }

    const std::vector<results::ClassChild>& children() const { return children_; }
    const results::ClassChild& child(int row) const { return children_[static_cast<std::size_t>(row)]; }
    const ChildSummary& summary(int row) const { return summaries_[static_cast<std::size_t>(row)]; }
    // The runs of a child in the period, newest first.
    std::vector<const results::RunEntry*> shownRuns(int row) const;
    // The rows in the order of the children's names as shown (nameCollator()).
    std::vector<int> rowsByName() const;
    // Why a child needs help, in words; none for a child whose results cannot be read.
    QStringList helpReasons(int row) const;
    // How many children there are, and how many of them have runs in the period.
    int practisingInPeriod() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void summarize();
    ChildSummary summaryOf(const results::ClassChild& child) const;

    std::vector<results::ClassChild> children_;
    std::vector<ChildSummary> summaries_;
    RunPeriod period_ = RunPeriod::Everything;
    QDate today_;
    PeriodRange range_;
    QString periodText_;
    QDateTime now_;
};

// The class table as the window shows it: the names by nameCollator(), every other column by its value
// with the names deciding between equal values; on request only the children who need help.
class ClassTableProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ClassTableProxy(QObject* parent = nullptr);

    // Shows only the rows whose "Hulp nodig" says why, or every row again.
    void setOnlyNeedingHelp(bool only);
    bool onlyNeedingHelp() const { return onlyNeedingHelp_; }

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QCollator collator_;
    bool onlyNeedingHelp_ = false;
};

// What the children of a class got wrong most in the period: the question, how many children and how
// often ("14 van 25 kinderen", "31 keer"). The children counted are those who practised in the period.
class ClassMistakesModel : public KeyedTableModel {
    Q_OBJECT
public:
    enum Column { ExerciseColumn, QuestionColumn, ChildrenColumn, TimesColumn, ColumnCount };

    explicit ClassMistakesModel(QObject* parent = nullptr);

    const results::ClassMistake& mistake(int row) const { return mistakes_[static_cast<std::size_t>(row)]; }

    // From the class table's children and period. A question keeps its row while it stays in the list, so
    // what did not change says nothing.
    void setClass(const ClassTableModel& table);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<results::ClassMistake> mistakes_;
};

} // namespace leerkist::overview
