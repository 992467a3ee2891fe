// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "results/ClassFolderReader.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace leerkist::choosing {

// Gives the full name of a login, or none: the system's user database, as the teacher's program reads it,
// unless a test gives its own.
using results::FullNameLookup;

// One child a shared classroom PC offers to choose.
struct ChoosableChild {
    QString name;       // as the teacher's program shows it: the login's full name, else the folder's name
    std::string folder; // the child's folder with every link resolved, so the one checked is the one entered
};

// What a class folder offers: its children, or why it offers none.
struct ClassChoice {
    std::vector<ChoosableChild> children; // in the teacher's program's order of names
    std::optional<std::string> problem;   // one line for the administrator, naming the class folder
};

// The children of a class folder: its visible subfolders, each a child. One that is a link leading out of
// the class folder (to another class, to the class folder itself or into another child's folder) is not
// offered, nor one that cannot be looked into. A class folder that cannot be read, or offers no child (the
// first morning), has a problem.
ClassChoice childrenToChoose(const std::string& classFolder,
                             const FullNameLookup& fullNames = results::loginFullName);

// The first of the names, from `from` on and round to the start, that begins with the typed letters.
std::optional<std::size_t> nameTyped(const std::vector<QString>& names, const QString& typed, std::size_t from = 0);

} // namespace leerkist::choosing
