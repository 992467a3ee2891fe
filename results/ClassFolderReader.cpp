// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "results/ClassFolderReader.h"

#include "results/LinkBoundary.h"
#include "results/ReadProblem.h"

#include "core/ResultsFile.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace leerkist::results {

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

std::string lastPart(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

// An errno that says the thing is simply not there (or is no folder), rather than that it cannot be seen.
bool meansAbsent(int err) {
    return err == ENOENT || err == ENOTDIR;
}

// Whether this process may read a path: a watcher given one it may not read complains at every try.
bool readable(const std::string& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), R_OK, AT_EACCESS) == 0;
}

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

// Whether a folder holds results itself or in its Leerkist folder.
bool holdsResultsEitherWay(const std::string& folder) {
    return lookForResults(folder).holds || lookForResults(joined(folder, HomeResultsFolderName)).holds;
}

// One entry of a folder, by what it is behind any link.
enum class EntryKind { Stray, Folder, Unseeable };

EntryKind entryKind(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode) ? EntryKind::Folder : EntryKind::Stray;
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

// A visible subfolder, also one that cannot be looked at.
struct Subfolder {
    std::string name;
    std::string path;
    bool seen = true; // false: it cannot be looked at, so nothing is known of what it holds
};

std::vector<Subfolder> visibleSubfolders(const std::string& folder) {
    std::vector<Subfolder> subfolders;
    int err = 0;
    for (const std::string& name : visibleNames(folder, &err)) {
        const std::string path = joined(folder, name);
        if (const EntryKind kind = entryKind(path); kind != EntryKind::Stray)
            subfolders.push_back({name, path, kind == EntryKind::Folder});
    }
    return subfolders;
}

// Whether a folder that holds no results itself has a child with results: a class that is in use.
bool hasChildWithResults(const std::string& folder) {
    const std::vector<Subfolder> subfolders = visibleSubfolders(folder);
    return std::any_of(subfolders.begin(), subfolders.end(), [](const Subfolder& subfolder) {
        return subfolder.seen && holdsResultsEitherWay(subfolder.path);
    });
}

// A place of a child's folder that holds results but cannot be read, listed among its runs with the reason.
RunEntry unreadablePlace(const std::string& path, std::string reason) {
    RunEntry entry;
    entry.path = path;
    entry.fileName = lastPart(path);
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0) {
        const auto time = static_cast<std::time_t>(info.st_mtim.tv_sec);
        std::tm local{};
        ::localtime_r(&time, &local);
        entry.when = RunTime{local.tm_year + 1900,
                             local.tm_mon + 1,
                             local.tm_mday,
                             local.tm_hour,
                             local.tm_min,
                             local.tm_sec,
                             0};
    }
    entry.badReason = std::move(reason);
    return entry;
}

} // namespace

bool holdsResults(const std::string& folder) {
    return lookForResults(withoutTrailingSlashes(folder)).holds;
}

FolderKind folderKind(const std::string& folder) {
    const std::string path = withoutTrailingSlashes(folder);
    // A home folder before its first run has its Leerkist folder already, made by the launcher.
    if (holdsResultsEitherWay(path) || entryKind(joined(path, HomeResultsFolderName)) == EntryKind::Folder)
        return FolderKind::Child;
    const std::vector<Subfolder> subfolders = visibleSubfolders(path);
    if (subfolders.empty())
        return FolderKind::Child;
    // Children with results make a class at once; only a folder whose subfolders hold none is looked at one
    // level further down, for classes that are in use.
    for (const Subfolder& subfolder : subfolders)
        if (subfolder.seen && holdsResultsEitherWay(subfolder.path))
            return FolderKind::Class;
    for (const Subfolder& subfolder : subfolders)
        if (subfolder.seen && hasChildWithResults(subfolder.path))
            return FolderKind::Classes;
    return FolderKind::Class;
}

