// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"

#include <cstddef>
#include <string>
#include <vector>

namespace leerkist::results {

// How a list of mistakes names a question: a sentence is long, so its right word names it well enough; a
// riddle box's first letter needs its word beside it ("Dier met T (Tijger)"); a sum is itself.
std::string questionText(Exercise exercise, const AnsweredQuestion& answered);

// A question that children of a class got wrong: how many of them at least once, and how often in all.
struct ClassMistake {
    Exercise exercise = Exercise::Arithmetic1;
    std::size_t question = 0; // from 0
    std::string questionText; // as questionText() names it
    int children = 0;         // children who answered it wrong at least once
    int wrong = 0;            // times it was answered wrong, over all of them
    int classSize = 0;        // children whose runs were counted

    bool operator==(const ClassMistake&) const = default;
};

// The questions that most children of a class answered wrong, over each child's runs (files that are no
// run are left out): most children first, then most often wrong, then in the order of the chain; at most
// `limit` of them. `classSize` of each is the number of children given.
std::vector<ClassMistake> classMistakes(const std::vector<std::vector<const RunEntry*>>& runsPerChild,
                                        std::size_t limit);

// One wrong answer to a question as a child typed it, and how often the child typed it.
struct TypedAnswer {
    std::string answer; // the bytes as typed, empty when nothing was
    int times = 0;

    bool operator==(const TypedAnswer&) const = default;
};

// A child who got one question wrong: which child (its place in the list given), how often, and each
// distinct wrong answer, most often typed first, between equals the one met first in the child's runs.
struct QuestionChild {
    std::size_t child = 0;
    int wrong = 0;
    std::vector<TypedAnswer> answers;

    bool operator==(const QuestionChild&) const = default;
};

// The children who answered `question` of `exercise` wrong in their runs (files that are no run are left
// out), counted as classMistakes counts them: most often wrong first, between equals in the order given.
std::vector<QuestionChild> questionChildren(const std::vector<std::vector<const RunEntry*>>& runsPerChild,
                                            Exercise exercise, std::size_t question);

} // namespace leerkist::results
