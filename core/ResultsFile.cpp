// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ResultsFile.h"

#include "core/Errors.h"
#include "core/FileDescriptor.h"
#include "core/Percentage.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace leerkist {

namespace {

constexpr std::size_t CopyBufferSize = 64 * 1024;

std::string scoreLine(std::string_view start, std::int32_t correct, std::int32_t wrong,
                      std::string_view resultWord, char decimalSeparator) {
    std::string line(start);
    line += std::to_string(correct);
    line += " goed en ";
    line += std::to_string(wrong);
    line += " fout.  ";
    line += resultWord;
    line += " is ";
    line += percentText(percentCorrect(correct, wrong), decimalSeparator);
    line += "% goed.";
    return line;
}

std::string withLineEnd(std::string_view line) {
    std::string bytes;
    bytes.reserve(line.size() + 2);
    bytes.append(line);
    bytes.append("\r\n");
    return bytes;
}

// Writes every byte; gives 0, or the errno of the write that failed (some bytes may have landed).
int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return 0;
}

void writeAllOrThrow(int fd, std::string_view bytes) {
    if (const int err = writeAll(fd, bytes); err != 0)
        throwFileError(err);
}

// Whether the file behind `fd` says it last changed at `time`.
bool hasModificationTime(int fd, timespec time) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && info.st_mtim.tv_sec == time.tv_sec &&
           info.st_mtim.tv_nsec == time.tv_nsec;
}

// Opens the results file without ever waiting: a named pipe in its place would otherwise hold the window
// until some other program opened the pipe, so pipes and sockets are refused as access denied. Writes to a
// device wait as usual.
OpenedFile openResultsFile(const std::string& path, int flags) {
    OpenedFile opened = openWithoutWaiting(path, flags);
    if (S_ISFIFO(opened.info.st_mode) || S_ISSOCK(opened.info.st_mode))
        throwFileError(EACCES);
    return opened;
}

// A copy being written under a passing name in the history folder; removed again unless it was placed
// under its final name.
class PendingCopy {
public:
    PendingCopy(const std::string& folder, std::string_view fileName) {
        // The process id keeps two programs in one folder apart, the counter any leftover of a crash.
        for (int attempt = 1;; ++attempt) {
            path_ = folder + "/." + std::string(fileName) + "." + std::to_string(::getpid()) + "-" +
                    std::to_string(attempt) + ".tmp";
            const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd >= 0) {
                file_ = FileDescriptor(fd);
                return;
            }
            if ((errno != EEXIST && errno != EINTR) || attempt == MaxAttempts)
                throwFileError(errno);
        }
    }
    ~PendingCopy() {
        file_ = FileDescriptor();
        if (!placed_)
            ::unlink(path_.c_str());
    }
    PendingCopy(const PendingCopy&) = delete;
    PendingCopy& operator=(const PendingCopy&) = delete;

    int fd() const { return file_.get(); }
    const std::string& path() const { return path_; }

    // Makes the bytes durable and closes the copy.
    void finish() {
        if (::fsync(file_.get()) != 0)
            throwFileError(errno);
        file_.closeOrThrow();
    }

    // Gives the finished copy the name `target` unless a file of that name exists; gives 0 or the errno.
    int placeAs(const std::string& target) {
        int err = 0;
        if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
            err = errno;
            // File systems without the no-replace rename: a hard link never replaces a file either.
            if (err == EINVAL || err == ENOSYS || err == EOPNOTSUPP) {
                err = ::link(path_.c_str(), target.c_str()) == 0 ? 0 : errno;
                if (err == 0)
                    ::unlink(path_.c_str());
            }
        }
        placed_ = err == 0;
        return err;
    }

    static constexpr int MaxAttempts = 1000;

private:
    std::string path_;
    FileDescriptor file_;
    bool placed_ = false;
};

