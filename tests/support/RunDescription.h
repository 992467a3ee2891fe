// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"

#include <string>
#include <vector>

namespace leerkist::testsupport {

// A child's runs, newest first, as "file name: Spelling 1's right copies", or the reason a file is no run:
// what tests compare to see that two readings gave the same runs.
inline std::string describeRuns(const std::vector<results::RunEntry>& runs) {
    std::string text;
    for (const results::RunEntry& run : runs) {
        text += "\n  " + run.fileName + ": ";
        const auto& spelling = run.run.of(results::Exercise::Spelling1);
        if (run.badReason)
            text += '[' + *run.badReason + ']';
        else if (spelling.empty() || !spelling.back().statedTally)
            text += '?';
        else
            text += std::to_string(spelling.back().statedTally->correct);
    }
    return text;
}

} // namespace leerkist::testsupport
