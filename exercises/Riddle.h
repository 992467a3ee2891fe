// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AnswerChecking.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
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

// Whether the answer in box `question` (from 0) is one of its accepted forms.
bool riddleAnswerRight(std::size_t question, std::string_view answer);

// What follows answer `question` (from 0) in the answers line: " (Kat), ", and for the last " (Vogel)".
std::string riddleAnswerSuffix(std::size_t question);

// Judges each box by itself against its accepted forms, counting from zero.
RiddleResult checkRiddleAnswers(const std::vector<std::string>& answers);

std::string riddleAnswersLine(const std::vector<std::string>& answers);

} // namespace leerkist
