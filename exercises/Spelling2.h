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

// One sentence with a misspelled word, the word spelled right, and what follows the answer in the results.
struct Spelling2Item {
    std::string sentence;
    std::string expected;
    std::string suffix;
};

const std::array<Spelling2Item, 9>& spelling2Items();

inline constexpr const char* Spelling2Header = "SPELLEN 2: Uitkomsten ";
inline constexpr const char* WellDoneMessage = "goed gedaan";

struct Spelling2Result {
    ScoreTally tally;
    bool lastItemRight = false;
};

// Whether the answer to item `item` (from 0) is the word spelled right.
bool spelling2AnswerRight(std::size_t item, std::string_view answer);

// Judges the nine answers by exact text equality, counting from zero.
Spelling2Result checkSpelling2Answers(const std::vector<std::string>& answers);

std::string spelling2AnswersLine(const std::vector<std::string>& answers);

} // namespace leerkist
