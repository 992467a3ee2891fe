// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace leerkist {

// The counters of one exercise run; every judged answer raises exactly one of them by one.
struct ScoreTally {
    std::int32_t correct = 0;
    std::int32_t wrong = 0;

    friend bool operator==(ScoreTally, ScoreTally) = default;
};

// Exact byte-wise equality of whole answer texts: case, blanks and length all count.
bool answerTextEquals(std::string_view given, std::string_view expected);

// The whole-number rule for answers to sums: leading blanks, one optional sign, then a decimal numeral
// within the signed 32-bit range or a hexadecimal one ("$", "x", "X", "0x", "0X") of at most 32 bits,
// and nothing after the last digit. Gives the value, or nothing when the text is no whole number.
std::optional<std::int32_t> parseWholeNumber(std::string_view text);

// Whether an answer to a sum is right: a whole number equal to the expected one.
bool numberAnswerRight(std::string_view text, std::int32_t expected);

// Judges one answer to a sum: a text that is no whole number is wrong without comparison.
void scoreNumberAnswer(ScoreTally& tally, std::string_view text, std::int32_t expected);

} // namespace leerkist
