// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FinishExercise.h"

#include "app/WindowText.h"
#include "core/Percentage.h"
#include "core/ResultsFile.h"
#include "desktop/DecimalSeparator.h"
#include "desktop/MessageBoxes.h"

namespace leerkist {

void recordAnswersAndScore(const std::string& answersLine, ScoreTally tally) {
    appendResultLine(answersLine);
    showMessage(fromBytes(summaryMessage(tally.correct, tally.wrong)));
    // The percentage text is made after the box is closed, with the user's separator in force by then.
    appendResultLine(totalLine(tally.correct, tally.wrong, systemDecimalSeparator()));
}

} // namespace leerkist
