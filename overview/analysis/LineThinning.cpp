// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/analysis/LineThinning.h"

#include <algorithm>
#include <array>

namespace leerkist::overview {

QList<QPointF> thinnedLine(const QList<QPointF>& points, qsizetype most) {
    const qsizetype count = points.size();
    if (count <= most)
        return points;
    const qsizetype stretches = std::max<qsizetype>(1, most / 4);
    QList<QPointF> thinned;
    thinned.reserve(stretches * 4);
    for (qsizetype s = 0; s < stretches; ++s) {
        const qsizetype begin = s * count / stretches;
        const qsizetype end = (s + 1) * count / stretches;
        qsizetype lowest = begin;
        qsizetype highest = begin;
        for (qsizetype i = begin + 1; i < end; ++i) {
            if (points[i].y() < points[lowest].y())
                lowest = i;
            if (points[i].y() > points[highest].y())
                highest = i;
        }
        // In the order of the line, each point once.
        std::array<qsizetype, 4> kept = {begin, std::min(lowest, highest), std::max(lowest, highest),
                                         end - 1};
        qsizetype previous = -1;
        for (const qsizetype i : kept) {
            if (i != previous)
                thinned.append(points[i]);
            previous = i;
        }
    }
    return thinned;
}

} // namespace leerkist::overview
