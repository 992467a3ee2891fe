// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FileDescriptor.h"

#include "core/Errors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace leerkist {

// Gives each descriptor one owner, with -1 meaning there is nothing to close, and opens files
// without waiting. openRegularFileForReading relies on the file information openWithoutWaiting
// took from the open descriptor.
FileDescriptor::~FileDescriptor() {
    if (fd_ >= 0)
        ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
    // Without this test, a self-move would close the descriptor and keep its dead number.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = other.release();
    }
    return *this;
}

int FileDescriptor::release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void FileDescriptor::closeOrThrow() {
    // Releasing first keeps the destructor from closing the same number again, even when this
    // close fails.
    if (::close(release()) != 0)
        throwFileError(errno);
}

OpenedFile openWithoutWaiting(const std::string& path, int flags, mode_t mode) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throwFileError(errno);
    // Owned from here on, so the throws below also close it.
    OpenedFile opened{FileDescriptor(fd), {}};
    if (::fstat(fd, &opened.info) != 0)
        throwFileError(errno);
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0)
        throwFileError(errno);
    return opened;
}

FileDescriptor openRegularFileForReading(const std::string& path) {
    OpenedFile opened = openWithoutWaiting(path, O_RDONLY);
    if (!S_ISREG(opened.info.st_mode))
        throwFileError(EACCES);
    // A member is not moved implicitly on return, and copying is deleted.
    return std::move(opened.file);
}

} // namespace leerkist
