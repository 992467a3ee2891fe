// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"

#include <QChart>

#include <vector>

namespace leerkist::overview {

// A chart of each exercise's score over the runs: one line per exercise, the run's date on the horizontal
// axis, 0 to 100 % upright. The lines differ in colour (Okabe and Ito's palette for colour blindness) and
// in dash pattern, so they are told apart in grey too.
class ScoreChart : public QChart {
    Q_OBJECT
public:
    explicit ScoreChart(QGraphicsItem* parent = nullptr);

    void setRuns(const std::vector<RunEntry>& runs);
};

} // namespace leerkist::overview
