// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A chart's line over many runs thinned to the points a chart can show, keeping its ends and extremes.
#include "overview/analysis/LineThinning.h"

#include "exercises/CaseName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace leerkist::overview {
namespace {

struct ThinningCase {
    std::string name;
    qsizetype count;
    qsizetype most;
    std::function<double(qsizetype)> score; // of run n, from 1
};

QList<QPointF> line(const ThinningCase& c) {
    QList<QPointF> points;
    for (qsizetype n = 1; n <= c.count; ++n)
        points.append(QPointF(double(n), c.score(n)));
    return points;
}

class LineThinningTest : public ::testing::TestWithParam<ThinningCase> {};

TEST_P(LineThinningTest, KeepsTheEndsAndEveryExtremeInOrder) {
    const ThinningCase& c = GetParam();
    const QList<QPointF> points = line(c);
    const QList<QPointF> thinned = thinnedLine(points, c.most);

    if (c.count <= c.most) {
        EXPECT_EQ(thinned, points);
        return;
    }
    EXPECT_LE(thinned.size(), c.most);
    ASSERT_FALSE(thinned.isEmpty());
    EXPECT_EQ(thinned.front(), points.front());
    EXPECT_EQ(thinned.back(), points.back());
    // Every point kept is one of the line's, in the line's order, once.
    for (qsizetype i = 0; i < thinned.size(); ++i) {
        EXPECT_TRUE(points.contains(thinned[i])) << i;
        if (i > 0) {
            EXPECT_LT(thinned[i - 1].x(), thinned[i].x()) << i;
        }
    }
    const auto byScore = [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); };
    EXPECT_EQ(std::min_element(thinned.begin(), thinned.end(), byScore)->y(),
              std::min_element(points.begin(), points.end(), byScore)->y());
    EXPECT_EQ(std::max_element(thinned.begin(), thinned.end(), byScore)->y(),
              std::max_element(points.begin(), points.end(), byScore)->y());
    // Each stretch of the line keeps its own lowest and highest: a dip in the middle stays a dip.
    const qsizetype stretches = c.most / 4;
    for (qsizetype s = 0; s < stretches; ++s) {
        const qsizetype begin = s * c.count / stretches;
        const qsizetype end = (s + 1) * c.count / stretches;
        const auto lowest = std::min_element(points.begin() + begin, points.begin() + end, byScore);
        EXPECT_TRUE(thinned.contains(*lowest)) << "stretch " << s;
        const auto highest = std::max_element(points.begin() + begin, points.begin() + end, byScore);
        EXPECT_TRUE(thinned.contains(*highest)) << "stretch " << s;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LineThinningTest,
    ::testing::Values(
        ThinningCase{"ShortLineKeptAsItIs", 2000, 2000, [](qsizetype n) { return double(n % 7) * 10; }},
        ThinningCase{"OneRun", 1, 4, [](qsizetype) { return 50.0; }},
        ThinningCase{"WavingScores", 10000, 2000,
                     [](qsizetype n) { return 50 + 40 * std::sin(double(n) / 37); }},
        ThinningCase{"OneDipInTheMiddle", 10000, 2000, [](qsizetype n) { return n == 5003 ? 0.0 : 80.0; }},
        ThinningCase{"OnePeakNearTheEnd", 9999, 400, [](qsizetype n) { return n == 9990 ? 100.0 : 20.0; }},
        ThinningCase{"RisingSteadily", 7001, 1000, [](qsizetype n) { return double(n) / 70.01; }},
        ThinningCase{"SameScoreThroughout", 5000, 100, [](qsizetype) { return 70.0; }},
        ThinningCase{"JustOverTheMost", 2001, 2000, [](qsizetype n) { return double((n * 37) % 101); }}),
    CaseName());

} // namespace
} // namespace leerkist::overview
