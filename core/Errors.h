// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace leerkist {

// Base of every failure the program reports to the child through the error report.
class ReportedError : public std::runtime_error { // clazy:exclude=copyable-polymorphic (exceptions are thrown and caught by copy)
public:
    explicit ReportedError(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

// The code of a file that does not exist.
inline constexpr int FileNotFoundCode = 2;

// A file operation failed; code() is the system's code and chooses the message.
class FileError final : public ReportedError { // clazy:exclude=copyable-polymorphic (thrown by copy; final, so nothing can be sliced off)
public:
    explicit FileError(int code);
    // A failure the code table has no message for: "I/O error N" with the system's own number.
    static FileError fromUnmappedErrno(int err);
    int code() const { return code_; }

private:
    FileError(int code, const std::string& message) : ReportedError(message), code_(code) {}
    int code_;
};

// A floating-point operation without a result, such as the percentage of an empty tally.
class EmptyTallyError final : public ReportedError { // clazy:exclude=copyable-polymorphic (thrown by copy; final, so nothing can be sliced off)
public:
    EmptyTallyError() : ReportedError("Invalid floating point operation") {}
};

// The media player could not open its file.
class MediaError final : public ReportedError { // clazy:exclude=copyable-polymorphic (thrown by copy; final, so nothing can be sliced off)
public:
    explicit MediaError(const std::string& message) : ReportedError(message) {}
};

// The message of an I/O error code, as the child sees it.
std::string fileErrorMessage(int code);

// Maps an errno value onto the I/O error code that chooses the message; an errno with no mapping is
// given back as it is.
int fileErrorCodeFromErrno(int err);

// Throws the FileError that belongs to an errno value: the mapped code's message, or "I/O error N" with
// the errno itself when it has no mapping (so EIO never reads as a denied access).
[[noreturn]] void throwFileError(int err);

} // namespace leerkist
