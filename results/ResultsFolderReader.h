// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFileStore.h"
#include "results/RunRecord.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace leerkist::results {

// A moment to the second, in local time. In a kept file's name it is when the next run replaced it, and
// `sequence` orders kept files of the same second as their names do; elsewhere `sequence` is 0.
struct RunTime {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int sequence = 0;

    auto operator<=>(const RunTime&) const = default;
    // "2026-12-16 09:41:07"
    std::string text() const;
};

// The time a kept file's name carries ("UitkomstenKind 2026-12-16 09.41.07 (2).txt"), read back by the
// exercise programs' own naming rule; none for any other name.
std::optional<RunTime> historyFileTime(const std::string& fileName);

// One file of the folder: a run, or a file that could not be read as one, with the reason.
struct RunEntry {
    std::string path;
    std::string fileName;
    bool current = false; // UitkomstenKind.txt itself, rather than a kept file
    // When the run last wrote: the file's last change, for a kept file never later than its name says (a
    // copy made by a tool that did not keep the time is dated by its name). Its `sequence` is 0.
    std::optional<RunTime> when;
    // For a kept file, the time and counter in its name: when the next run replaced it.
    std::optional<RunTime> replaced;
    std::optional<std::string> badReason;
    RunRecord run;

    bool operator==(const RunEntry&) const = default;
};

// Files larger than this are not read: a normal results file is about a kilobyte.
inline constexpr std::int64_t LargestResultsFile = 1 << 20;

// Whether `a` comes before `b` in the list, newest first: by when they last wrote, then by when they were
// replaced (the current file last of all, as the newest), then by file name and path. A strict order, so two
// runs never swap places between two readings, also when two folders are read together.
bool newerFirst(const RunEntry& a, const RunEntry& b);

// Runs `task(0)` to `task(count - 1)`, several at once where it can, and returns once all of them have run.
using InParallel = std::function<void(std::size_t count, const std::function<void(std::size_t)>& task)>;

// How a reading after the first takes the files kept in the history folder.
enum class KeptFiles {
    // Each is looked at again: one given another time by some tool is read again.
    LookAtEach,
    // While the history folder is the one listed whole last time and unchanged since (no file came, went or
    // was renamed in it), they are the runs read then and only the results file is looked at: the exercise
    // programs never change a kept file once it is there. A folder listed when the results file was not
    // written well after its last change is listed again the next time: a change in the same moment as
    // that last change may not show in its time.
    AsListedWhileUnchanged,
};

// Reads the results file of a folder and every file kept in its history folder, newest first. It only
// reads: no file is written, moved or locked, and anything but a regular file is never opened, so a named
// pipe or a device can hold nothing up. Unchanged files are not read again on the next call.
//
// With `linksStayIn`, the real path of a folder (a child's), a symbolic link met on the way (the folder, the
// results file, the history folder, a kept file) is followed only when it leads into that folder; one that
// leads out is never opened and is listed as a file that cannot be read, with the reason. Each file is
// opened at its resolved path without following a link there, and only when it is still the file that was
// looked at and lies in that folder, so a link swapped in meanwhile gets nothing read.
//
// With a `store` (none: every file is read), a file that passed every check above is looked up there by its
// key before its bytes are read, and the bytes read are kept there; each reading of the folder is one batch.
// The store is used only on the thread that calls read().
//
// With `inParallel`, the files are looked at, read and parsed several at once (on a share every file call
// is a round trip, and the share answers several at once); the runs are the same as without it.
class ResultsFolderReader {
public:
    explicit ResultsFolderReader(std::string folder, std::string linksStayIn = {},
                                 ResultsFileStore* store = nullptr, InParallel inParallel = {});

    const std::string& folder() const { return folder_; }
    const std::string& linksStayIn() const { return linksStayIn_; }

    // The runs, newest first; nothing, with `problem` set to a short Dutch reason, when the folder itself
    // cannot be read.
    std::vector<RunEntry> read(std::string* problem = nullptr, KeptFiles kept = KeptFiles::LookAtEach);

    // The paths a watcher should follow: the folder, its history folder and the results file.
    std::string resultsFilePath() const;
    std::string historyFolderPath() const;

private:
    struct CachedFile {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t changedNs = 0;
        RunEntry entry;
        unsigned reading = 0; // the last reading that listed it
    };
    // A file of the folder as listed: `path` by the folder's name, `resolvedPath` the same file by the
    // folder's resolved path.
    struct Listed {
        std::string path;
        std::string resolvedPath;
        std::string fileName;
        bool current = false;
    };
    // The history folder as one look saw it: where it leads, or why it could not be looked at.
    struct HistoryStamp {
        std::string path;
        int err = 0;
        bool leadsOut = false;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t changedNs = 0;
        std::int64_t statusChangedNs = 0;

        bool operator==(const HistoryStamp&) const = default;
    };
    struct Pending;
    // Looks at the file and takes its run from the cache when unchanged; otherwise says what to read.
    void lookAtEntry(const Listed& listed, Pending& pending) const;
    // Reads the bytes the store did not have and parses them.
    void readAndParse(Pending& pending) const;
    // Reads the listed files, a share of them at a time so that only their bytes are held at once.
    std::vector<RunEntry> readEntries(const std::vector<Listed>& listed);
    void forEach(std::size_t count, const std::function<void(std::size_t)>& task) const;

    std::string folder_;
    std::string linksStayIn_;
    ResultsFileStore* store_;
    InParallel inParallel_;
    std::unordered_map<std::string, CachedFile> cache_;
    unsigned reading_ = 0;                  // readings of the folder so far
    std::vector<std::string> presentPaths_; // of this reading: the files with bytes to read, by their keys' paths
    // The history folder as it was when last listed whole, settled, with nothing wrong in it; none when it is
    // to be listed at the next reading. With it, its files that the cache does not hold (those that could
    // not be read), as they were listed.
    std::optional<HistoryStamp> listedHistory_;
    std::vector<RunEntry> keptUnread_;
    // The kept files as listed then, newest first: entries of the cache or of keptUnread_.
    std::vector<const RunEntry*> keptInOrder_;
};

// Why a folder cannot be read, in a few Dutch words; none when it can.
std::optional<std::string> folderProblem(const std::string& folder);

} // namespace leerkist::results
