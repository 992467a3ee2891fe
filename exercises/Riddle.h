// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AnswerChecking.h"

#include <array>
#include <string>
#include <vector>

namespace leerkist {

// One answer box of the riddle: its preset first letter, the texts that count as right, and how the
// expected answer is written in the results.
struct RiddleAnswer {
    std::string preset;
    std::vector<std::string> accepted;
    std::string written;
};

const std::array<RiddleAnswer, 9>& riddleAnswerKey();

inline constexpr const char* RiddleHeader = "RAADSEL:   Uitkomsten ";
inline constexpr const char* RiddleFileName = "Raadsel.txt";

struct RiddleResult {
    ScoreTally tally;
    bool lastAnswerRight = false;
};

// Judges each box by itself against its accepted forms, counting from zero.
RiddleResult checkRiddleAnswers(const std::vector<std::string>& answers);

std::string riddleAnswersLine(const std::vector<std::string>& answers);

} // namespace leerkist
