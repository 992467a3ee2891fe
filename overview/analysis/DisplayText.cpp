// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/analysis/DisplayText.h"

#include "results/ResultsFileParser.h"

#include <cmath>
#include <cstdlib>

namespace leerkist::overview {

using results::Exercise;
using results::exerciseTitle;
using results::isValidUtf8;
using results::RecordedEdition;

QString displayText(std::string_view bytes) {
    const auto size = static_cast<qsizetype>(bytes.size());
    return isValidUtf8(bytes) ? QString::fromUtf8(bytes.data(), size) : QString::fromLatin1(bytes.data(), size);
}

namespace {

// How many UTF-16 units the character at `i` takes: two for a surrogate pair, else one.
qsizetype characterLength(const QString& text, qsizetype i) {
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

} // namespace

QString visibleText(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = characterLength(text, i);
        const char32_t c =
            length == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
        if (QChar::category(c) == QChar::Other_Format)
            shown +=
                QStringLiteral("\u27E8U+%1\u27E9").arg(QString::number(c, 16).toUpper(), 4, QLatin1Char('0'));
        else
            shown += QStringView(text).mid(i, length);
        i += length;
    }
    return shown;
}

QString shownAnswer(std::string_view bytes) {
    const QString text = displayText(bytes);
    qsizetype characters = 0;
    qsizetype cut = text.size();
    for (qsizetype i = 0; i < text.size(); i += characterLength(text, i))
        if (++characters == AnswerShownLength + 1)
            cut = i;
    if (characters <= AnswerShownLength)
        return visibleText(text);
    return visibleText(text.left(cut)) + QStringLiteral("\u2026 (%1 tekens)").arg(characters);
}

QString countText(qsizetype count, const QString& one, const QString& many) {
    return QString::number(count) + QLatin1Char(' ') + (count == 1 ? one : many);
}

QString classCountSentence(qsizetype children, qsizetype practising) {
    if (children == 1)
        return practising == 1 ? QStringLiteral("1 kind, geoefend in deze periode")
                               : QStringLiteral("1 kind, niet geoefend in deze periode");
    return countText(children, QStringLiteral("kind"), QStringLiteral("kinderen")) +
           QStringLiteral(", waarvan %1 geoefend in deze periode").arg(practising);
}

QString exerciseName(Exercise exercise) {
    const auto title = exerciseTitle(exercise);
    return QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size()));
}

QString editionName(RecordedEdition edition) {
    switch (edition) {
    case RecordedEdition::Music:
        return QStringLiteral("muziek");
    case RecordedEdition::Silent:
        return QStringLiteral("stil");
    case RecordedEdition::Unknown:
        break;
    }
    return {};
}

namespace {

// Tenths of a percent, as shown.
long long shownTenths(double percent) { return std::llround(percent * 10.0); }

} // namespace

QString percentNumber(double percent) {
    const long long tenths = shownTenths(percent);
    QString text = QString::number(tenths / 10);
    if (tenths % 10 != 0)
        text += QLatin1Char(',') + QString::number(std::llabs(tenths % 10));
    // -0,5 rounds to "-0,5" and -0,04 to "0": no score is negative, but the sign must not get lost.
    if (tenths < 0 && tenths > -10)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString percentDisplay(double percent) { return percentNumber(percent) + QStringLiteral(" %"); }

ScoreBand scoreBand(double percent) {
    const long long tenths = shownTenths(percent);
    if (tenths > 800)
        return ScoreBand::High;
    if (tenths > 400)
        return ScoreBand::Middle;
    return ScoreBand::Low;
}

QString bandName(ScoreBand band) {
    switch (band) {
    case ScoreBand::High:
        return QStringLiteral("blauw");
    case ScoreBand::Middle:
        return QStringLiteral("geel");
    case ScoreBand::Low:
        break;
    }
    return QStringLiteral("oranje");
}

QString spokenBand(ScoreBand band) {
    QString meaning = QStringLiteral("laag");
    if (band == ScoreBand::High)
        meaning = QStringLiteral("hoog");
    else if (band == ScoreBand::Middle)
        meaning = QStringLiteral("midden");
    return meaning + QStringLiteral(" (") + bandName(band) + QLatin1Char(')');
}

QString emptyAnswerText() { return QStringLiteral("(leeg)"); }

QString scoreLegend() {
    return QStringLiteral("Kleuren: blauw 80,1 % en meer, geel 40,1 tot en met 80 %, oranje 40 % en minder. "
                          "(2×) = twee keer gedaan, de laatste score staat er. ! = het totaal in het bestand klopt "
                          "niet met de antwoorden. ? = score niet te lezen. nog bezig = deze keer is nog niet af; "
                          "gestopt = niet alle oefeningen gedaan.");
}

} // namespace leerkist::overview
