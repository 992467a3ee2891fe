// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Errors.h"

#include <cerrno>

namespace leerkist {

// Translates errno values into the program's I/O codes, and those codes into messages.
// throwFileError looks up the mapping first: ENOENT becomes code 2 and reads "File not found",
// while an errno without a mapping keeps its own number in both code and message.
FileError::FileError(int code) : ReportedError(fileErrorMessage(code)), code_(code) {}

std::string fileErrorMessage(int code) {
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    case 100:
        return "Read beyond end of file";
    case 101:
        return "Disk full";
    case 106:
        return "Invalid numeric input";
    default:
        return "I/O error " + std::to_string(code);
    }
}

namespace {

// The code whose message describes an errno value, or 0 when none does.
int mappedFileErrorCode(int err) {
    switch (err) {
    case ENOENT:
        return 2;
    case EMFILE:
    case ENFILE:
        return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
        return 5;
    case ENOSPC:
    case EDQUOT:
        return 112;
    case EBUSY:
    case ETXTBSY:
        return 32;
    default:
        return 0;
    }
}

} // namespace

// Passes the message in directly, bypassing fileErrorMessage: EIO is 5 on Linux, and that table
// would read 5 as denied access.
FileError FileError::fromUnmappedErrno(int err) { return {err, "I/O error " + std::to_string(err)}; }

int fileErrorCodeFromErrno(int err) {
    const int code = mappedFileErrorCode(err);
    return code != 0 ? code : err;
}

// Asks mappedFileErrorCode itself, since fileErrorCodeFromErrno gives 5 for EACCES and EIO alike.
void throwFileError(int err) {
    const int code = mappedFileErrorCode(err);
    if (code == 0)
        throw FileError::fromUnmappedErrno(err);
    throw FileError(code);
}

} // namespace leerkist
