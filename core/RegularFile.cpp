// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/RegularFile.h"

#include "core/Errors.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace leerkist {

// Checks the type on the open descriptor, not on the path, so the file checked is the very one the
// caller reads; the descriptor handed back still has O_NONBLOCK set.
int openRegularFileForReading(const std::string& path) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throwFileError(errno);

    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // Saved first, as close() may overwrite errno.
        const int err = errno;
        ::close(fd);
        throwFileError(err);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throwFileError(EACCES);
    }
    return fd;
}

} // namespace leerkist
