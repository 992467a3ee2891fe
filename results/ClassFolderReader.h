// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace leerkist::overview {

// Whether a folder holds results itself: the results file or the history folder.
bool holdsResults(const std::string& folder);

// What a folder named to the overview is. A class folder holds no results itself and has at least one
// subfolder that is a child's (or a subfolder that cannot be looked into, which may be one); any other
// folder, also an empty or a missing one, is read as one child's folder.
enum class FolderKind { Child, Class };
FolderKind folderKind(const std::string& folder);

// Where a subfolder of a class folder keeps its child's results: in the subfolder itself, or in its
// "Leerkist" folder as in a home folder ("bram/Leerkist/UitkomstenKind.txt"); none when neither holds
// results. Results directly in the subfolder win.
std::optional<std::string> childResultsFolder(const std::string& subfolder);

// One child of a class folder: the subfolder's name, where its results are, and its runs, newest first.
struct ClassChild {
    std::string name;          // the subfolder's name, as the child's name
    std::string folder;        // the subfolder
    std::string resultsFolder; // the subfolder or its Leerkist folder; empty when it could not be looked into
    std::optional<std::string> problem; // why the child's results cannot be read, in a few Dutch words
    std::vector<RunEntry> runs;
};

// Reads a class folder: every subfolder that holds a child's results (in either layout), in the order of
// their names. Hidden folders, stray files and subfolders without results are left out; a subfolder that
// cannot be looked into is listed with the reason. Each child is read by its own ResultsFolderReader, so
// files that did not change are not read again. It only reads.
class ClassFolderReader {
public:
    explicit ClassFolderReader(std::string folder);
    ~ClassFolderReader();

    const std::string& folder() const { return folder_; }

    // Lists the children again and reads each. Nothing, with `problem` set to a short Dutch reason, when
    // the class folder itself cannot be read.
    const std::vector<ClassChild>& read(std::string* problem = nullptr);
    // Reads one child again, by its place in children(): after a change in its folder only that child's
    // files are looked at.
    const ClassChild& readChild(std::size_t index);
    const std::vector<ClassChild>& children() const { return children_; }

    // The child whose folder holds `path` (its subfolder, its results folder, the results file, the
    // history folder or a file in it); none for the class folder itself or a path elsewhere.
    std::optional<std::size_t> childOf(const std::string& path) const;

    // The paths a watcher should follow to see every change, those that exist: the class folder, every
    // non-hidden subfolder (a child may start a first run in it), and each child's results folder,
    // history folder and results file.
    std::vector<std::string> watchPaths() const;

private:
    void readInto(ClassChild& child);

    std::string folder_;
    std::vector<ClassChild> children_;
    std::vector<std::string> subfolders_; // every non-hidden subfolder, for the watcher
    std::map<std::string, std::unique_ptr<ResultsFolderReader>> readers_; // by results folder
};

} // namespace leerkist::overview
