// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "choosing/ClassChoice.h"

// The one place the chooser reaches into the teacher's program: its display name and order of names.
#include "overview/analysis/ChildNames.h"
#include "results/ClassFolderReader.h"
#include "results/LinkBoundary.h"

#include <QCollator>

#include <algorithm>
#include <sys/stat.h>

namespace leerkist::choosing {

namespace {

// Whether a resolved child's folder is a folder right in the resolved class folder: not the class itself,
// not another class, not a folder inside another child's.
bool staysInClass(const std::string& resolved, const std::string& realClass) {
    const std::size_t slash = resolved.rfind('/');
    const std::string parent = slash == 0 ? std::string("/") : resolved.substr(0, slash);
    struct stat info {};
    return slash != std::string::npos && slash + 1 < resolved.size() && parent == realClass &&
           ::stat(resolved.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

ClassChoice childrenToChoose(const std::string& classFolder, const FullNameLookup& fullNames) {
    ClassChoice choice;
    results::ClassFolderReader reader(classFolder, fullNames);
    std::string problem;
    std::vector<results::ClassChild> listed = reader.list(&problem);
    const std::optional<std::string> realClass = problem.empty() ? results::realPath(reader.folder()) : std::nullopt;
    if (!problem.empty() || !realClass) {
        choice.problem = "de klasmap " + reader.folder() + " kan niet gelezen worden" +
                         (problem.empty() ? std::string() : ": " + problem);
        return choice;
    }
    for (results::ClassChild& child : listed) {
        const std::optional<std::string> resolved = results::realPath(child.folder);
        if (!resolved || !staysInClass(*resolved, *realClass))
            continue;
        choice.children.push_back({overview::childDisplayName(child), *resolved});
    }
    if (choice.children.empty()) {
        choice.problem = "de klasmap " + reader.folder() + " heeft nog geen map van een kind";
        return choice;
    }
    const QCollator order = overview::nameCollator();
    std::stable_sort(choice.children.begin(), choice.children.end(),
                     [&order](const ChoosableChild& a, const ChoosableChild& b) { return order(a.name, b.name); });
    return choice;
}

std::optional<std::size_t> nameTyped(const std::vector<QString>& names, const QString& typed, std::size_t from) {
    for (std::size_t step = 0; step < names.size(); ++step) {
        const std::size_t index = (from + step) % names.size();
        if (overview::nameBeginsWith(names[index], typed))
            return index;
    }
    return std::nullopt;
}

} // namespace leerkist::choosing
