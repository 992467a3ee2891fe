// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ResultsFolderReader.h"

#include "results/LinkBoundary.h"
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
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace leerkist::results {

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

// What an entry of a folder leads to: the resolved path to open and what is there, or why it cannot be
// looked at. A link is followed only into `linksStayIn` when that is given.
struct Target {
    std::string path;
    struct stat info {};
    std::optional<std::int64_t> ownChangeSeconds; // the entry's own last change (the link's, when it is one)
    int err = 0;
    bool leadsOut = false;

    // In local time, made only where it is shown: the conversion takes a lock all threads share.
    std::optional<RunTime> ownChange() const {
        return ownChangeSeconds ? std::optional<RunTime>(localTime(*ownChangeSeconds)) : std::nullopt;
    }
};

Target lookAt(const std::string& path, const std::string& linksStayIn) {
    Target target;
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) {
        target.err = errno;
        return target;
    }
    target.ownChangeSeconds = own.st_mtim.tv_sec;
    if (!S_ISLNK(own.st_mode)) {
        target.path = path;
        target.info = own;
        return target;
    }
    std::optional<std::string> resolved = realPath(path, &target.err);
    if (!resolved)
        return target;
    if (!linksStayIn.empty() && !liesIn(*resolved, linksStayIn)) {
        target.leadsOut = true;
        return target;
    }
    if (::lstat(resolved->c_str(), &target.info) != 0) {
        target.err = errno;
        return target;
    }
    // A resolved path ends in no link: one there now was put in since, so try again later.
    if (S_ISLNK(target.info.st_mode)) {
        target.err = EAGAIN;
        return target;
    }
    target.path = std::move(*resolved);
    return target;
}

// Opens the resolved `path` without following a link in its last part and without waiting, and keeps it
// only when it is still the very file `checked` that was looked at and, with `linksStayIn`, lies there: a
// link swapped in on the way since gets nothing read. Gives the descriptor, or none with the reason.
FileDescriptor openChecked(const std::string& path, int flags, const struct stat& checked,
                           const std::string& linksStayIn, std::optional<std::string>& reason) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // A link where the resolved path ended in none: it changed since it was looked at.
        reason = readProblemText(errno == ELOOP ? EAGAIN : errno);
        return FileDescriptor();
    }
    FileDescriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        reason = readProblemText(errno);
        return FileDescriptor();
    }
    if (info.st_dev != checked.st_dev || info.st_ino != checked.st_ino) {
        reason = readProblemText(EAGAIN);
        return FileDescriptor();
    }
    if (!linksStayIn.empty() && !openFileLiesIn(fd, linksStayIn)) {
        reason = S_ISDIR(info.st_mode) ? LeadsOutFolderText : LeadsOutFileText;
        return FileDescriptor();
    }
    return file;
}

// Reads the whole regular file at the resolved `path`, looked at as `checked`, into `bytes`, but never more
// than one byte past the limit: the file may have grown since it was looked at. Opened without waiting, so
// a named pipe or a device put in its place since then holds nothing up; that is refused as no access.
// `opened` is what the file was when opened. Gives the reason it could not be read; none when it was.
std::optional<std::string> readWholeFile(const std::string& path, const struct stat& checked,
                                         const std::string& linksStayIn, std::string& bytes, struct stat& opened) {
    std::optional<std::string> reason;
    const FileDescriptor file = openChecked(path, O_RDONLY, checked, linksStayIn, reason);
    if (reason)
        return reason;
    const int fd = file.get();
    struct stat& info = opened;
    if (::fstat(fd, &info) != 0)
        return readProblemText(errno);
    if (!S_ISREG(info.st_mode))
        return readProblemText(EACCES);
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
            return readProblemText(errno);
        if (n == 0)
            break;
        filled += static_cast<std::size_t>(n);
    }
    bytes.resize(filled);
    return std::nullopt;
}

std::int64_t changedNsOf(const struct stat& info) {
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// The key of the file at `path` as `info` describes it.
ResultsFileKey keyOf(const std::string& path, const struct stat& info) {
    return {path, static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
            static_cast<std::int64_t>(info.st_size), changedNsOf(info)};
}

// A folder in the place of results that cannot be read, listed among the runs so the teacher sees why.
RunEntry unreadableFolder(const std::string& path, const std::string& fileName, std::string reason,
                          const std::optional<RunTime>& ownChange) {
    RunEntry entry;
    entry.path = path;
    entry.fileName = fileName;
    entry.when = ownChange;
    entry.badReason = std::move(reason);
    return entry;
}

// How long after a history folder's last change the results file must have been written for a listing of
// the folder to be trusted: a change within the same tick of the file system's clock would not show in the
// folder's time (two seconds: the coarsest clock of a file system a school may use).
constexpr std::int64_t SettledNs = std::int64_t{2} * 1000000000;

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
    if (a.fileName != b.fileName)
        return a.fileName > b.fileName;
    return a.path > b.path;
}

