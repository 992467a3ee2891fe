// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AnswerChecking.h"
#include "core/ResultsFile.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace leerkist {

// One sum as shown to the child and the number expected in the box beside it.
struct ArithmeticRow {
    std::string sum;
    std::int32_t expected;
};

// The data of one sheet of sums: its results-line header and eight rows in screen order.
struct ArithmeticSheet {
    std::string header;
    std::array<ArithmeticRow, 8> rows;

    std::vector<std::int32_t> expectedNumbers() const;
};

const ArithmeticSheet& arithmeticSheet1();
const ArithmeticSheet& arithmeticSheet2();

// Judges the eight answers in row order by the whole-number rule, counting from zero.
ScoreTally checkArithmeticAnswers(const ArithmeticSheet& sheet, const std::vector<std::string>& answers);

// The sheet's answers line: each answer as typed beside its expected number.
std::string arithmeticAnswersLine(const ArithmeticSheet& sheet, const std::vector<std::string>& answers,
                                  NumberItemStyle style);

} // namespace leerkist
