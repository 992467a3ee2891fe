// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ClassFolderReader.h"
#include "results/FrequentMistakes.h"
#include "overview/RunPeriod.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace leerkist::overview {

// How a child's latest run of a period compares with its earlier runs of that period.
enum class Trend { Unknown, Better, Same, Worse };
// "beter", "gelijk", "slechter"; empty when unknown.
QString trendName(Trend trend);

// One child over a period: what the class table shows of it.
struct ChildSummary {
    int runs = 0;                  // runs in the period (files that are no run are not counted)
    std::optional<RunTime> lastRun; // when the newest of them last wrote
    // Each exercise's latest score in the period: from the newest run that did it.
    std::array<std::optional<double>, ExerciseCount> latest{};
    // The mean of every exercise score of every run in the period.
    std::optional<double> average;
    // The newest run's mean score against the mean of the earlier runs' means: more than 5 points higher is
    // better, more than 5 lower is worse; unknown with fewer than two runs that have a score.
    Trend trend = Trend::Unknown;
};

// The runs of a child that fall in a period starting on `start` (every run without a start), newest first,
// leaving out files that are no run.
std::vector<const RunEntry*> runsInPeriod(const std::vector<RunEntry>& runs, std::optional<QDate> start);
ChildSummary summarizeChild(const std::vector<const RunEntry*>& runsInPeriod);

// One row per child of a class folder: name, runs in the period, the last run, the five latest scores, the
// average and the trend. A score cell is coloured by its band as in the child's own table. A child whose
// results cannot be read shows its reason in the trend column's place. This model is the one source of
// the class table in the window, the class report and the class CSV.
class ClassTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        NameColumn,
        RunsColumn,
        LastRunColumn,
        FirstScoreColumn,
        AverageColumn = FirstScoreColumn + 5,
        TrendColumn,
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

    // The children as read; the summaries are made for the period set.
    void setChildren(std::vector<ClassChild> children);
    // One child read again (by its place), as after a change in its folder.
    void setChild(std::size_t index, ClassChild child);
    void setPeriod(RunPeriod period, QDate today);
    RunPeriod period() const { return period_; }
    QDate today() const { return today_; }

    const std::vector<ClassChild>& children() const { return children_; }
    const ClassChild& child(int row) const { return children_[static_cast<std::size_t>(row)]; }
    const ChildSummary& summary(int row) const { return summaries_[static_cast<std::size_t>(row)]; }
    // The runs of a child in the period, newest first.
    std::vector<const RunEntry*> shownRuns(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ClassChild> children_;
    std::vector<ChildSummary> summaries_;
    RunPeriod period_ = RunPeriod::Everything;
    QDate today_;
};

// What the children of a class got wrong most in the period: the question, how many children and how
// often ("14 van 25 kinderen", "31 keer"). Only children whose results can be read count.
class ClassMistakesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { ExerciseColumn, QuestionColumn, ChildrenColumn, TimesColumn, ColumnCount };

    explicit ClassMistakesModel(QObject* parent = nullptr);

    // From the class table's children and period.
    void setClass(const ClassTableModel& table);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ClassMistake> mistakes_;
};

} // namespace leerkist::overview
