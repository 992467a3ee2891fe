// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/RunRecord.h"

#include <optional>
#include <string>
#include <string_view>

namespace leerkist::results {

// A results file read from its bytes: either a run, possibly with notes about lines that were not as the
// exercise programs write them, or a short Dutch reason why the bytes are no results file at all.
struct ParsedResultsFile {
    std::optional<std::string> badReason;
    RunRecord run;
};

// Reads the lines of both editions: the first score line, then for each later exercise its answers line and
// its score line, any exercise possibly more than once. Percentages may have a decimal comma or point.
// Every answers line is split by the exercise's known suffixes and judged again by the exercise's rules.
ParsedResultsFile parseResultsFile(std::string_view bytes);

// Whether the bytes are valid UTF-8; answers typed on a system with a one-byte code page are not.
bool isValidUtf8(std::string_view bytes);

} // namespace leerkist::results
