// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"
#include "results/RunRecord.h"

#include <QChart>
#include <QString>

#include <array>
#include <vector>

class QCategoryAxis;
class QLineSeries;
class QValueAxis;

namespace leerkist::overview {

// A chart of each exercise's score over the runs: one line per exercise, one step per run in time order
// along the horizontal axis (labelled with dates), 0 to 100 % upright, so three runs on one day stay three
// points. Over many runs each point is the average of the last few, which shows the trend where single
// scores would be a block. The lines differ in colour (Okabe and Ito's palette for colour blindness) and
// in dash pattern, so they are told apart in grey too.
class ScoreChart : public QChart {
    Q_OBJECT
public:
    // From this many runs on, the chart shows a moving average over AveragedRuns runs.
    static constexpr int AverageFrom = 30;
    static constexpr int AveragedRuns = 10;
    // The most points a line is given (its first, last and extreme points kept): more than a chart on any
    // screen shows apart.
    static constexpr qsizetype MostPointsPerLine = 2000;

    explicit ScoreChart(QGraphicsItem* parent = nullptr);

    // Runs in any order; files that are no run are left out. The lines and axes stay the same objects and
    // take the new points, ranges and dates; an exercise not done has a line without points.
    void setRuns(const std::vector<const results::RunEntry*>& runs);

    // The chart in words, for a screen reader and the report: each exercise's latest score.
    QString summary() const { return summary_; }
    // The chart for a screen reader: for each exercise done, its first and latest score and how many times
    // ("SPELLEN 1 van 90 % naar 40 %, 5 keer"); those not done are left out.
    QString description() const { return description_; }

private:
    QCategoryAxis* sequence_ = nullptr;
    QValueAxis* percents_ = nullptr;
    std::array<QLineSeries*, results::ExerciseCount> lines_{};
    QString summary_;
    QString description_;
};

} // namespace leerkist::overview
