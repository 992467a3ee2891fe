// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <climits>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <sys/inotify.h>
#include <unistd.h>

namespace leerkist::testsupport {

// Every file opened or read in the folders watched, by any process, by path: proof that a file was read,
// or was not. Listing a folder is not counted.
class FileOpenWatch {
public:
    FileOpenWatch() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~FileOpenWatch() { ::close(fd_); }
    FileOpenWatch(const FileOpenWatch&) = delete;
    FileOpenWatch& operator=(const FileOpenWatch&) = delete;

    // False when the folder cannot be watched.
    bool watch(const std::filesystem::path& folder) {
        const int wd = ::inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_ACCESS);
        if (wd < 0)
            return false;
        folders_[wd] = folder.string();
        return true;
    }

    // The files opened or read since the last call.
    std::set<std::string> opened() const {
        std::set<std::string> paths;
        alignas(inotify_event) char buffer[64 * (sizeof(inotify_event) + NAME_MAX + 1)];
        ssize_t n;
        while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0) {
                    const std::string path = folders_.at(event->wd) + '/' + event->name;
                    if (!std::filesystem::is_directory(path))
                        paths.insert(path);
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
        return paths;
    }

private:
    int fd_;
    std::map<int, std::string> folders_;
};

} // namespace leerkist::testsupport
