// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace leerkist {

inline constexpr int RiddleGridRows = 8;

// Reads the first eight lines of the riddle file as the grid's rows. Line ends are LF or CR LF; a lone
// CR is dropped; byte 26 is never part of a row; missing lines give empty rows; further lines are not read.
// `opened` runs once the file is open, before the first row; `row` runs for each of the eight rows.
// The file is closed on every path. Anything but a regular file (a folder, a named pipe, a device) is
// refused at once as access denied, so the call never waits on a file. Throws FileError when opening or
// reading fails.
void loadRiddleGrid(const std::string& path, const std::function<void()>& opened,
                    const std::function<void(const std::string&)>& row);

} // namespace leerkist
