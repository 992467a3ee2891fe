// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/RunRecord.h"

#include <QColor>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace leerkist::overview {

// Bytes from a results file as text: UTF-8 when they are valid UTF-8 (what the exercise programs write on
// this system), otherwise read as the one-byte code page a file from another system uses.
QString displayText(std::string_view bytes);

// "SPELLEN 1", "REKENEN 1", ...
QString exerciseName(Exercise exercise);

// "87,5 %", "66,7 %", "100 %": one decimal at most, with a decimal comma.
QString percentDisplay(double percent);

// Cell colours for a score, from a palette that readers with any common colour blindness tell apart
// (Paul Tol's light scheme): light blue above 80 %, light yellow above 40 %, orange for 40 % or less.
QColor scoreBackground(double percent);
QColor rightBackground();
QColor wrongBackground();

} // namespace leerkist::overview
