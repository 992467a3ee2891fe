#pragma once

#include <stdexcept>
#include <string>

namespace leerkist {

// Base of every failure the program reports to the child through the error report.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A file operation failed; ErrorCode is the system's code and chooses the message.
class EInOutError : public Exception {
public:
    explicit EInOutError(int code);
    int ErrorCode() const { return code_; }

private:
    int code_;
};

// A floating-point operation without a result, such as the percentage of an empty tally.
class EInvalidOp : public Exception {
public:
    EInvalidOp() : Exception("Invalid floating point operation") {}
};

// The media player could not open its file.
class EMCIDeviceError : public Exception {
public:
    explicit EMCIDeviceError(const std::string& message) : Exception(message) {}
};

// The message of an I/O error code, as the child sees it.
std::string IoErrorMessage(int code);

// Maps an errno value onto the I/O error code that chooses the message.
int IoErrorCodeFromErrno(int err);

// Throws the EInOutError that belongs to an errno value.
[[noreturn]] void ThrowIoError(int err);

} // namespace leerkist
