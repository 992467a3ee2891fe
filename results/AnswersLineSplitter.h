// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace leerkist::results {

// The ways the items of an answers line (the part after its header) split into answers, each followed by
// its known suffix. Answers are bytes as typed and may themselves hold commas, parentheses, digits or a
// whole suffix, so the line is not split at commas: every placement of the suffixes that covers the line
// exactly is a reading.
struct AnswersSplit {
    int readings = 0;                 // 0, 1, or 2 for "two or more"
    std::vector<std::string> answers; // the answers of the one reading, when there is exactly one
};

AnswersSplit splitAnswers(std::string_view items, const std::vector<std::string>& suffixes);

} // namespace leerkist::results
