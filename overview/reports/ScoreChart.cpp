// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/reports/ScoreChart.h"

#include "overview/analysis/DisplayText.h"
#include "overview/analysis/LineThinning.h"

#include "overview/analysis/RunPeriod.h"

#include <QCategoryAxis>
#include <QDate>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QPen>
#include <QStringList>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <utility>

namespace leerkist::overview {

using results::AllExercises;
using results::Exercise;
using results::ExerciseCount;
using results::RunEntry;
using results::RunTime;

namespace {

struct LineStyle {
    QColor colour;
    Qt::PenStyle dashes;
};

LineStyle lineStyle(Exercise exercise) {
    switch (exercise) {
    case Exercise::Spelling1:
        return {QColor(0x00, 0x72, 0xB2), Qt::SolidLine};
    case Exercise::Arithmetic1:
        return {QColor(0xE6, 0x9F, 0x00), Qt::DashLine};
    case Exercise::Spelling2:
        return {QColor(0x00, 0x9E, 0x73), Qt::DotLine};
    case Exercise::Arithmetic2:
        return {QColor(0xCC, 0x79, 0xA7), Qt::DashDotLine};
    case Exercise::Riddle:
        return {QColor(0x00, 0x00, 0x00), Qt::DashDotDotLine};
    }
    return {};
}

QDate runDate(const RunTime& when) { return QDate(when.year, when.month, when.day); }

} // namespace

ScoreChart::ScoreChart(QGraphicsItem* parent)
    : QChart(parent), sequence_(new QCategoryAxis(this)), percents_(new QValueAxis(this)) {
    legend()->setAlignment(Qt::AlignBottom);
    // Room for the lines rather than for white space around them.
    setMargins(QMargins(4, 4, 4, 4));

    // Run n sits at n; a few of them carry their date.
    sequence_->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    percents_->setRange(0, 100);
    percents_->setTickCount(6);
    percents_->setLabelFormat(QStringLiteral("%d %%"));
    percents_->setTitleText(QStringLiteral("Score"));
    addAxis(sequence_, Qt::AlignBottom);
    addAxis(percents_, Qt::AlignLeft);
    for (std::size_t i = 0; i < ExerciseCount; ++i) {
        auto* line = new QLineSeries(this);
        line->setName(exerciseName(AllExercises[i]));
        const LineStyle style = lineStyle(AllExercises[i]);
        QPen pen(style.colour);
        pen.setWidthF(2.0);
        pen.setStyle(style.dashes);
        line->setPen(pen);
        addSeries(line);
        line->attachAxis(sequence_);
        line->attachAxis(percents_);
        lines_[i] = line;
    }
    setRuns({});
}

void ScoreChart::setRuns(const std::vector<const RunEntry*>& unordered) {
    const std::vector<const RunEntry*> runs = runsOldestFirst(unordered);
    const int count = static_cast<int>(runs.size());
    const bool averaged = count >= AverageFrom;
    // What has not changed is left as it is: a live update mostly changes one point of one line, and each
    // change of a title or an axis lays the chart out anew.
    const QString title =
        averaged ? QStringLiteral("Score per oefening (gemiddelde van de laatste %1 keer)").arg(AveragedRuns)
                 : QStringLiteral("Score per oefening");
    if (this->title() != title)
        setTitle(title);
    const QString sequenceTitle =
        count > 0 ? QStringLiteral("Keer, van oud naar nieuw") : QStringLiteral("Nog geen keer");
    if (sequence_->titleText() != sequenceTitle)
        sequence_->setTitleText(sequenceTitle);
    // A little room at both ends, so the first and last points and their dates stay clear of the frame.
    const double room = std::max(0.5, count * 0.03);
    sequence_->setRange(1 - room, std::max(count, 1) + room);
    // The dates of a few runs, evenly spread and each day named once.
    QList<std::pair<QString, int>> dates;
    if (count > 0) {
        const bool longSpan = runDate(*runs.front()->when).daysTo(runDate(*runs.back()->when)) > 300;
        const QString format = longSpan ? QStringLiteral("dd-MM-yy") : QStringLiteral("dd-MM");
        const int labels = std::min(count, 6);
        QString previous;
        for (int k = 0; k < labels; ++k) {
            const int n = labels == 1 ? 1 : 1 + static_cast<int>(std::lround(double(k) * (count - 1) / (labels - 1)));
            const QString label = runDate(*runs[static_cast<std::size_t>(n - 1)]->when).toString(format);
            const bool named = std::any_of(dates.cbegin(), dates.cend(), [&label](const auto& date) {
                return date.first == label;
            });
            if (label != previous && !named)
                dates.append({label, n});
            previous = label;
        }
    }
    const QStringList oldLabels = sequence_->categoriesLabels();
    const bool sameDates =
        oldLabels.size() == dates.size() &&
        std::equal(dates.cbegin(), dates.cend(), oldLabels.cbegin(),
                   [this](const std::pair<QString, int>& date, const QString& label) {
                       return date.first == label && sequence_->endValue(label) == date.second;
                   });
    if (!sameDates) {
        for (const QString& label : oldLabels)
            sequence_->remove(label);
        for (const auto& [label, n] : dates)
            sequence_->append(label, n);
    }

    QStringList latest;
    QStringList told;
    for (std::size_t i = 0; i < ExerciseCount; ++i) {
        const Exercise exercise = AllExercises[i];
        QList<QPointF> points;
        points.reserve(count);
        std::deque<double> recent;
        double recentSum = 0;
        std::optional<double> first;
        std::optional<double> last;
        int times = 0;
        for (int n = 1; n <= count; ++n) {
            const auto score = runs[static_cast<std::size_t>(n - 1)]->run.score(exercise);
            if (!score)
                continue;
            if (!first)
                first = score;
            last = score;
            ++times;
            double shown = *score;
            if (averaged) {
                recent.push_back(*score);
                recentSum += *score;
                if (recent.size() > static_cast<std::size_t>(AveragedRuns)) {
                    recentSum -= recent.front();
                    recent.pop_front();
                }
                shown = recentSum / static_cast<double>(recent.size());
            }
            points.append(QPointF(n, shown));
        }
        lines_[i]->setPointsVisible(!averaged);
        // Over thousands of runs the line keeps only the points it can show: the chart's copies of every
        // point and their geometry were megabytes for a line no one sees differently.
        points = thinnedLine(points, MostPointsPerLine);
        // A line that did not change is left as it is: a live update mostly changes one exercise's.
        if (lines_[i]->points() != points)
            lines_[i]->replace(points);
        latest << exerciseName(exercise) + QLatin1Char(' ') +
                      (last ? percentDisplay(*last) : QStringLiteral("niet gedaan"));
        if (first && last)
            told << exerciseName(exercise) + QLatin1Char(' ') +
                        (times == 1 ? percentDisplay(*last)
                                    : QStringLiteral("van %1 naar %2").arg(percentDisplay(*first), percentDisplay(*last))) +
                        QStringLiteral(", %1 keer").arg(times);
    }
    description_ = told.isEmpty() ? QStringLiteral("Nog geen scores in deze periode.")
                                  : told.join(QStringLiteral("; ")) + QLatin1Char('.');
    summary_ = count == 0 ? QStringLiteral("Geen keren in deze periode.")
                          : QStringLiteral("%1 keer in deze periode. Laatste score per oefening: ").arg(count) +
                                latest.join(QStringLiteral(", ")) + QLatin1Char('.');
}

} // namespace leerkist::overview
