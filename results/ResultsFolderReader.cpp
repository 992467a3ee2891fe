// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ResultsFolderReader.h"

#include "results/ReadProblem.h"
#include "results/ResultsFileParser.h"

#include "core/FileDescriptor.h"
#include "core/ResultsFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace leerkist::overview {

namespace {

std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

class Folder {
public:
    explicit Folder(DIR* dir) : dir_(dir) {}
    ~Folder() {
        if (dir_ != nullptr)
            ::closedir(dir_);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    DIR* get() const { return dir_; }

private:
    DIR* dir_;
};

std::string sizeText(std::int64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(bytes) / (1024.0 * 1024.0));
    std::string size(text);
    std::replace(size.begin(), size.end(), '.', ',');
    return size + " MB";
}

RunTime localTime(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm local{};
    ::localtime_r(&time, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0};
}

// Reads the whole regular file at `path` into `bytes`, but never more than one byte past the limit: the
// file may have grown since it was looked at. Opened without waiting, so a named pipe or a device put in
// its place since then holds nothing up; that is refused as no access. Gives 0 or the errno.
int readWholeFile(const std::string& path, std::string& bytes) {
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno;
    const FileDescriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        return errno;
    if (!S_ISREG(info.st_mode))
        return EACCES;
    constexpr std::size_t Piece = 64 * 1024;
    const auto limit = static_cast<std::size_t>(LargestResultsFile) + 1;
    std::size_t filled = 0;
    bytes.resize(std::min(static_cast<std::size_t>(info.st_size) + 1, limit));
    while (filled < limit) {
        if (filled == bytes.size())
            bytes.resize(std::min(bytes.size() + Piece, limit));
        const ssize_t n = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            break;
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return 0;
}

} // namespace

std::string RunTime::text() const {
    return std::to_string(year) + '-' + twoDigits(month) + '-' + twoDigits(day) + ' ' + twoDigits(hour) + ':' +
           twoDigits(minute) + ':' + twoDigits(second);
}

std::optional<RunTime> historyFileTime(const std::string& fileName) {
    // "<stem> YYYY-MM-DD HH.MM.SS[ (N)]<extension>": the fields are read from their places, and the name
    // only counts when the exercise programs' naming rule gives it back exactly.
    const std::string resultsName = ResultsFileName;
    const std::string stem = resultsName.substr(0, resultsName.rfind('.'));
    if (fileName.size() < stem.size() + 20 || fileName.compare(0, stem.size(), stem) != 0)
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, sequence = 1;
    const std::string rest = fileName.substr(stem.size());
    int used = 0;
    if (std::sscanf(rest.c_str(), " %4d-%2d-%2d %2d.%2d.%2d%n", &year, &month, &day, &hour, &minute, &second,
                    &used) != 6)
        return std::nullopt;
    if (rest.compare(static_cast<std::size_t>(used), 2, " (") == 0 &&
        std::sscanf(rest.c_str() + used, " (%d)", &sequence) != 1)
        return std::nullopt;
    if (sequence < 1 || sequence > 1000000)
        return std::nullopt;
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    if (historyFileName(resultsName, time, sequence) != fileName)
        return std::nullopt;
    return RunTime{year, month, day, hour, minute, second, sequence};
}

bool newerFirst(const RunEntry& a, const RunEntry& b) {
    if (a.when != b.when)
        return a.when > b.when;
    // The current file is replaced by nothing yet: it ranks after every kept file.
    if (a.current != b.current)
        return a.current;
    if (a.replaced != b.replaced)
        return a.replaced > b.replaced;
    return a.fileName > b.fileName;
}

ResultsFolderReader::ResultsFolderReader(std::string folder) : folder_(std::move(folder)) {
    while (folder_.size() > 1 && folder_.back() == '/')
        folder_.pop_back();
}

std::string ResultsFolderReader::resultsFilePath() const { return folder_ + '/' + ResultsFileName; }

std::string ResultsFolderReader::historyFolderPath() const { return folder_ + '/' + ResultsHistoryFolderName; }

std::optional<std::string> folderProblem(const std::string& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return readProblemText(errno);
    if (!S_ISDIR(info.st_mode))
        return "Is geen map";
    Folder dir(::opendir(folder.c_str()));
    if (dir.get() == nullptr)
        return readProblemText(errno);
    return std::nullopt;
}

RunEntry ResultsFolderReader::readEntry(const std::string& path, const std::string& fileName, bool current) {
    RunEntry entry;
    entry.path = path;
    entry.fileName = fileName;
    entry.current = current;
    if (!current)
        entry.replaced = historyFileTime(fileName);
    if (entry.replaced) {
        entry.when = entry.replaced;
        entry.when->sequence = 0;
    }

    // The kind of file is looked at by its name alone, so nothing but a regular file is ever opened.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        entry.badReason = readProblemText(errno);
        return entry;
    }
    // Only a regular file's last change is its own: a link to a device carries the device's.
    const RunTime lastChange = localTime(info.st_mtim.tv_sec);
    if (!entry.when || (S_ISREG(info.st_mode) && lastChange < *entry.when))
        entry.when = lastChange;
    if (S_ISDIR(info.st_mode)) {
        entry.badReason = "Is een map, geen bestand";
        return entry;
    }
    if (!S_ISREG(info.st_mode)) {
        entry.badReason = S_ISFIFO(info.st_mode) ? "Is een pijp (FIFO), geen bestand" : "Is geen gewoon bestand";
        return entry;
    }
    if (info.st_size == 0) {
        entry.badReason = "Leeg bestand";
        return entry;
    }
    if (info.st_size > LargestResultsFile) {
        entry.badReason = "Te groot voor een uitkomstenbestand (" + sizeText(info.st_size) + ")";
        return entry;
    }

