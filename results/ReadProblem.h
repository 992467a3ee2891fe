// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace leerkist::results {

// Why a folder or a file could not be read, in a few Dutch words a teacher understands, for an errno value
// that looking at, opening or reading it gave. A value without words of its own still reads as Dutch, with
// its number for whoever helps.
std::string readProblemText(int err);

// Whether a reason of readProblemText says the reader ran into the program's own limits (files open at once,
// memory) rather than anything about the file or folder itself: the same file may read well another time,
// so what was read without it is not the whole.
bool meansOwnLimit(const std::string& reason);

// The same for writing a file (an export): the reasons that only writing meets, and otherwise the words
// of readProblemText where they do not speak of reading.
std::string writeProblemText(int err);

} // namespace leerkist::results
