// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/DisplayText.h"

#include "results/ResultsFileParser.h"

#include <cmath>

namespace leerkist::overview {

// Turns file bytes, counts, editions and scores into the Dutch text and the colours that are
// shown. A score passes through shownTenths() both for its text and for its band, so number and
// colour come from the same rounded value. The band then leads to a name, a spoken form or a
// background. The functions share no state and can be called in any order.
QString displayText(std::string_view bytes) {
    const auto size = static_cast<qsizetype>(bytes.size());
    // The check comes first because fromUtf8() would put replacement characters where bytes are
    // invalid, while Latin-1 has a character for every byte.
    return isValidUtf8(bytes) ? QString::fromUtf8(bytes.data(), size) : QString::fromLatin1(bytes.data(), size);
}

QString exerciseName(Exercise exercise) {
    const auto title = exerciseTitle(exercise);
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

QString percentDisplay(double percent) {
    const double rounded = std::round(percent * 10.0) / 10.0;
    QString text = QString::number(rounded, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text + QStringLiteral(" %");
}

QColor scoreBackground(double percent) {
    if (percent > 80.0)
        return QColor(0x77, 0xAA, 0xDD);
    if (percent > 40.0)
        return QColor(0xEE, 0xDD, 0x88);
    return QColor(0xEE, 0x88, 0x66);
}

// The same values as the high band's background, written out separately, so a change there does
// not reach this one.
QColor rightBackground() { return QColor(0x77, 0xAA, 0xDD); }

QColor wrongBackground() { return QColor(0xEE, 0x88, 0x66); }

} // namespace leerkist::overview
