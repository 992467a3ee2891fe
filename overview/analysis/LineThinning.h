// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointF>

namespace leerkist::overview {

// A line over many runs, thinned to at most `most` points (at least 4) that draw the same line on a chart
// narrower than a quarter of `most` pixels: the points, in order, are cut into that many stretches of equal
// count and each stretch keeps its first, its lowest, its highest and its last point. So the line keeps its
// first and last point and every extreme; a line of at most `most` points is kept as it is.
QList<QPointF> thinnedLine(const QList<QPointF>& points, qsizetype most);

} // namespace leerkist::overview
