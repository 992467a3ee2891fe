// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/RunTableCsv.h"

#include <algorithm>
#include <cstdio>

namespace leerkist::overview {

// Writes a list of runs as semicolon-separated text, in the order the caller gives them. Header
// and rows walk the same list of exercises, which keeps the columns aligned.
std::string percentWithComma(double percent) {
    char text[40];
    // At most 15 significant digits, without trailing zeros: 87.5 gives "87.5", then "87,5". Where
    // the C locale already writes a comma, the replace changes nothing.
    std::snprintf(text, sizeof text, "%.15g", percent);
    std::string written(text);
    std::replace(written.begin(), written.end(), '.', ',');
    return written;
}

std::string editionText(RecordedEdition edition) {
    switch (edition) {
    case RecordedEdition::Music:
        return "muziek";
    case RecordedEdition::Silent:
        return "stil";
    case RecordedEdition::Unknown:
        break;
    }
    return {};
}

std::string runTableCsv(const std::vector<RunEntry>& runs) {
    std::string csv = "\xEF\xBB\xBF";
    csv += "Datum en tijd;Uitgave";
    for (const Exercise exercise : AllExercises) {
        csv += ';';
        csv += exerciseTitle(exercise);
    }
    csv += "\r\n";
    for (const RunEntry& entry : runs) {
        if (entry.badReason)
            continue;
        csv += entry.when ? entry.when->text() : std::string();
        csv += ';';
        csv += editionText(entry.run.edition);
        for (const Exercise exercise : AllExercises) {
            // The separator goes in before the score is looked up, so a missing score still takes
            // up its column.
            csv += ';';
            if (const auto score = entry.run.score(exercise))
                csv += percentWithComma(*score);
        }
        csv += "\r\n";
    }
    return csv;
}

} // namespace leerkist::overview
