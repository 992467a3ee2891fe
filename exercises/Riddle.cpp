// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/Riddle.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace leerkist {

// Holds the riddle's answer key, judges the child's answers by it and writes them out for the
// results. The key is built once and its order is the order of the boxes, so an index means the
// same box in every function here. Judging and writing both walk the key rather than the answers,
// so nine boxes are always covered.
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

// An index past the last box makes at() throw std::out_of_range.
bool riddleAnswerRight(std::size_t question, std::string_view answer) {
    const auto& accepted = riddleAnswerKey().at(question).accepted;
    return std::any_of(accepted.begin(), accepted.end(),
                       [answer](const std::string& form) { return answerTextEquals(answer, form); });
}

std::string riddleAnswerSuffix(std::size_t question) {
    const auto& key = riddleAnswerKey();
    std::string suffix = " (" + key.at(question).written + ')';
    // For the last box, 8 + 1 is not below 9, so no comma follows.
    if (question + 1 < key.size())
        suffix += ", ";
    return suffix;
}

RiddleResult checkRiddleAnswers(const std::vector<std::string>& answers) {
    const auto& key = riddleAnswerKey();
    RiddleResult result;
    for (std::size_t i = 0; i < key.size(); ++i) {
        // A box the caller did not pass counts as left empty.
        const std::string_view given = i < answers.size() ? std::string_view(answers[i]) : std::string_view();
        // Boxes 4 and 5 share their accepted forms and neither looks at the other, so "Ezel" in
        // both counts as two right answers.
        const bool right = riddleAnswerRight(i, given);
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
        // Added for a missing answer too, so each box keeps its place in the line.
        line += riddleAnswerSuffix(i);
    }
    return line;
}

} // namespace leerkist