ResultsFolderReader::ResultsFolderReader(std::string folder, std::string linksStayIn, ResultsFileStore* store,
                                         InParallel inParallel)
    : folder_(std::move(folder)), linksStayIn_(std::move(linksStayIn)), store_(store),
      inParallel_(std::move(inParallel)) {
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

// One listed file on its way through a reading: looked at, then its bytes from the store or the file, then
// parsed. `entry` is final once `done`.
struct ResultsFolderReader::Pending {
    RunEntry entry;
    bool done = false;
    std::string resolvedPath; // the file opened, when its bytes count
    struct stat info {};
    ResultsFileKey key;
    std::optional<std::string> bytes; // from the store, or read
    bool toKeep = false;              // read whole from the file just looked at: the store may keep it
    std::optional<CachedFile> cached; // what the cache keeps of it, made beside the others
    bool fromCache = false;           // unchanged: the cache's entry as it is
};

void ResultsFolderReader::lookAtEntry(const Listed& listed, Pending& pending) const {
    RunEntry& entry = pending.entry;
    pending.done = true;
    // The kind of file is looked at by its name alone, so nothing but a regular file is ever opened; a link
    // is looked at where it leads, and never when that is outside the folder links must stay in.
    const Target target = lookAt(listed.resolvedPath, linksStayIn_);
    const struct stat& info = target.info;
    const std::int64_t changedNs = changedNsOf(info);
    // A file unchanged since the last reading passed every check below then: it is the run read then, dated
    // as then, and nothing of it is worked out again.
    if (!target.leadsOut && target.err == 0 && S_ISREG(info.st_mode)) {
        const auto cached = cache_.find(listed.path);
        if (cached != cache_.end() && cached->second.device == info.st_dev &&
            cached->second.inode == info.st_ino && cached->second.size == info.st_size &&
            cached->second.changedNs == changedNs) {
            entry = cached->second.entry;
            pending.resolvedPath = target.path;
            pending.fromCache = true;
            return;
        }
    }

    entry.path = listed.path;
    entry.fileName = listed.fileName;
    entry.current = listed.current;
    if (!listed.current)
        entry.replaced = historyFileTime(listed.fileName);
    if (entry.replaced) {
        entry.when = entry.replaced;
        entry.when->sequence = 0;
    }
    if (target.leadsOut || target.err != 0) {
        if (target.leadsOut && !entry.when)
            entry.when = target.ownChange();
        entry.badReason = target.leadsOut ? std::string(LeadsOutFileText) : readProblemText(target.err);
        return;
    }
    // Only a regular file's last change is its own: a link to a device carries the device's.
    const RunTime lastChange = localTime(info.st_mtim.tv_sec);
    if (!entry.when || (S_ISREG(info.st_mode) && lastChange < *entry.when))
        entry.when = lastChange;
    if (S_ISDIR(info.st_mode)) {
        entry.badReason = "Is een map, geen bestand";
        return;
    }
    if (!S_ISREG(info.st_mode)) {
        entry.badReason = S_ISFIFO(info.st_mode) ? "Is een pijp (FIFO), geen bestand" : "Is geen gewoon bestand";
        return;
    }
    if (info.st_size == 0) {
        entry.badReason = "Leeg bestand";
        return;
    }
    if (info.st_size > LargestResultsFile) {
        entry.badReason = "Te groot voor een uitkomstenbestand (" + sizeText(info.st_size) + ")";
        return;
    }

    // A file whose bytes count: what a store keeps of files no longer here may go.
    pending.resolvedPath = target.path;
    pending.done = false;
    pending.info = info;
    pending.key = keyOf(target.path, info);
}

void ResultsFolderReader::readAndParse(Pending& pending) const {
    RunEntry& entry = pending.entry;
    const struct stat& info = pending.info;
    // Every check ran on the file itself; only its bytes may come from the store, for this very version of
    // it. Bytes of another length are not this version's, whatever the store says.
    if (!pending.bytes || pending.bytes->size() != static_cast<std::size_t>(info.st_size)) {
        std::string bytes;
        struct stat opened {};
        if (std::optional<std::string> reason =
                readWholeFile(pending.resolvedPath, info, linksStayIn_, bytes, opened)) {
            entry.badReason = std::move(reason);
            pending.bytes.reset();
            return;
        }
        if (bytes.size() > static_cast<std::size_t>(LargestResultsFile)) {
            entry.badReason = "Te groot voor een uitkomstenbestand";
            pending.bytes.reset();
            return;
        }
        // Kept only when the file opened was the one looked at, unchanged, and all of it was read: then these
        // are the key's bytes (a results file only grows, and a kept one never changes).
        pending.toKeep = bytes.size() == static_cast<std::size_t>(info.st_size) &&
                         keyOf(pending.resolvedPath, opened) == pending.key;
        pending.bytes = std::move(bytes);
    }
    ParsedResultsFile parsed = parseResultsFile(*pending.bytes);
    entry.badReason = std::move(parsed.badReason);
    entry.run = std::move(parsed.run);
    pending.cached =
        CachedFile{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
                   static_cast<std::int64_t>(info.st_size), changedNsOf(info), entry};
}

void ResultsFolderReader::forEach(std::size_t count, const std::function<void(std::size_t)>& task) const {
    if (inParallel_) {
        inParallel_(count, task);
        return;
    }
    for (std::size_t i = 0; i < count; ++i)
        task(i);
}

std::vector<RunEntry> ResultsFolderReader::readEntries(const std::vector<Listed>& listed) {
    // Files in flight together: enough to keep several threads and a share busy, few enough that their
    // bytes are not all held at once.
    constexpr std::size_t AtOnce = 1024;
    std::vector<RunEntry> entries;
    entries.reserve(listed.size());
    std::vector<Pending> pending;
    std::vector<std::size_t> toRead;
    for (std::size_t first = 0; first < listed.size(); first += AtOnce) {
        const std::size_t count = std::min(AtOnce, listed.size() - first);
        pending.assign(count, Pending());
        forEach(count, [&](std::size_t i) { lookAtEntry(listed[first + i], pending[i]); });
        // The store is asked on this thread alone, in the order of the listing.
        toRead.clear();
        for (std::size_t i = 0; i < count; ++i)
            if (!pending[i].done) {
                toRead.push_back(i);
                if (store_ != nullptr)
                    pending[i].bytes = store_->find(pending[i].key);
            }
        forEach(toRead.size(), [&](std::size_t i) { readAndParse(pending[toRead[i]]); });
        for (std::size_t i = 0; i < count; ++i) {
            Pending& file = pending[i];
            if (!file.resolvedPath.empty())
                presentPaths_.push_back(std::move(file.resolvedPath));
            if (file.toKeep && store_ != nullptr)
                store_->keep(file.key, std::move(*file.bytes));
            // A file that cannot be read now leaves nothing of an earlier version in the cache.
            if (file.cached)
                cache_.insert_or_assign(file.entry.path, std::move(*file.cached));
            else if (!file.fromCache)
                cache_.erase(file.entry.path);
            entries.push_back(std::move(file.entry));
        }
    }
    return entries;
}

std::vector<RunEntry> ResultsFolderReader::read(std::string* problem, KeptFiles kept) {
    std::vector<RunEntry> entries;
    // Where links must stay in a folder, this one is resolved before anything in it is opened, and once, so
    // each file in it is then looked at by one call.
    std::optional<std::string> reason;
    std::string resolvedFolder = folder_;
    if (!linksStayIn_.empty()) {
        int err = 0;
        if (std::optional<std::string> resolved = realPath(folder_, &err); !resolved)
            reason = readProblemText(err);
        else if (!liesIn(*resolved, linksStayIn_))
            reason = LeadsOutFolderText;
        else
            resolvedFolder = std::move(*resolved);
    }
    if (!reason)
        reason = folderProblem(resolvedFolder);
    if (reason) {
        if (problem != nullptr)
            *problem = *reason;
        cache_.clear();
        keptInOrder_.clear();
        keptUnread_.clear();
        listedHistory_.reset();
        return entries;
    }
    if (problem != nullptr)
        problem->clear();
    presentPaths_.clear();
    // A reader that read the folder before holds its unchanged files: the store hears of the changed ones.
    if (store_ != nullptr)
        store_->beginFolder(folder_, cache_.empty() ? FolderReading::First : FolderReading::Again);

    std::vector<Listed> listed;
    const std::string resolvedResults = resolvedFolder + '/' + ResultsFileName;
    struct stat info {};
    std::optional<std::int64_t> resultsChangedNs;
    if (::lstat(resolvedResults.c_str(), &info) == 0) {
        listed.push_back({resultsFilePath(), resolvedResults, ResultsFileName, true});
        resultsChangedNs = changedNsOf(info);
    }

    // A history folder that is missing, or a link to nothing or to itself, holds nothing; one that cannot be
    // read is listed with the reason.
    const Target history = lookAt(resolvedFolder + '/' + ResultsHistoryFolderName, linksStayIn_);
    const HistoryStamp historyNow{history.path,
                                  history.err,
                                  history.leadsOut,
                                  static_cast<std::uint64_t>(history.info.st_dev),
                                  static_cast<std::uint64_t>(history.info.st_ino),
                                  changedNsOf(history.info),
                                  static_cast<std::int64_t>(history.info.st_ctim.tv_sec) * 1000000000 +
                                      history.info.st_ctim.tv_nsec};
    if (kept == KeptFiles::AsListedWhileUnchanged && listedHistory_ == historyNow) {
        // Only the results file is looked at; the kept files are those listed, in their order, and the
        // results file goes where it belongs among them.
        std::vector<RunEntry> results = readEntries(listed);
        entries.reserve(keptInOrder_.size() + results.size());
        for (const RunEntry* keptEntry : keptInOrder_) {
            if (!results.empty() && newerFirst(results.front(), *keptEntry)) {
                entries.push_back(std::move(results.front()));
                results.clear();
            }
            entries.push_back(*keptEntry);
        }
        std::move(results.begin(), results.end(), std::back_inserter(entries));
        if (store_ != nullptr)
            store_->endFolder(folder_, nullptr);
        return entries;
    }
    // Listed anew: what the last listing left goes first, so nothing of it outlives a reading that fails.
    keptInOrder_.clear();
    keptUnread_.clear();
    listedHistory_.reset();
    // Settled: listed after the tick of its last change had passed, as the file system's own clock tells,
    // by the results file written well after it (the program's clock may not be the share's).
    const bool historySettled =
        history.err != 0 || (resultsChangedNs && *resultsChangedNs - historyNow.changedNs >= SettledNs);
    std::optional<std::string> historyProblem;
    bool listedWhole = true;
    if (history.leadsOut)
        historyProblem = LeadsOutFolderText;
    else if (history.err != 0 && history.err != ENOENT && history.err != ENOTDIR && history.err != ELOOP)
        historyProblem = readProblemText(history.err);
    else if (history.err == 0 && S_ISDIR(history.info.st_mode)) {
        FileDescriptor fd = openChecked(history.path, O_RDONLY | O_DIRECTORY, history.info, linksStayIn_,
                                        historyProblem);
        Folder listing(historyProblem ? nullptr : ::fdopendir(fd.get()));
        if (listing.get() != nullptr)
            fd.release();
        else if (!historyProblem)
            historyProblem = readProblemText(errno);
        const std::string historyFolder = historyFolderPath() + '/';
        const std::string resolvedHistory = history.path + '/';
        while (listing.get() != nullptr) {
            errno = 0;
            const dirent* item = ::readdir(listing.get());
            if (item == nullptr) {
                listedWhole = errno == 0;
                break;
            }
            const std::string name = item->d_name;
            // Hidden names are the exercise programs' copies still being written, and "." and "..".
            if (name.empty() || name[0] == '.')
                continue;
            listed.push_back({historyFolder + name, resolvedHistory + name, name, false});
        }
    }
    entries = readEntries(listed);
    if (historyProblem)
        entries.push_back(unreadableFolder(historyFolderPath(), ResultsHistoryFolderName,
                                           std::move(*historyProblem), history.ownChange()));
    std::sort(entries.begin(), entries.end(), newerFirst);

    // Forget files that are gone, so the cache never outgrows the folder; what stays is not copied. Beside
    // it, the kept files it does not hold, for a reading that takes the kept files as listed now.
    ++reading_;
    const bool remembered = listedWhole && !historyProblem && historySettled;
    for (const RunEntry& entry : entries)
        if (auto found = cache_.find(entry.path); found != cache_.end())
            found->second.reading = reading_;
        else if (remembered && !entry.current)
            keptUnread_.push_back(entry);
    std::erase_if(cache_, [this](const auto& file) { return file.second.reading != reading_; });
    if (remembered) {
        // The cache's entries stay where they are while it only gains or replaces the results file's.
        std::size_t unread = 0;
        keptInOrder_.reserve(entries.size());
        for (const RunEntry& entry : entries) {
            if (entry.current)
                continue;
            if (const auto found = cache_.find(entry.path); found != cache_.end())
                keptInOrder_.push_back(&found->second.entry);
            else
                keptInOrder_.push_back(&keptUnread_[unread++]);
        }
        listedHistory_ = historyNow;
    }
    if (store_ != nullptr)
        store_->endFolder(folder_, listedWhole && !historyProblem ? &presentPaths_ : nullptr);
    return entries;
}

} // namespace leerkist::results
