// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/Riddle.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace leerkist {

const std::array<RiddleAnswer, 9>& riddleAnswerKey() {
    static const std::array<RiddleAnswer, 9> key = {{
        {"K", {"kat", "Kat"}, "Kat"},
        {"A", {"Aap"}, "Aap"},
        {"T", {"Tijger", "tijger"}, "Tijger"},
        {"Z", {"Zeehond", "zeehond"}, "Zeehond"},
        {"E", {"Ezel", "ezel", "Eend", "eend"}, "Ezel of Eend"},
        {"E", {"Ezel", "ezel", "Eend", "eend"}, "Ezel of Eend"},
        {"L", {"Leeuw", "leeuw"}, "Leeuw"},
        {"W", {"Wolf", "wolf"}, "Wolf"},
        {"V", {"Vogel", "vogel"}, "Vogel"},
    }};
    return key;
}

RiddleResult checkRiddleAnswers(const std::vector<std::string>& answers) {
    const auto& key = riddleAnswerKey();
    RiddleResult result;
    for (std::size_t i = 0; i < key.size(); ++i) {
        // A box the caller did not pass counts as left empty.
        const std::string_view given = i < answers.size() ? std::string_view(answers[i]) : std::string_view();
        const auto& accepted = key[i].accepted;
        const bool right = std::any_of(accepted.begin(), accepted.end(),
                                       [given](const std::string& form) { return answerTextEquals(given, form); });
        ++(right ? result.tally.correct : result.tally.wrong);
        if (i + 1 == key.size())
            result.lastAnswerRight = right;
    }
    return result;
}

std::string riddleAnswersLine(const std::vector<std::string>& answers) {
    const auto& key = riddleAnswerKey();
    std::string line = RiddleHeader;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (i < answers.size())
            line += answers[i];
        line += " (";
        line += key[i].written;
        line += ')';
        if (i + 1 < key.size())
            line += ", ";
    }
    return line;
}

} // namespace leerkist
