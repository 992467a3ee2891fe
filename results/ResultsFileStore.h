// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace leerkist::results {

// One version of one file, as stat gives it: the same key means the same bytes. A kept run never changes
// once written, and the results file changes its size or time whenever a line is added.
struct ResultsFileKey {
    std::string path; // the path the file is looked at and opened by, its links resolved where the reader does
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t changedNs = 0; // the last modification, in nanoseconds since the epoch

    bool operator==(const ResultsFileKey&) const = default;
};

// What a reading of a folder will ask a store for: the bytes of all the folder's files, as a reader that has
// read none of them yet does, or only of those that changed since the reader last read the folder.
enum class FolderReading { First, Again };

// Where a folder reader keeps the bytes of the files it has read, so that a later reading (another window,
// the next start) need not read them again: on a school share every file read is a round trip. The reader
// asks only after its own checks of the file (links, kind, size) passed, and parses whatever it gets as if
// read from the file. It finds and keeps only within a folder's reading, between beginFolder and endFolder.
// A store that fails simply finds nothing.
class ResultsFileStore {
public:
    virtual ~ResultsFileStore() = default;
    ResultsFileStore(const ResultsFileStore&) = delete;
    ResultsFileStore& operator=(const ResultsFileStore&) = delete;

    // The bytes kept for exactly this version of the file; none when there are none.
    virtual std::optional<std::string> find(const ResultsFileKey& key) = 0;
    // Keeps the bytes just read of the file that `key` describes, handed over, in place of any kept for its
    // path.
    virtual void keep(const ResultsFileKey& key, std::string bytes) = 0;

    // A reading of the folder `folder` starts and ends: what is kept in between may be written at once.
    // `reading` says whether it will ask about every file of the folder or only about a few. With `present`,
    // the folder was listed whole and these are the paths of all its files now; what is kept of its other
    // files may go.
    virtual void beginFolder(const std::string& folder, FolderReading reading) = 0;
    virtual void endFolder(const std::string& folder, const std::vector<std::string>* present) = 0;

protected:
    ResultsFileStore() = default;
};

} // namespace leerkist::results
