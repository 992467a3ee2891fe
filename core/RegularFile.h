// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace leerkist {

// Opens a file for reading without ever waiting, and gives its descriptor, which the caller closes. Only a
// regular file is opened: a named pipe with no writer would hold the caller at the open for good, a device
// may never send anything, and Linux lets a folder be opened for reading and only fails the first read.
// Anything but a regular file is refused as access denied. Throws FileError.
int openRegularFileForReading(const std::string& path);

} // namespace leerkist
