// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stdexcept>
#include <string>

namespace leerkist {

// Base of every failure the program reports to the child through the error report.
class ReportedError : public std::runtime_error {
public:
    explicit ReportedError(const std::string& message) : std::runtime_error(message) {}
    std::string message() const { return what(); }
};

// A file operation failed; code() is the system's code and chooses the message.
class FileError : public ReportedError {
public:
    explicit FileError(int code);
    int code() const { return code_; }

private:
    int code_;
};

// A floating-point operation without a result, such as the percentage of an empty tally.
class EmptyTallyError : public ReportedError {
public:
    EmptyTallyError() : ReportedError("Invalid floating point operation") {}
};

// The media player could not open its file.
class MediaError : public ReportedError {
public:
    explicit MediaError(const std::string& message) : ReportedError(message) {}
};

// The message of an I/O error code, as the child sees it.
std::string fileErrorMessage(int code);

// Maps an errno value onto the I/O error code that chooses the message.
int fileErrorCodeFromErrno(int err);

// Throws the FileError that belongs to an errno value.
[[noreturn]] void throwFileError(int err);

} // namespace leerkist
