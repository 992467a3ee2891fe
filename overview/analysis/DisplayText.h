// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/RunRecord.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace leerkist::overview {

// Bytes from a results file as text: UTF-8 when they are valid UTF-8 (what the exercise programs write on
// this system), otherwise read as the one-byte code page a file from another system uses.
QString displayText(std::string_view bytes);
// How an answer left empty is shown, in every table and report.
QString emptyAnswerText();

// How many characters of a typed answer are shown: a long answer is cut after them.
inline constexpr qsizetype AnswerShownLength = 200;
// Text from outside with what does not show made visible: a bidirectional or zero-width character (any
// format character) as "⟨U+202E⟩", so that two different answers never look the same.
QString visibleText(const QString& text);
// A typed answer as every table, tooltip and report shows it: its invisible characters made visible, and
// when it is longer than AnswerShownLength cut there, with "… (900000 tekens)" after it.
QString shownAnswer(std::string_view bytes);

// A count with its noun in the right form: "1 kind", "3 kinderen", "0 kinderen".
QString countText(qsizetype count, const QString& one, const QString& many);
// "25 kinderen, waarvan 20 geoefend in deze periode"; "1 kind, niet geoefend in deze periode".
QString classCountSentence(qsizetype children, qsizetype practising);

// "SPELLEN 1", "REKENEN 1", ...
QString exerciseName(results::Exercise exercise);

// "muziek", "stil", or nothing when the lines do not tell.
QString editionName(results::RecordedEdition edition);

// "87,5", "66,7", "100": a score as it is shown, one decimal at most, with a decimal comma.
QString percentNumber(double percent);
// "87,5 %", "66,7 %", "100 %".
QString percentDisplay(double percent);

// The band of a score, decided by the score as it is shown: "40 %" is low even when the file says 40,04,
// so one text never shows in two colours. With one decimal shown the bands are exactly: high from 80,1 %,
// middle from 40,1 % to 80 %, low 40 % and less.
enum class ScoreBand { Low, Middle, High };
ScoreBand scoreBand(double percent);
// "blauw", "geel", "oranje": the band's colour named, for the legend.
QString bandName(ScoreBand band);
// "hoog (blauw)", "midden (geel)", "laag (oranje)": the band as a screen reader says it, what it means first.
QString spokenBand(ScoreBand band);
// The legend of the bands and the marks, the same in the window and the report.
QString scoreLegend();

} // namespace leerkist::overview