std::vector<std::string> classesIn(const std::string& folder) {
    std::vector<std::string> classes;
    for (const Subfolder& subfolder : visibleSubfolders(withoutTrailingSlashes(folder)))
        if (subfolder.seen && folderKind(subfolder.path) == FolderKind::Class)
            classes.push_back(subfolder.name);
    return classes;
}

ChildFolderReader::ChildFolderReader(std::string folder, ResultsFileStore* store, InParallel inParallel)
    : folder_(withoutTrailingSlashes(std::move(folder))), store_(store), inParallel_(std::move(inParallel)) {}

ChildFolderReader::~ChildFolderReader() = default;

std::vector<RunEntry> ChildFolderReader::read(std::string* problem, KeptFiles keptFiles) {
    if (problem != nullptr)
        problem->clear();
    std::vector<RunEntry> entries;
    std::optional<std::string> reason = folderProblem(folder_);
    // Links in the child's folder may lead anywhere in it, and nowhere else: the child made them. Links above
    // it (a linked class folder, a child's folder linked in by an administrator) are not the child's.
    std::optional<std::string> boundary;
    if (!reason) {
        int err = 0;
        boundary = realPath(folder_, &err);
        if (!boundary)
            reason = readProblemText(err);
    }
    if (reason) {
        readers_.clear();
        if (problem != nullptr)
            *problem = *reason;
        return entries;
    }

    // The places that hold results now, and those of them that cannot be looked into.
    std::vector<std::string> places;
    std::vector<RunEntry> unreadable;
    if (const ResultsLook here = lookForResults(folder_); here.holds)
        places.push_back(folder_);
    else if (here.err != 0)
        unreadable.push_back(unreadablePlace(folder_, readProblemText(here.err)));
    const std::string home = joined(folder_, HomeResultsFolderName);
    struct stat own {};
    if (::lstat(home.c_str(), &own) == 0) {
        int err = 0;
        // A link to nothing or to itself holds nothing; one out of the child's folder is never looked into.
        const std::optional<std::string> resolved = S_ISLNK(own.st_mode) ? realPath(home, &err) : home;
        struct stat info {};
        if (!resolved) {
            if (!meansAbsent(err) && err != ELOOP)
                unreadable.push_back(unreadablePlace(home, readProblemText(err)));
        } else if (S_ISLNK(own.st_mode) && !liesIn(*resolved, *boundary)) {
            unreadable.push_back(unreadablePlace(home, LeadsOutFolderText));
        } else if (S_ISLNK(own.st_mode) && *resolved == *boundary) {
            // A link back to the child's folder itself is that folder, looked at above: its runs count once.
        } else if (::stat(resolved->c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            if (const ResultsLook inHome = lookForResults(home); inHome.holds)
                places.push_back(home);
            else if (inHome.err != 0)
                unreadable.push_back(unreadablePlace(home, readProblemText(inHome.err)));
        }
    } else if (!meansAbsent(errno)) {
        unreadable.push_back(unreadablePlace(home, readProblemText(errno)));
    }

    // Each place keeps its reader while it holds results, so unchanged files are not read again.
    std::map<std::string, std::unique_ptr<ResultsFolderReader>> kept;
    bool anyRead = false;
    for (const std::string& place : places) {
        std::unique_ptr<ResultsFolderReader>& reader = kept[place];
        if (const auto found = readers_.find(place);
            found != readers_.end() && found->second->linksStayIn() == *boundary)
            reader = std::move(found->second);
        else
            reader = std::make_unique<ResultsFolderReader>(place, *boundary, store_, inParallel_);
        std::string placeProblem;
        std::vector<RunEntry> runs = reader->read(&placeProblem, keptFiles);
        if (placeProblem.empty())
            anyRead = true;
        else
            unreadable.push_back(unreadablePlace(place, std::move(placeProblem)));
        if (entries.empty())
            entries = std::move(runs); // the runs of one place, as they came
        else
            std::move(runs.begin(), runs.end(), std::back_inserter(entries));
    }
    readers_ = std::move(kept);

    // Where nothing could be read, the child's results cannot be: that is the folder's problem. Beside runs
    // that were read, a place that could not be is listed among them.
    if (!anyRead && !unreadable.empty()) {
        if (problem != nullptr)
            *problem = *unreadable.front().badReason;
        return {};
    }
    // One place's runs come in order already.
    const bool merged = places.size() > 1 || !unreadable.empty();
    std::move(unreadable.begin(), unreadable.end(), std::back_inserter(entries));
    if (merged)
        std::sort(entries.begin(), entries.end(), newerFirst);
    return entries;
}

std::vector<std::string> ChildFolderReader::resultsFolders() const {
    std::vector<std::string> folders;
    for (const auto& [folder, reader] : readers_)
        folders.push_back(folder);
    return folders;
}

std::vector<std::string> ChildFolderReader::watchPaths() const {
    std::vector<std::string> paths;
    // A folder that cannot be read is left out whole, and so is anything a link leads to out of it.
    const std::optional<std::string> boundary = realPath(folder_);
    if (!boundary || !readable(folder_))
        return paths;
    paths.push_back(folder_);
    const auto follow = [&](const std::string& path, bool folder) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0)
            return false;
        if (S_ISLNK(info.st_mode)) {
            const std::optional<std::string> resolved = realPath(path);
            if (!resolved || !liesIn(*resolved, *boundary) || ::stat(resolved->c_str(), &info) != 0)
                return false;
        }
        if ((folder && !S_ISDIR(info.st_mode)) || !readable(path))
            return false;
        paths.push_back(path);
        return true;
    };
    for (const std::string& place : {folder_, joined(folder_, HomeResultsFolderName)}) {
        if (place != folder_ && !follow(place, true))
            continue;
        follow(joined(place, ResultsHistoryFolderName), true);
        follow(joined(place, ResultsFileName), false);
    }
    return paths;
}

