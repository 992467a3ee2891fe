// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace leerkist::results {

// What one look at a path saw: enough to tell that a folder gained or lost a file (its last change) or that
// a file was written (its size or last change), at the cost of one call. Where change notices from other
// machines never come (a school's share), a poll compares these instead of reading again.
struct PathStamp {
    std::string path;
    int err = 0; // why it could not be looked at (ENOENT when it is not there); 0 when it could
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t changedNs = 0;       // the last modification
    std::int64_t statusChangedNs = 0; // the last change of the inode: a file replaced in place

    bool operator==(const PathStamp&) const = default;
};

// Looks at each path once, following a link to what it leads to.
std::vector<PathStamp> stampPaths(const std::vector<std::string>& paths);

} // namespace leerkist::results
