// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"

#include <optional>
#include <string>
#include <vector>

namespace leerkist::overview {

// A percentage with a decimal comma and no more digits than it has: "87,5", "100", "66,6666666666667".
std::string percentWithComma(double percent);

// "muziek", "stil", or empty when the file does not tell.
std::string editionText(RecordedEdition edition);

// The table of runs as a Dutch spreadsheet opens it: UTF-8 with a byte order mark (which tells the
// spreadsheet the encoding), fields separated by semicolons, decimal commas, CR LF line ends. A header,
// then one row per run, newest first: date and time, edition, then the five scores in the order of the
// chain, empty where an exercise was not done. Files that are no run are left out.
std::string runTableCsv(const std::vector<RunEntry>& runs);

} // namespace leerkist::overview
