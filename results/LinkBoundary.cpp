// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/LinkBoundary.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace leerkist::results {

std::optional<std::string> realPath(const std::string& path, int* err) {
    const std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved) {
        if (err != nullptr)
            *err = errno;
        return std::nullopt;
    }
    return std::string(resolved.get());
}

bool liesIn(const std::string& resolved, const std::string& realFolder) {
    if (realFolder.empty() || resolved.compare(0, realFolder.size(), realFolder) != 0)
        return false;
    // "/klas/anna2" does not lie in "/klas/anna"; everything lies in "/".
    return resolved.size() == realFolder.size() || realFolder == "/" || resolved[realFolder.size()] == '/';
}

bool openFileLiesIn(int fd, const std::string& realFolder) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    char name[PATH_MAX];
    const ssize_t length = ::readlink(link.c_str(), name, sizeof name);
    if (length < 0)
        return errno == ENOENT || errno == ENOTDIR; // no /proc mounted: the checked path stands
    if (static_cast<std::size_t>(length) >= sizeof name)
        return false;
    // A file removed since it was opened is named with " (deleted)" after its old path, which still tells.
    return liesIn(std::string(name, static_cast<std::size_t>(length)), realFolder);
}

} // namespace leerkist::results
