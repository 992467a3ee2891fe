// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QString>

namespace leerkist {

// The picture `picture` (a file or resource path) as drawn for a screen of `devicePixelRatio`. At a ratio of
// 1 it is the file itself. Above 1 it is the artwork drawn at a higher density that lies beside it, "name@2x"
// or "name@3x" with the picture's own suffix or ".png": the smallest density at or above the ratio, else the
// largest there is, with that density as its device pixel ratio, so its logical size stays the picture's.
// Without such a file it is the picture itself.
QPixmap densityArtwork(const QString& picture, qreal devicePixelRatio);

} // namespace leerkist
