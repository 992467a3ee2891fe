// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace leerkist {

// correct / (correct + wrong) * 100: the division and the multiplication each rounded to a 64-bit
// significand, the product rounded once to double. Throws EmptyTallyError when both counters are 0.
double percentCorrect(std::int32_t correct, std::int32_t wrong);

namespace detail {
// The two ways of getting the same doubles: the hardware's 64-bit-significand long double, and an exact
// integer computation for platforms whose long double is narrower. Both are exposed so they can be compared.
double percentExtended(std::int32_t correct, std::int32_t total);
double percentExact(std::int32_t correct, std::int32_t total);
} // namespace detail

// A percentage in the general number format with 15 significant digits and the given decimal separator.
std::string percentText(double value, char decimalSeparator);

// "Jij hebt {correct} goed en {wrong} fout!"
std::string summaryMessage(std::int32_t correct, std::int32_t wrong);

} // namespace leerkist
