// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/RiddleGrid.h"

#include "core/Errors.h"
#include "core/FileDescriptor.h"

#include <cerrno>
#include <cstddef>
#include <unistd.h>
#include <vector>

namespace leerkist {

namespace {

constexpr char LineFeed = '\n';
constexpr char CarriageReturn = '\r';
constexpr char EndOfFileMark = '\x1a';
constexpr std::size_t BufferSize = 64 * 1024;

// Reads the file through one buffer, refilling it only when it runs dry, so only as much of the file is
// read as the eight rows need.
class GridReader {
public:
    explicit GridReader(int fd) : fd_(fd), buffer_(BufferSize) {}

    // Appends one piece of the current line to `row`: everything up to the line end (left unread) or the end
    // of the file. A lone CR is dropped; byte 26 ends the piece and is consumed without being kept.
    void readPiece(std::string& row) {
        while (fill()) {
            std::size_t run = pos_;
            while (run < end_) {
                const char c = buffer_[run];
                if (c == LineFeed || c == CarriageReturn || c == EndOfFileMark)
                    break;
                ++run;
            }
            row.append(buffer_.data() + pos_, run - pos_);
            pos_ = run;
            if (pos_ == end_)
                continue;

            const char c = buffer_[pos_];
            if (c == LineFeed)
                return;
            ++pos_;
            if (c == EndOfFileMark)
                return;
            // A CR: taking it early is harmless when an LF follows, since only the LF decides what comes next.
            if (fill() && buffer_[pos_] == LineFeed)
                return;
        }
    }

    // Moves past the next LF, or to the end of the file.
    void skipLine() {
        while (fill()) {
            while (pos_ < end_) {
                if (buffer_[pos_++] == LineFeed)
                    return;
            }
        }
    }

private:
    // Makes sure at least one unread byte is buffered; false at the end of the file.
    bool fill() {
        if (pos_ < end_)
            return true;
        if (atEnd_)
            return false;
        ssize_t n;
        do {
            n = ::read(fd_, buffer_.data(), buffer_.size());
        } while (n < 0 && errno == EINTR);
        if (n < 0)
            throwFileError(errno);
        pos_ = 0;
        end_ = static_cast<std::size_t>(n);
        atEnd_ = n == 0;
        return !atEnd_;
    }

    int fd_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};

} // namespace

void loadRiddleGrid(const std::string& path, const std::function<void()>& opened,
                    const std::function<void(const std::string&)>& row) {
    constexpr int PiecesPerRow = 8;

    const FileDescriptor file = openRegularFileForReading(path);
    opened();

    GridReader reader(file.get());
    for (int r = 0; r < RiddleGridRows; ++r) {
        std::string text;
        for (int piece = 0; piece < PiecesPerRow; ++piece)
            reader.readPiece(text);
        row(text);
        reader.skipLine();
    }
}

} // namespace leerkist
