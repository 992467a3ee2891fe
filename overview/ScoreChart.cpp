// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/ScoreChart.h"

#include "overview/DisplayText.h"

#include "overview/RunPeriod.h"

#include <QCategoryAxis>
#include <QDate>
#include <QLineSeries>
#include <QPen>
#include <QStringList>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>

namespace leerkist::overview {

namespace {

// Turns a set of runs into a line chart and two texts about the same runs. The constructor builds
// the axes and a line for each exercise once, then setRuns fills them; later calls replace the
// points, ranges, labels and texts in those same objects. Each call sorts the runs oldest first,
// and a run's place in that order is its horizontal position in all lines. No run pointer is kept,
// so the entries need to live only during the call.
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
    // Reached only by a value outside the cases above: the colour is then invalid and the pen
    // style zero, Qt::NoPen, which draws nothing.
    return {};
}

QDate runDate(const RunTime& when) { return QDate(when.year, when.month, when.day); }

} // namespace

ScoreChart::ScoreChart(QGraphicsItem* parent) : QChart(parent) {
    legend()->setAlignment(Qt::AlignBottom);
    // Room for the lines rather than for white space around them.
    setMargins(QMargins(4, 4, 4, 4));
    setRuns({});
}

void ScoreChart::setRuns(const std::vector<const RunEntry*>& unordered) {
    removeAllSeries();
    const auto axes = this->axes();
    for (QAbstractAxis* axis : axes) {
        removeAxis(axis);
        delete axis;
    }
    const std::vector<const RunEntry*> runs = runsOldestFirst(unordered);
    const int count = static_cast<int>(runs.size());
    const bool averaged = count >= AverageFrom;
    setTitle(averaged ? QStringLiteral("Score per oefening (gemiddelde van de laatste %1 keer)").arg(AveragedRuns)
                      : QStringLiteral("Score per oefening"));

    // Run n sits at n; a few of them carry their date, evenly spread and each day named once.
    auto* sequence = new QCategoryAxis(this);
    sequence->setTitleText(count > 0 ? QStringLiteral("Keer, van oud naar nieuw") : QStringLiteral("Nog geen keer"));
    sequence->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // A little room at both ends, so the first and last points and their dates stay clear of the frame.
    const double room = std::max(0.5, count * 0.03);
    sequence->setRange(1 - room, std::max(count, 1) + room);
    if (count > 0) {
        const bool longSpan = runDate(*runs.front()->when).daysTo(runDate(*runs.back()->when)) > 300;
        const QString format = longSpan ? QStringLiteral("dd-MM-yy") : QStringLiteral("dd-MM");
        const int labels = std::min(count, 6);
        QString previous;
        for (int k = 0; k < labels; ++k) {
            const int n = labels == 1 ? 1 : 1 + static_cast<int>(std::lround(double(k) * (count - 1) / (labels - 1)));
            const QString label = runDate(*runs[static_cast<std::size_t>(n - 1)]->when).toString(format);
            if (label != previous && !sequence->categoriesLabels().contains(label))
                sequence->append(label, n);
            previous = label;
        }
    }
    auto* percents = new QValueAxis(this);
    percents->setRange(0, 100);
    percents->setTickCount(6);
    percents->setLabelFormat(QStringLiteral("%d %%"));
    percents->setTitleText(QStringLiteral("Score"));
    addAxis(sequence, Qt::AlignBottom);
    addAxis(percents, Qt::AlignLeft);

    QStringList latest;
    for (const Exercise exercise : AllExercises) {
        auto* line = new QLineSeries(this);
        line->setName(exerciseName(exercise));
        const LineStyle style = lineStyle(exercise);
        QPen pen(style.colour);
        pen.setWidthF(2.0);
        pen.setStyle(style.dashes);
        line->setPen(pen);
        line->setPointsVisible(!averaged);
        std::deque<double> recent;
        double recentSum = 0;
        std::optional<double> last;
        for (int n = 1; n <= count; ++n) {
            const auto score = runs[static_cast<std::size_t>(n - 1)]->run.score(exercise);
            if (!score)
                continue;
            last = score;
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
            line->append(n, shown);
        }
        addSeries(line);
        line->attachAxis(sequence);
        line->attachAxis(percents);
        latest << exerciseName(exercise) + QLatin1Char(' ') +
                      (last ? percentDisplay(*last) : QStringLiteral("niet gedaan"));
    }
    summary_ = count == 0 ? QStringLiteral("Geen keren in deze periode.")
                          : QStringLiteral("%1 keer in deze periode. Laatste score per oefening: ").arg(count) +
                                latest.join(QStringLiteral(", ")) + QLatin1Char('.');
}

} // namespace leerkist::overview
