// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"

#include <QImage>
#include <QSize>

#include <vector>

namespace leerkist::overview {

// The most runs the picture shows: the newest of them, so that each bar stays wide enough to read.
inline constexpr int ProgressPictureMostRuns = 20;

// The runs a progress picture shows: those with a score, oldest first, at most the newest
// ProgressPictureMostRuns of them.
std::vector<const results::RunEntry*> picturedRuns(const std::vector<const results::RunEntry*>& runs);

// A small picture of a child's progress for a parent who reads no percentages: a grey bar for each of
// `runs` (as picturedRuns() gives them) as high as the share it got right (the mean of its exercises'
// scores), oldest left, with its day under it and "alles goed", "de helft" and "niets goed" beside the
// scale. Clear in grey and in black and white. Drawn with QPainter alone, so any thread can make it;
// `layoutSize` is its size on paper in pixels at 96 an inch, drawn `pixelRatio` times as many pixels.
QImage progressPicture(const std::vector<const results::RunEntry*>& runs, QSize layoutSize, qreal pixelRatio);

} // namespace leerkist::overview
