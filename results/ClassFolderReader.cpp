// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ClassFolderReader.h"

#include "results/ReadProblem.h"

#include "core/ResultsFile.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>
#include <utility>

namespace leerkist::overview {

namespace {

// The folder a home folder keeps the child's results in.
constexpr const char* HomeResultsFolderName = "Leerkist";

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string joined(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + '/' + name;
}

// An errno that says the thing is simply not there (or is no folder), rather than that it cannot be seen.
bool meansAbsent(int err) { return err == ENOENT || err == ENOTDIR; }

// What looking for results in a folder found: results, none, or the errno that kept us from looking.
struct ResultsLook {
    bool holds = false;
    int err = 0;
};

// Looks at the names only, the way the folder reader does: the results file is there when its name is
// (whatever it is, the reader then says what is wrong with it), the history folder when it is a folder.
ResultsLook lookForResults(const std::string& folder) {
    struct stat info {};
    if (::lstat(joined(folder, ResultsFileName).c_str(), &info) == 0)
        return {true, 0};
    if (!meansAbsent(errno))
        return {false, errno};
    if (::stat(joined(folder, ResultsHistoryFolderName).c_str(), &info) == 0)
        return {S_ISDIR(info.st_mode), 0};
    if (!meansAbsent(errno) && errno != ELOOP)
        return {false, errno};
    return {};
}

// Where a subfolder's results are: the subfolder itself, else its Leerkist folder. None with err 0 when
// neither holds results; none with the errno when one of them could not be looked into.
struct ResultsPlace {
    std::optional<std::string> folder;
    int err = 0;
};

ResultsPlace placeOfResults(const std::string& subfolder) {
    const ResultsLook direct = lookForResults(subfolder);
    if (direct.holds)
        return {subfolder, 0};
    if (direct.err != 0)
        return {std::nullopt, direct.err};
    const std::string home = joined(subfolder, HomeResultsFolderName);
    const ResultsLook inHome = lookForResults(home);
    if (inHome.holds)
        return {home, 0};
    return {std::nullopt, inHome.err};
}

// One entry of a class folder, by what it is behind any link.
enum class EntryKind { Stray, Folder, Unseeable };

EntryKind entryKind(const std::string& path, int* err) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Stray;
    *err = errno;
    // A dangling link or one that points at itself is a stray thing; anything else (a share that is not
    // reachable, a folder above the link's target closed to us) may well hide a child's folder.
    return meansAbsent(errno) || errno == ELOOP ? EntryKind::Stray : EntryKind::Unseeable;
}

// The non-hidden names in a folder, in the order of names regardless of case; the errno when it cannot be
// listed.
std::vector<std::string> visibleNames(const std::string& folder, int* err) {
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), &::closedir);
    if (!dir) {
        *err = errno;
        return names;
    }
    while (const dirent* item = ::readdir(dir.get())) {
        const std::string name = item->d_name;
        if (!name.empty() && name[0] != '.')
            names.push_back(name);
    }
    // In the order a teacher reads a list of names: "bram" between "Anna" and "Cor".
    const auto folded = [](std::string name) {
        std::transform(name.begin(), name.end(), name.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        return name;
    };
    std::sort(names.begin(), names.end(), [&folded](const std::string& a, const std::string& b) {
        const std::string foldedA = folded(a);
        const std::string foldedB = folded(b);
        return foldedA != foldedB ? foldedA < foldedB : a < b;
    });
    return names;
}

} // namespace

bool holdsResults(const std::string& folder) { return lookForResults(withoutTrailingSlashes(folder)).holds; }

FolderKind folderKind(const std::string& folder) {
    const std::string path = withoutTrailingSlashes(folder);
    if (holdsResults(path))
        return FolderKind::Child;
    int err = 0;
    for (const std::string& name : visibleNames(path, &err)) {
        const std::string subfolder = joined(path, name);
        switch (entryKind(subfolder, &err)) {
        case EntryKind::Unseeable:
            return FolderKind::Class;
        case EntryKind::Folder: {
            const ResultsPlace place = placeOfResults(subfolder);
            if (place.folder || place.err != 0)
                return FolderKind::Class;
            break;
        }
        case EntryKind::Stray:
            break;
        }
    }
    return FolderKind::Child;
}

std::optional<std::string> childResultsFolder(const std::string& subfolder) {
    return placeOfResults(withoutTrailingSlashes(subfolder)).folder;
}

ClassFolderReader::ClassFolderReader(std::string folder)
    : folder_(withoutTrailingSlashes(std::move(folder))) {}

ClassFolderReader::~ClassFolderReader() = default;

