// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/FolderStamps.h"

#include <cerrno>
#include <sys/stat.h>

namespace leerkist::results {

// Makes one stamp per path with a single stat call, in the order given, so lists made from the
// same paths can be compared with ==. A path that cannot be looked at keeps its errno, and its
// other fields stay zero.
std::vector<PathStamp> stampPaths(const std::vector<std::string>& paths) {
    std::vector<PathStamp> stamps;
    stamps.reserve(paths.size());
    for (const std::string& path : paths) {
        PathStamp stamp;
        stamp.path = path;
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            stamp.err = errno;
        } else {
            stamp.device = static_cast<std::uint64_t>(info.st_dev);
            stamp.inode = static_cast<std::uint64_t>(info.st_ino);
            stamp.size = static_cast<std::int64_t>(info.st_size);
            // Whole seconds times 10^9 plus the rest: 2 s and 5 ns give 2000000005.
            stamp.changedNs =
                static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
            stamp.statusChangedNs =
                static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
        }
        stamps.push_back(std::move(stamp));
    }
    return stamps;
}

} // namespace leerkist::results
