// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace leerkist {

// Owns an open file descriptor and closes it on every path, so a failure never leaves a file open (and, on
// some systems, locked) for the rest of the run.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept;
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    int release();

    // Closes now and throws the failure to close, where some file systems report a failed write.
    void closeOrThrow();

private:
    int fd_;
};

struct OpenedFile {
    FileDescriptor file;
    struct stat info;
};

// Opens `path` without ever waiting at the open (a named pipe with no other end would otherwise hold the
// caller for good), and puts the descriptor back in blocking mode for what follows. Throws FileError.
OpenedFile openWithoutWaiting(const std::string& path, int flags, mode_t mode = 0666);

// Opens a regular file for reading, without waiting. A folder, a pipe or a device may never send anything
// (and Linux lets a folder be opened and only fails the first read), so each is refused as access denied.
FileDescriptor openRegularFileForReading(const std::string& path);

} // namespace leerkist