    const auto key = cache_.find(path);
    const std::int64_t changedNs = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    if (key != cache_.end() && key->second.device == info.st_dev && key->second.inode == info.st_ino &&
        key->second.size == info.st_size && key->second.changedNs == changedNs) {
        RunEntry cached = key->second.entry;
        cached.when = entry.when;
        return cached;
    }

    std::string bytes;
    if (const int err = readWholeFile(path, bytes); err != 0) {
        entry.badReason = readProblemText(err);
        return entry;
    }
    if (bytes.size() > static_cast<std::size_t>(LargestResultsFile)) {
        entry.badReason = "Te groot voor een uitkomstenbestand";
        return entry;
    }

    ParsedResultsFile parsed = parseResultsFile(bytes);
    entry.badReason = std::move(parsed.badReason);
    entry.run = std::move(parsed.run);
    cache_[path] = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                    static_cast<std::int64_t>(info.st_size), changedNs, entry};
    return entry;
}

std::vector<RunEntry> ResultsFolderReader::read(std::string* problem) {
    std::vector<RunEntry> entries;
    if (auto reason = folderProblem(folder_)) {
        if (problem != nullptr)
            *problem = *reason;
        cache_.clear();
        return entries;
    }
    if (problem != nullptr)
        problem->clear();

    std::unordered_map<std::string, CachedFile> stillThere;
    const std::string resultsPath = resultsFilePath();
    struct stat info {};
    if (::lstat(resultsPath.c_str(), &info) == 0)
        entries.push_back(readEntry(resultsPath, ResultsFileName, true));

    Folder history(::opendir(historyFolderPath().c_str()));
    if (history.get() != nullptr) {
        while (const dirent* item = ::readdir(history.get())) {
            const std::string name = item->d_name;
            // Hidden names are the exercise programs' copies still being written, and "." and "..".
            if (name.empty() || name[0] == '.')
                continue;
            entries.push_back(readEntry(historyFolderPath() + '/' + name, name, false));
        }
    }
    std::sort(entries.begin(), entries.end(), newerFirst);

    // Forget files that are gone, so the cache never outgrows the folder.
    for (const RunEntry& entry : entries)
        if (auto found = cache_.find(entry.path); found != cache_.end())
            stillThere.insert(*found);
    cache_ = std::move(stillThere);
    return entries;
}

} // namespace leerkist::overview