const std::vector<ClassChild>& ClassFolderReader::read(std::string* problem) {
    children_.clear();
    subfolders_.clear();
    if (problem != nullptr)
        problem->clear();
    std::optional<std::string> reason = folderProblem(folder_);
    int err = 0;
    const std::vector<std::string> names = reason ? std::vector<std::string>() : visibleNames(folder_, &err);
    if (!reason && err != 0)
        reason = readProblemText(err);
    if (reason) {
        readers_.clear();
        if (problem != nullptr)
            *problem = *reason;
        return children_;
    }

    for (const std::string& name : names) {
        ClassChild child;
        child.name = name;
        child.folder = joined(folder_, name);
        switch (entryKind(child.folder, &err)) {
        case EntryKind::Stray:
            continue;
        case EntryKind::Unseeable:
            child.problem = readProblemText(err);
            children_.push_back(std::move(child));
            continue;
        case EntryKind::Folder:
            break;
        }
        subfolders_.push_back(child.folder);
        const ResultsPlace place = placeOfResults(child.folder);
        if (place.folder)
            child.resultsFolder = *place.folder;
        else if (place.err != 0)
            child.problem = readProblemText(place.err);
        else
            continue;
        children_.push_back(std::move(child));
    }

    // Keep the readers of the results folders still listed, so their unchanged files are not read again.
    std::map<std::string, std::unique_ptr<ResultsFolderReader>> kept;
    for (const ClassChild& child : children_)
        if (auto found = readers_.find(child.resultsFolder); found != readers_.end())
            kept.insert(std::move(*found));
    readers_ = std::move(kept);
    for (ClassChild& child : children_)
        readInto(child);
    return children_;
}

const ClassChild& ClassFolderReader::readChild(std::size_t index) {
    ClassChild& child = children_.at(index);
    child.resultsFolder.clear();
    child.problem.reset();
    child.runs.clear();
    // The folder may be gone, or the child's results may have moved to or from its Leerkist folder.
    struct stat info {};
    if (::stat(child.folder.c_str(), &info) != 0) {
        child.problem = readProblemText(errno);
        return child;
    }
    if (!S_ISDIR(info.st_mode)) {
        child.problem = readProblemText(ENOTDIR);
        return child;
    }
    const ResultsPlace place = placeOfResults(child.folder);
    if (place.folder)
        child.resultsFolder = *place.folder;
    else if (place.err != 0)
        child.problem = readProblemText(place.err);
    readInto(child);
    return child;
}

void ClassFolderReader::readInto(ClassChild& child) {
    child.runs.clear();
    if (child.resultsFolder.empty())
        return;
    std::unique_ptr<ResultsFolderReader>& reader = readers_[child.resultsFolder];
    if (!reader)
        reader = std::make_unique<ResultsFolderReader>(child.resultsFolder);
    std::string problem;
    child.runs = reader->read(&problem);
    if (problem.empty())
        child.problem.reset();
    else
        child.problem = std::move(problem);
}

std::optional<std::size_t> ClassFolderReader::childOf(const std::string& path) const {
    const std::string inside = withoutTrailingSlashes(path);
    for (std::size_t i = 0; i < children_.size(); ++i) {
        const std::string& folder = children_[i].folder;
        if (inside.size() >= folder.size() && inside.compare(0, folder.size(), folder) == 0 &&
            (inside.size() == folder.size() || inside[folder.size()] == '/'))
            return i;
    }
    return std::nullopt;
}

std::vector<std::string> ClassFolderReader::watchPaths() const {
    std::vector<std::string> candidates;
    candidates.push_back(folder_);
    for (const std::string& subfolder : subfolders_) {
        candidates.push_back(subfolder);
        // In a home folder the first run writes into its Leerkist folder, which the subfolder's watch does
        // not see; where the results are in the subfolder itself, its Leerkist folder does not count.
        const bool resultsHere =
            std::any_of(children_.begin(), children_.end(),
                        [&](const ClassChild& child) { return child.resultsFolder == subfolder; });
        if (!resultsHere)
            candidates.push_back(joined(subfolder, HomeResultsFolderName));
    }
    for (const ClassChild& child : children_) {
        if (child.resultsFolder.empty())
            continue;
        candidates.push_back(child.resultsFolder);
        candidates.push_back(joined(child.resultsFolder, ResultsHistoryFolderName));
        candidates.push_back(joined(child.resultsFolder, ResultsFileName));
    }
    std::vector<std::string> paths;
    for (std::string& path : candidates) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0 || std::find(paths.begin(), paths.end(), path) != paths.end())
            continue;
        paths.push_back(std::move(path));
    }
    return paths;
}

} // namespace leerkist::overview
