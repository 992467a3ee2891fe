// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/ScoreChart.h"

#include "overview/DisplayText.h"

#include <QDate>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QTimeZone>
#include <QLineSeries>
#include <QPen>
#include <QTime>
#include <QValueAxis>

#include <algorithm>

namespace leerkist::overview {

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

// In the system's time zone through QTimeZone, which reads the zone's rules once: as plain local time every
// point went through mktime, which reads the zone file again each time (half the start-up at 10,000 runs).
QDateTime runDateTime(const RunTime& when) {
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return QDateTime(QDate(when.year, when.month, when.day), QTime(when.hour, when.minute, when.second), zone);
}

} // namespace

ScoreChart::ScoreChart(QGraphicsItem* parent) : QChart(parent) {
    setTitle(QStringLiteral("Score per oefening"));
    legend()->setAlignment(Qt::AlignBottom);
    setRuns({});
}

void ScoreChart::setRuns(const std::vector<RunEntry>& runs) {
    removeAllSeries();
    const auto axes = this->axes();
    for (QAbstractAxis* axis : axes) {
        removeAxis(axis);
        delete axis;
    }

    auto* dates = new QDateTimeAxis(this);
    dates->setTitleText(QStringLiteral("Datum"));
    auto* percents = new QValueAxis(this);
    percents->setRange(0, 100);
    percents->setTickCount(6);
    percents->setLabelFormat(QStringLiteral("%d %%"));
    percents->setTitleText(QStringLiteral("Score"));
    addAxis(dates, Qt::AlignBottom);
    addAxis(percents, Qt::AlignLeft);

    QDateTime first;
    QDateTime last;
    for (const Exercise exercise : AllExercises) {
        auto* line = new QLineSeries(this);
        line->setName(exerciseName(exercise));
        const LineStyle style = lineStyle(exercise);
        QPen pen(style.colour);
        pen.setWidthF(2.0);
        pen.setStyle(style.dashes);
        line->setPen(pen);
        line->setPointsVisible(true);
        // Oldest first, so the line runs left to right.
        for (auto entry = runs.rbegin(); entry != runs.rend(); ++entry) {
            if (entry->badReason || !entry->when)
                continue;
            const auto score = entry->run.score(exercise);
            if (!score)
                continue;
            const QDateTime at = runDateTime(*entry->when);
            line->append(static_cast<qreal>(at.toMSecsSinceEpoch()), *score);
            if (!first.isValid() || at < first)
                first = at;
            if (!last.isValid() || at > last)
                last = at;
        }
        addSeries(line);
        line->attachAxis(dates);
        line->attachAxis(percents);
    }

    if (!first.isValid()) {
        first = QDateTime(QDate::currentDate(), QTime(0, 0));
        last = first;
    }
    // A day either side keeps the first and last points off the frame, and gives one run a range.
    dates->setRange(first.addDays(-1), last.addDays(1));
    const qint64 days = first.daysTo(last);
    dates->setFormat(days > 300 ? QStringLiteral("MM-yyyy") : QStringLiteral("dd-MM"));
    dates->setTickCount(static_cast<int>(std::clamp<qint64>(days + 3, 2, 7)));
}

} // namespace leerkist::overview
