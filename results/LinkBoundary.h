// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace leerkist::results {

// On a school share each child writes its own folder, so a symbolic link in it may lead to another child's
// results or to a file only the teacher may read. These keep every link met while reading a child's folder
// inside that folder.

// What a link leading out of a child's folder is listed with.
inline constexpr const char* LeadsOutFileText = "Verwijst naar een bestand buiten de map van dit kind";
inline constexpr const char* LeadsOutFolderText = "Verwijst naar een map buiten de map van dit kind";

// The path with every link, "." and ".." resolved; none, with the errno in `err`, when it cannot be.
std::optional<std::string> realPath(const std::string& path, int* err = nullptr);

// Whether a resolved path is the resolved folder `realFolder` or lies below it.
bool liesIn(const std::string& resolved, const std::string& realFolder);

// Whether the file open at `fd` lies in `realFolder`, by the name the kernel itself has for it now. Whatever
// a link on the way was swapped for after it was checked, this is where the opened file really is. True
// when the system does not tell (no /proc), as the caller has checked the path already.
bool openFileLiesIn(int fd, const std::string& realFolder);

} // namespace leerkist::results
