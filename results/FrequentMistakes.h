// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"

#include <cstddef>
#include <string>
#include <vector>

namespace leerkist::overview {

// How a list of mistakes names a question: a sentence is long, so its right word names it well enough; a
// riddle box's first letter needs its word beside it ("Dier met T (Tijger)"); a sum is itself.
std::string questionText(Exercise exercise, const AnsweredQuestion& answered);

// How often one question was answered wrong over all evaluations whose answers could be read.
struct FrequentMistake {
    Exercise exercise = Exercise::Arithmetic1;
    std::size_t question = 0; // from 0
    std::string questionText;
    int wrong = 0;
    int asked = 0;

    // "REKENEN 1: 30 : 3 = — 4 van 6 keer fout"
    std::string text() const;
};

// The questions answered wrong at least once, most often wrong first (then by the larger share wrong,
// then in the order of the chain), at most `limit` of them.
std::vector<FrequentMistake> frequentMistakes(const std::vector<RunEntry>& runs, std::size_t limit);

// A question that children of a class got wrong: how many of them at least once, and how often in all.
struct ClassMistake {
    Exercise exercise = Exercise::Arithmetic1;
    std::size_t question = 0; // from 0
    std::string questionText; // as in FrequentMistake
    int children = 0;         // children who answered it wrong at least once
    int wrong = 0;            // times it was answered wrong, over all of them
    int classSize = 0;        // children whose runs were counted

    // "REKENEN 2: 121 : 11 = — 14 van 25 kinderen, 31 keer"
    std::string text() const;
};

// The questions that most children of a class answered wrong, over each child's runs (files that are no
// run are left out): most children first, then most often wrong, then in the order of the chain; at most
// `limit` of them. `classSize` of each is the number of children given.
std::vector<ClassMistake> classMistakes(const std::vector<std::vector<const RunEntry*>>& runsPerChild,
                                        std::size_t limit);

} // namespace leerkist::overview
