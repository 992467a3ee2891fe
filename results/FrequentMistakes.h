// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"

#include <cstddef>
#include <string>
#include <vector>

namespace leerkist::overview {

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

} // namespace leerkist::overview
