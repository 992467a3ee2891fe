// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AnswerChecking.h"

#include <string>

namespace leerkist {

// The end of every exercise after the first: the answers line, the score in a message box, then the
// total line. A failing write throws and abandons the rest, so a window only reports that it has
// finished once both lines are in the results file.
void recordAnswersAndScore(const std::string& answersLine, ScoreTally tally);

} // namespace leerkist
