// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ResultsFile.h"

#include "core/Errors.h"
#include "core/Percentage.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace leerkist {

namespace {

std::string scoreLine(std::string_view start, std::int32_t correct, std::int32_t wrong,
                      std::string_view resultWord) {
    std::string line(start);
    line += std::to_string(correct);
    line += " goed en ";
    line += std::to_string(wrong);
    line += " fout.  ";
    line += resultWord;
    line += " is ";
    line += percentText(percentCorrect(correct, wrong));
    line += "% goed.";
    return line;
}

// Writes the whole line and CR LF, then closes the file; the file is closed on every path, so a failed
// write never keeps the file locked for the rest of the run.
void writeLineAndClose(int fd, std::string_view line) {
    std::string bytes;
    bytes.reserve(line.size() + 2);
    bytes.append(line);
    bytes.append("\r\n");

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            throwFileError(err);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0)
        throwFileError(errno);
}

int openOrThrow(const std::string& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        throwFileError(errno);
    return fd;
}

} // namespace

std::string firstResultLine(std::int32_t correct, std::int32_t wrong) {
    return scoreLine("SPELLEN: ", correct, wrong, "Result");
}

std::string totalLine(std::int32_t correct, std::int32_t wrong) {
    return scoreLine("           In totaal ", correct, wrong, "RESULT");
}

std::string answersLine(std::string_view header, const std::vector<std::string>& answers,
                        const std::vector<std::string>& suffixes) {
    std::string line(header);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        line += answers[i];
        line += suffixes.at(i);
    }
    return line;
}

std::string answersLine(std::string_view header, const std::vector<std::string>& answers,
                        const std::vector<std::int32_t>& expected, NumberItemStyle style) {
    const bool parens = style == NumberItemStyle::Parenthesised;
    std::string line(header);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        line += answers[i];
        line += parens ? ", (" : ", ";
        line += std::to_string(expected.at(i));
        line += parens ? "), " : ", ";
    }
    return line;
}

void startResultsFile(std::string_view line, const std::string& path) {
    writeLineAndClose(openOrThrow(path, O_WRONLY | O_CREAT | O_TRUNC), line);
}

void appendResultLine(std::string_view line, const std::string& path) {
    writeLineAndClose(openOrThrow(path, O_RDWR | O_APPEND), line);
}

} // namespace leerkist
