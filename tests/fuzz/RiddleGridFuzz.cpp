// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Loads arbitrary bytes as the riddle file and checks the grid against a plain model of the reading rules:
// eight rows; a row is a line without its LF, CR LF, lone CRs and Ctrl-Z bytes, at most eight pieces.
#include "exercises/RiddleGrid.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> model(const std::string& bytes) {
    std::vector<std::string> rows;
    std::size_t pos = 0;
    for (int r = 0; r < 8; ++r) {
        std::string row;
        for (int piece = 0; piece < 8; ++piece) {
            while (pos < bytes.size()) {
                const char c = bytes[pos];
                if (c == '\n' || (c == '\r' && pos + 1 < bytes.size() && bytes[pos + 1] == '\n'))
                    break;
                ++pos;
                if (c == 26)
                    break;
                if (c != '\r')
                    row += c;
            }
        }
        rows.push_back(row);
        while (pos < bytes.size() && bytes[pos++] != '\n') {
        }
    }
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    char path[] = "/tmp/leerkist-fuzz-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 0;
    if (size > 0 && write(fd, data, size) != static_cast<ssize_t>(size)) {
        close(fd);
        unlink(path);
        return 0;
    }
    close(fd);
    std::vector<std::string> rows;
    int opened = 0;
    leerkist::loadRiddleGrid(
        path, [&] { ++opened; }, [&](const std::string& row) { rows.push_back(row); });
    unlink(path);
    if (opened != 1 || rows != model(std::string(reinterpret_cast<const char*>(data), size)))
        std::abort();
    return 0;
}