std::optional<std::string> loginFullName(const std::string& login) {
    if (login.empty())
        return std::nullopt;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
    passwd entry{};
    passwd* found = nullptr;
    int err;
    while ((err = ::getpwnam_r(login.c_str(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (err != 0 || found == nullptr || found->pw_gecos == nullptr)
        return std::nullopt;
    // The comment's first field is the full name; the others are a room and telephone numbers.
    const std::string gecos = found->pw_gecos;
    std::string name = gecos.substr(0, gecos.find(','));
    if (name.empty() || name == login)
        return std::nullopt;
    return name;
}

ClassFolderReader::ClassFolderReader(std::string folder, FullNameLookup fullNames)
    : folder_(withoutTrailingSlashes(std::move(folder))), fullNames_(std::move(fullNames)) {}

ClassFolderReader::~ClassFolderReader() = default;

const std::vector<ClassChild>& ClassFolderReader::list(std::string* problem) {
    // Full names known from the last reading are kept: the user database may be a school's directory server.
    std::map<std::string, std::optional<std::string>> knownNames;
    for (ClassChild& child : children_)
        knownNames.emplace(child.name, std::move(child.fullName));
    children_.clear();
    if (problem != nullptr)
        problem->clear();
    std::optional<std::string> reason = folderProblem(folder_);
    int err = 0;
    const std::vector<std::string> names = reason ? std::vector<std::string>() : visibleNames(folder_, &err);
    if (!reason && err != 0)
        reason = readProblemText(err);
    if (reason) {
        if (problem != nullptr)
            *problem = *reason;
        return children_;
    }

    // Every visible subfolder is a child, also an empty one and one that cannot be looked into (its reader
    // says why); but where the folder holds results itself, its history folder is no child.
    const bool holdsOwnResults = lookForResults(folder_).holds;
    for (const std::string& name : names) {
        ClassChild child;
        child.name = name;
        child.folder = joined(folder_, name);
        if (entryKind(child.folder) == EntryKind::Stray ||
            (holdsOwnResults && name == ResultsHistoryFolderName))
            continue;
        const auto known = knownNames.find(name);
        child.fullName = known != knownNames.end() ? known->second : fullNames_(name);
        children_.push_back(std::move(child));
    }
    return children_;
}

} // namespace leerkist::results
