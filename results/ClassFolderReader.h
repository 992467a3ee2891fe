// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ResultsFolderReader.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace leerkist::results {

// Whether a folder holds results itself: the results file or the history folder.
bool holdsResults(const std::string& folder);

// What a folder named to the overview is:
// - a child's folder: it holds results itself, or only in its "Leerkist" folder as a home folder does
//   ("Émile/Leerkist/UitkomstenKind.txt"), or it has a "Leerkist" folder without results yet (a home folder
//   before its first run), or it holds neither results nor visible subfolders (a folder before the first
//   run, or a missing one);
// - a class: it holds no results and has visible subfolders, the children, also when they are all still
//   empty (the first morning of a class);
// - a folder above classes: none of its subfolders holds results in either layout, and at least one of
//   them is a class with a child that has results.
enum class FolderKind { Child, Class, Classes };
FolderKind folderKind(const std::string& folder);

// The subfolders of a folder above classes that are classes, by name, in the order of names.
std::vector<std::string> classesIn(const std::string& folder);

// Reads one child's folder: the runs in the folder itself and in its "Leerkist" folder (a home folder's
// layout), all of them together, newest first; none is dropped. A results file, history folder, Leerkist
// folder or kept file that is a symbolic link leading out of the child's folder is never opened: it is
// listed as a file that cannot be read, with a Dutch reason. Unchanged files are not read again; with a
// `store`, neither are files read before by another reader that used it. With `inParallel`, the files of
// each folder are read several at once.
class ChildFolderReader {
public:
    explicit ChildFolderReader(std::string folder, ResultsFileStore* store = nullptr,
                               InParallel inParallel = {});
    ~ChildFolderReader();

    const std::string& folder() const { return folder_; }

    // The runs, newest first; nothing, with `problem` set to a short Dutch reason, when the folder itself
    // cannot be read. `keptFiles` says how each place's kept files are taken at a reading after the first.
    std::vector<RunEntry> read(std::string* problem = nullptr, KeptFiles keptFiles = KeptFiles::LookAtEach);

    // The folders that hold results now, of the folder and its Leerkist folder.
    std::vector<std::string> resultsFolders() const;
    // The paths a watcher should follow, those that exist and can be read: the folder, its Leerkist
    // folder, and each one's history folder and results file.
    std::vector<std::string> watchPaths() const;

private:
    std::string folder_;
    ResultsFileStore* store_;
    InParallel inParallel_;
    std::map<std::string, std::unique_ptr<ResultsFolderReader>> readers_; // by results folder
};

// One child of a class folder: every visible subfolder is one, from the first morning on.
struct ClassChild {
    std::string name;   // the subfolder's name, as the child's name
    std::string folder; // the subfolder
    // The full name of the login that the subfolder is named after, from the system's user database
    // (a school network's directory gives it); none when there is no such login or it has no full name.
    std::optional<std::string> fullName;
    std::vector<std::string> resultsFolders; // the subfolder and/or its Leerkist folder, those with results
    std::optional<std::string> problem;      // why the child's results cannot be read, in a few Dutch words
    std::vector<RunEntry> runs;              // from both places, newest first; empty before a first run

    bool operator==(const ClassChild&) const = default;
};

// The full name of a login, from the system's user database: the first field of its comment (GECOS)
// when that is not empty and not the login itself; none otherwise.
std::optional<std::string> loginFullName(const std::string& login);

// Where a reader looks up the full name of the login a child's folder is named after: the system's user
// database (loginFullName) in the programs; a test that is not about the lookup gives one that knows no one.
using FullNameLookup = std::function<std::optional<std::string>(const std::string& login)>;

// Lists a class folder: every visible subfolder is a child, in the order of their names, with the folders of
// both layouts. Hidden folders and stray files are left out; a subfolder that cannot be looked into is a
// child whose reader says why. It only reads; each child's folder is read by a ChildFolderReader of its own.
class ClassFolderReader {
public:
    explicit ClassFolderReader(std::string folder, FullNameLookup fullNames = loginFullName);
    ~ClassFolderReader();

    const std::string& folder() const { return folder_; }

    // Lists the children again without reading them: their names, folders and full names, no runs yet.
    // Nothing, with `problem` set to a short Dutch reason, when the class folder itself cannot be read.
    const std::vector<ClassChild>& list(std::string* problem = nullptr);
    const std::vector<ClassChild>& children() const { return children_; }

private:
    std::string folder_;
    FullNameLookup fullNames_;
    std::vector<ClassChild> children_;
};

} // namespace leerkist::results
