// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/reports/ProgressPicture.h"

#include "overview/analysis/RunPeriod.h"
#include "overview/analysis/RunState.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <optional>

namespace leerkist::overview {

using results::AllExercises;
using results::Exercise;
using results::RunEntry;

namespace {

// The share a run got right: the mean of the scores of its exercises, in percent; none without a score.
std::optional<double> runMean(const RunEntry& entry) {
    double sum = 0.0;
    int done = 0;
    for (const Exercise exercise : AllExercises)
        if (const std::optional<double> score = entry.run.score(exercise)) {
            sum += *score;
            ++done;
        }
    if (done == 0)
        return std::nullopt;
    return sum / done;
}

} // namespace

std::vector<const RunEntry*> picturedRuns(const std::vector<const RunEntry*>& runs) {
    std::vector<const RunEntry*> scored;
    for (const RunEntry* entry : runsOldestFirst(runs))
        if (runMean(*entry))
            scored.push_back(entry);
    if (scored.size() > static_cast<std::size_t>(ProgressPictureMostRuns))
        scored.erase(scored.begin(), scored.end() - ProgressPictureMostRuns);
    return scored;
}

QImage progressPicture(const std::vector<const RunEntry*>& runs, QSize layoutSize, qreal pixelRatio) {
    QImage image(layoutSize * pixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const QFontMetricsF metrics(font);

    // The scale's words on the left, the days underneath.
    const QStringList scaleWords = {QStringLiteral("alles goed"), QStringLiteral("de helft"),
                                    QStringLiteral("niets goed")};
    qreal scaleWidth = 0;
    for (const QString& word : scaleWords)
        scaleWidth = std::max(scaleWidth, metrics.horizontalAdvance(word));
    const QRectF plot(scaleWidth + 12, metrics.height() / 2 + 2, layoutSize.width() - scaleWidth - 16,
                      layoutSize.height() - 2.5 * metrics.height() - 4);

    // The lines of the scale: whole, half and none, with their words.
    for (int step = 0; step < scaleWords.size(); ++step) {
        const qreal y = plot.top() + plot.height() * step / 2.0;
        painter.setPen(step == 2 ? QPen(Qt::black, 1.5) : QPen(QColor(0x99, 0x99, 0x99), 1, Qt::DashLine));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, y - metrics.height() / 2, scaleWidth + 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, scaleWords[step]);
    }

    if (!runs.empty()) {
        const qreal slot = plot.width() / static_cast<qreal>(runs.size());
        const qreal barWidth = std::min(slot * 0.6, 48.0);
        // Each day is written under its bar when the days fit; otherwise under every second or third bar.
        const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
        const QString dayFormat = QStringLiteral("d MMM");
        qreal widestDay = 0;
        for (const RunEntry* entry : runs)
            if (entry->when)
                widestDay = std::max(widestDay, metrics.horizontalAdvance(dutch.toString(
                                                    runDateTime(*entry->when).date(), dayFormat)));
        const int dayEvery = std::max(1, static_cast<int>(std::ceil((widestDay + 6) / slot)));
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const RunEntry& entry = *runs[i];
            const double share = std::clamp(runMean(entry).value_or(0.0), 0.0, 100.0) / 100.0;
            const qreal centre = plot.left() + slot * (static_cast<qreal>(i) + 0.5);
            const QRectF bar(centre - barWidth / 2, plot.bottom() - plot.height() * share, barWidth,
                             plot.height() * share);
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(QColor(0x80, 0x80, 0x80));
            painter.drawRect(bar);
            // The newest bar, on the right, counts from the end: the last day is always written.
            if (entry.when && (runs.size() - 1 - i) % static_cast<std::size_t>(dayEvery) == 0) {
                const QString day = dutch.toString(runDateTime(*entry.when).date(), dayFormat);
                painter.drawText(QRectF(centre - slot * dayEvery / 2.0, plot.bottom() + 4, slot * dayEvery,
                                        metrics.height() * 1.2),
                                 Qt::AlignHCenter | Qt::AlignTop, day);
            }
        }
    }
    painter.end();
    return image;
}

} // namespace leerkist::overview
