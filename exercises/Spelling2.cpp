// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/Spelling2.h"

#include "core/ResultsFile.h"

#include <cstddef>
#include <string_view>

namespace leerkist {

// Holds the nine sentences with their corrections, judges the child's answers and puts together
// the results line. The items are built once, and their order ties each answer to its sentence.
// Checking and writing both run over the items, so a short list of answers is filled up with empty
// ones and a long one is cut off.
const std::array<Spelling2Item, 9>& spelling2Items() {
    static const std::array<Spelling2Item, 9> items = {{
        {"De leeuw is familie van onze huiskatt.", "huiskat", " (huiskat), "},
        {"Ze behoren alebei tot de familie van de katachtige.", "allebei", " (allebei), "},
        {"Leeuwen zijn de enige in de kattenfamielie die in troepen leven.", "kattenfamilie",
         " (kattenfamilie), "},
        {"Ze hebben een brul die kilometers in de verte te hohren is!", "horen", " (horen), "},
        {"De leeuw is het symbol van moed, kracht, vechtlust en adel.", "symbool", " (symbool), "},
        {"In gefangenschap kunnen ze wel 30 jaar oud worden.", "gevangenschap", " (gevangenschap), "},
        {"Leeuwen kunen in de vrije natuur 15 jaar oud worden.", "kunnen", " (kunnen), "},
        {"De leuw kan goed zwemmen en in bomen klimmen.", "leeuw", " (leeuw), "},
        {"Ze slappen 18 uur per etmaal.", "slapen", " (slapen)"},
    }};
    return items;
}

bool spelling2AnswerRight(std::size_t item, std::string_view answer) {
    // Compares with the corrected word alone, not the whole sentence; an index above 8 makes at()
    // throw std::out_of_range.
    return answerTextEquals(answer, spelling2Items().at(item).expected);
}

Spelling2Result checkSpelling2Answers(const std::vector<std::string>& answers) {
    const auto& items = spelling2Items();
    Spelling2Result result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A box the caller did not pass counts as left empty.
        const std::string_view given = i < answers.size() ? std::string_view(answers[i]) : std::string_view();
        const bool right = spelling2AnswerRight(i, given);
        ++(right ? result.tally.correct : result.tally.wrong);
        // True only for i = 8, so the flag tells about the last sentence whatever the others gave.
        if (i + 1 == items.size())
            result.lastItemRight = right;
    }
    return result;
}

std::string spelling2AnswersLine(const std::vector<std::string>& answers) {
    const auto& items = spelling2Items();
    std::vector<std::string> boxes;
    std::vector<std::string> suffixes;
    for (std::size_t i = 0; i < items.size(); ++i) {
        boxes.push_back(i < answers.size() ? answers[i] : std::string());
        // The separating comma is part of each suffix and the last item has none, so moving or
        // adding an item at the end means changing the suffixes too.
        suffixes.push_back(items[i].suffix);
    }
    return answersLine(Spelling2Header, boxes, suffixes);
}

} // namespace leerkist
