// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/Spelling1.h"

namespace leerkist {

// Holds the words to copy, moves through them as copies are judged, and picks the closing verdict.
// The word index is the only sign of progress: it starts at 1 and rises by one for each right
// copy.
const std::array<std::string, Spelling1WordCount + 1>& spelling1Words() {
    static const std::array<std::string, Spelling1WordCount + 1> words = {
        "",         "stoel", "woord",   "boek",    "moeder", "speel", "plezier", "teddybeer", "jus",
        "harry potter", "zon",   "zus",     "broer",   "vakantie", "snoepje", "end",   " "};
    return words;
}

std::string spelling1Verdict(double percentage) {
    if (percentage <= 40)
        return "Pippi zegt: Mijn aapje spelt zo goed als jou. Dat moet je nog een keer oefenen!";
    if (percentage <= 80)
        return "Goed gedaan! Pippi is trots op jou!";
    return "Heel goed gedaan! Jij bent een echte spel-expert!";
}

CopyOutcome Spelling1Exercise::judgeCopy(std::string_view copy, std::string_view shownWord) {
    // A right copy of word 15 sets the index to 16. Stopping here keeps it there, inside the array
    // of 17 that currentWord() reads.
    if (listDone())
        return CopyOutcome::Ignored;
    if (!answerTextEquals(copy, shownWord)) {
        ++tally_.wrong;
        return CopyOutcome::Wrong;
    }
    ++tally_.correct;
    ++wordIndex_;
    return CopyOutcome::Right;
}

} // namespace leerkist