// Copies the whole file behind `source` into the history folder beside `path`. Returns only once the
// copy is on disk under its own name; otherwise throws and leaves no part of a copy behind.
void keepInHistory(int source, const std::string& path, const std::tm& now) {
    const std::size_t slash = path.rfind('/');
    const std::string folder =
        (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ResultsHistoryFolderName;
    const std::string_view fileName =
        slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);

    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
        throwFileError(errno);

    PendingCopy copy(folder, fileName);
    std::vector<char> buffer(CopyBufferSize);
    for (off_t offset = 0;;) {
        const ssize_t n = ::pread(source, buffer.data(), buffer.size(), offset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throwFileError(errno);
        }
        if (n == 0)
            break;
        writeAllOrThrow(copy.fd(), std::string_view(buffer.data(), static_cast<std::size_t>(n)));
        offset += n;
    }
    // The copy keeps the time its run last wrote, which is what a reader dates the run by; its name says when
    // it was replaced. Set after the last write and, where the file system takes it on the open file, before
    // the copy gets its name, so it never shows another time. Where a file system refuses, the copy still
    // holds every byte and its name dates it: keeping the results matters more than the time, so that is no
    // reason to fail the new run.
    struct stat sourceInfo {};
    const bool sourceRead = ::fstat(source, &sourceInfo) == 0;
    // Both times: FUSE ignores a time set beside UTIME_OMIT, and still reports success.
    const timespec times[2] = {sourceInfo.st_atim, sourceInfo.st_mtim};
    const bool timeKept =
        sourceRead && ::futimens(copy.fd(), times) == 0 && hasModificationTime(copy.fd(), sourceInfo.st_mtim);
    copy.finish();

    std::string placed;
    for (int counter = 1;; ++counter) {
        placed = folder + "/" + historyFileName(fileName, now, counter);
        const int err = copy.placeAs(placed);
        if (err == 0)
            break;
        if (err != EEXIST || counter == PendingCopy::MaxAttempts)
            throwFileError(err);
    }
    // Where the time did not take on the open copy, once more by name on the placed one.
    if (sourceRead && !timeKept)
        static_cast<void>(::utimensat(AT_FDCWD, placed.c_str(), times, AT_SYMLINK_NOFOLLOW));

    // The folder's own record of the new name; a file system that cannot sync a folder still holds the copy.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

std::string twoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

std::tm localTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    return local;
}

} // namespace

std::string firstResultLine(std::int32_t correct, std::int32_t wrong, char decimalSeparator) {
    return scoreLine("SPELLEN: ", correct, wrong, "Result", decimalSeparator);
}

std::string totalLine(std::int32_t correct, std::int32_t wrong, char decimalSeparator) {
    return scoreLine("           In totaal ", correct, wrong, "RESULT", decimalSeparator);
}

std::string answersLine(std::string_view header, const std::vector<std::string>& answers,
                        const std::vector<std::string>& suffixes) {
    std::string line(header);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        line += answers[i];
        line += suffixes.at(i);
    }
    return line;
}

std::string numberItemSuffix(std::int32_t expected, NumberItemStyle style) {
    const bool parens = style == NumberItemStyle::Parenthesised;
    std::string suffix = parens ? ", (" : ", ";
    suffix += std::to_string(expected);
    suffix += parens ? "), " : ", ";
    return suffix;
}

std::string answersLine(std::string_view header, const std::vector<std::string>& answers,
                        const std::vector<std::int32_t>& expected, NumberItemStyle style) {
    std::string line(header);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        line += answers[i];
        line += numberItemSuffix(expected.at(i), style);
    }
    return line;
}

std::string historyFileName(std::string_view fileName, const std::tm& time, int counter) {
    const std::size_t dot = fileName.rfind('.');
    const bool hasExtension = dot != std::string_view::npos && dot > 0;
    std::string name(hasExtension ? fileName.substr(0, dot) : fileName);
    name += ' ';
    name += std::to_string(time.tm_year + 1900);
    name += '-' + twoDigits(time.tm_mon + 1) + '-' + twoDigits(time.tm_mday);
    name += ' ' + twoDigits(time.tm_hour) + '.' + twoDigits(time.tm_min) + '.' + twoDigits(time.tm_sec);
    if (counter > 1)
        name += " (" + std::to_string(counter) + ")";
    if (hasExtension)
        name += fileName.substr(dot);
    return name;
}

void startResultsFile(std::string_view line, const std::string& path, const std::tm& now) {
    OpenedFile opened = openResultsFile(path, O_RDWR | O_CREAT);
    FileDescriptor& file = opened.file;
    // Only a regular file can be kept or emptied; a device such as a printer just takes the line.
    if (S_ISREG(opened.info.st_mode)) {
        if (opened.info.st_size > 0)
            keepInHistory(file.get(), path, now);
        if (::ftruncate(file.get(), 0) != 0)
            throwFileError(errno);
    }
    writeAllOrThrow(file.get(), withLineEnd(line));
    file.closeOrThrow();
}

void startResultsFile(std::string_view line, const std::string& path) {
    startResultsFile(line, path, localTimeNow());
}

void appendResultLine(std::string_view line, const std::string& path) {
    OpenedFile opened = openResultsFile(path, O_RDWR | O_APPEND);
    FileDescriptor& file = opened.file;
    if (const int err = writeAll(file.get(), withLineEnd(line)); err != 0) {
        // Part of the line may have landed before the disk filled up: cut it off again, so a later try
        // does not glue its line to a broken one.
        if (S_ISREG(opened.info.st_mode))
            static_cast<void>(::ftruncate(file.get(), opened.info.st_size));
        throwFileError(err);
    }
    file.closeOrThrow();
}

} // namespace leerkist
