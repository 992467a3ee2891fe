// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "exercises/RiddleGrid.h"

#include "core/Errors.h"

#include "CaseName.h"
#include "support/ForkedChild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace leerkist {
namespace {

using leerkist::PrintTo;

namespace fs = std::filesystem;
using Rows = std::vector<std::string>;

// Loads the grid, recording the callbacks in the order they came.
struct Loaded {
    // A count and not a flag, so that a second call of the callback would show.
    int openedCalls = 0;
    // Stays -1 when no row arrives; 0 would mean that a row came before the file was reported
    // open.
    int openedBeforeFirstRow = -1;
    Rows rows;
};

Loaded load(const std::string& path) {
    Loaded loaded;
    loadRiddleGrid(
        path, [&] { ++loaded.openedCalls; },
        [&](const std::string& text) {
            // This has to run before the push_back below: rows is empty only at the first row, so
            // the value is taken once and later rows leave it alone.
            if (loaded.rows.empty())
                loaded.openedBeforeFirstRow = loaded.openedCalls;
            loaded.rows.push_back(text);
        });
    return loaded;
}

// The eight expected rows: the given ones, then empty rows.
Rows padded(Rows rows) {
    // resize fills up with empty strings, so {"AB", "CD"} becomes those two and six empty rows. It
    // would also cut a longer list short, so a case listing more than eight rows would lose the
    // rest unnoticed.
    rows.resize(RiddleGridRows);
    return rows;
}

std::size_t openDescriptorCount() {
    // Reading the folder takes a descriptor of its own, which is counted as well. The number is
    // therefore useful only in comparison with another result of this function.
    const auto it = fs::directory_iterator("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(fs::begin(it), fs::end(it)));
}

// Each test gets its own temporary folder; every test also checks that no file was left open.
class RiddleGridFiles : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the name it chose over the X's, so it needs a writable string, and
        // pattern holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "riddlegrid-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        descriptorsBefore_ = openDescriptorCount();
    }

    void TearDown() override {
        // Whatever a test opens itself must be closed before this point, or it counts as left
        // open.
        EXPECT_EQ(openDescriptorCount(), descriptorsBefore_) << "a file was left open";
        fs::remove_all(dir_);
    }

    std::string write(const std::string& bytes, const char* name = "Raadsel.txt") const {
        const fs::path path = dir_ / name;
        // The unnamed stream is destroyed at the end of this statement, so the bytes are written
        // out and the descriptor is released before the path is handed to the loader.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path dir_;
    std::size_t descriptorsBefore_ = 0;
};

struct ContentCase {
    const char* name;
    std::string bytes;
    Rows rows; // padded to eight with empty rows
};

// The parameter comes in through WithParamInterface because RiddleGridFiles already derives from
// testing::Test; TestWithParam would add that base a second time.
class RiddleGridContent : public RiddleGridFiles, public testing::WithParamInterface<ContentCase> {};

TEST_P(RiddleGridContent, GivesTheFirstEightLinesAsRows) {
    const ContentCase& c = GetParam();
    const Loaded loaded = load(write(c.bytes));
    EXPECT_EQ(loaded.rows, padded(c.rows));
}

// The alphabet repeats every 26 letters, so 300 letters are eleven full rounds and then A to N.
const std::string kLetters300 = [] {
    std::string s;
    for (int i = 0; i < 300; ++i)
        s += static_cast<char>('A' + i % 26);
    return s;
}();

// The literals are split after \x1a because a hex escape takes in all hex digits that follow, and
// "CD" would become part of it. The cases fix these rules: a lone CR disappears however many there
// are, and a Ctrl-Z disappears while the line goes on, but the eighth in one line also drops the
// rest of that line. So "A" to "H" survive and "I" does not, and reading resumes at the next line.
INSTANTIATE_TEST_SUITE_P(
    Contents, RiddleGridContent,
    testing::Values(
        ContentCase{"empty_file", "", {}},
        ContentCase{"three_lines", "KATX\r\nAAPX\r\nEZEL\r\n", {"KATX", "AAPX", "EZEL"}},
        ContentCase{"twelve_lines", "R1\r\nR2\r\nR3\r\nR4\r\nR5\r\nR6\r\nR7\r\nR8\r\nR9\r\nR10\r\nR11\r\nR12\r\n",
                    {"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8"}},
        ContentCase{"lf_only_like_cr_lf", "KATX\nAAPX\nEZEL\n", {"KATX", "AAPX", "EZEL"}},
        ContentCase{"last_line_without_line_end", "AB\r\nCD", {"AB", "CD"}},
        ContentCase{"blank_line_in_between", "AB\r\n\r\nCD\n\nEF", {"AB", "", "CD", "", "EF"}},
        ContentCase{"cr_only_lines", "ABC\rDEF\rGHI\r", {"ABCDEFGHI"}},
        ContentCase{"nine_lone_cr_in_one_line", "A\rB\rC\rD\rE\rF\rG\rH\rI\r\nJK", {"ABCDEFGHI", "JK"}},
        ContentCase{"cr_before_cr_lf", "AB\r\r\nCD\r\n", {"AB", "CD"}},
        ContentCase{"cr_before_ctrl_z", "AB\r\x1a" "CD\r\nEF", {"ABCD", "EF"}},
        ContentCase{"ctrl_z_inside_line", "AB\x1a" "CD\r\nEF\r\n", {"ABCD", "EF"}},
        ContentCase{"ctrl_z_before_line_end", "AB\x1a\r\nCD\r\n", {"AB", "CD"}},
        ContentCase{"ctrl_z_at_end_of_file", "AB\r\nCD\r\n\x1a", {"AB", "CD"}},
        ContentCase{"eight_ctrl_z_in_one_line",
                    "A\x1a" "B\x1a" "C\x1a" "D\x1a" "E\x1a" "F\x1a" "G\x1a" "H\x1a" "I\r\nJK\r\n", {"ABCDEFGH", "JK"}},
        ContentCase{"nine_ctrl_z_before_lf", std::string(9, '\x1a') + "Z\nJK\n", {"", "JK"}},
        ContentCase{"line_of_300_letters", kLetters300 + "\r\nAB\r\n", {kLetters300, "AB"}}),
    CaseName());

// What lies where the riddle file should be.
enum class Occupant { Nothing, Folder, NamedPipe, NamedPipeWithSilentWriter, EndlessDevice };

struct OpenFailureCase {
    const char* name;
    Occupant occupant;
    int code;
    const char* message;
};

class RiddleGridOpenFailure : public RiddleGridFiles, public testing::WithParamInterface<OpenFailureCase> {};

// Runs in a child with a deadline: a file that makes the load wait fails the test instead of hanging it.
TEST_P(RiddleGridOpenFailure, ThrowsAtOnceBeforeReportingTheFileOpen) {
    const OpenFailureCase& c = GetParam();
    const fs::path path = dir_ / "Raadsel.txt";
    // -1 means there is nothing to close at the end; only the case with the silent writer opens a
    // descriptor here.
    int writer = -1;
    switch (c.occupant) {
    case Occupant::Nothing:
        break;
    case Occupant::Folder:
        fs::create_directory(path);
        break;
    case Occupant::NamedPipe:
        // Without a writer, an ordinary open for reading waits on a named pipe, so this case tries
        // the wait in the open itself.
        ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
        break;
    case Occupant::NamedPipeWithSilentWriter:
        // With a writer present the open succeeds at once, but a read would wait for bytes that do
        // not come. This case tries that second place to get stuck.
        ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0);
        // Held open for writing (read-write never waits on a pipe) and never written to.
        writer = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(writer, 0);
        break;
    case Occupant::EndlessDevice:
        // The device gives zero bytes without end, so a loader looking for a line end or the end
        // of the file would go on forever.
        fs::create_symlink("/dev/zero", path);
        break;
    }

    // The lambda returns its findings as text, empty when all is well, because a GoogleTest
    // failure recorded in a child process stays in that process's memory.
    const testsupport::ChildReport report = testsupport::runInChild(
        [&](bool*) -> std::string {
            // Counted inside the lambda, so descriptors already held, the pipe's writer among
            // them, are in both counts and only one left behind by the load makes a difference.
            const std::size_t descriptorsBefore = openDescriptorCount();
            int openedCalls = 0;
            int rowCalls = 0;
            std::string failure;
            try {
                loadRiddleGrid(
                    path.string(), [&] { ++openedCalls; }, [&](const std::string&) { ++rowCalls; });
                failure = "no FileError";
            } catch (const FileError& e) {
                if (e.code() != c.code || e.message() != c.message)
                    failure = "got code " + std::to_string(e.code()) + " \"" + e.message() + "\"";
            }
            // The findings are appended, so one report can name several: a right error after one
            // opened call reads "; reported the file open (1) or rows (0)".
            if (openedCalls != 0 || rowCalls != 0)
                failure += "; reported the file open (" + std::to_string(openedCalls) + ") or rows (" +
                           std::to_string(rowCalls) + ")";
            if (openDescriptorCount() != descriptorsBefore)
                failure += "; the file was left open";
            return failure;
        },
        5);
    // Closed only after the child has reported, since the pipe needs its writer until then, and
    // before TearDown counts the descriptors.
    if (writer >= 0)
        ::close(writer);
    EXPECT_EQ(report.failure, "");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RiddleGridOpenFailure,
    testing::Values(OpenFailureCase{"missing_file", Occupant::Nothing, 2, "File not found"},
                    OpenFailureCase{"folder", Occupant::Folder, 5, "File access denied"},
                    OpenFailureCase{"named_pipe_without_writer", Occupant::NamedPipe, 5, "File access denied"},
                    OpenFailureCase{"named_pipe_with_silent_writer", Occupant::NamedPipeWithSilentWriter, 5,
                                    "File access denied"},
                    OpenFailureCase{"endless_device", Occupant::EndlessDevice, 5, "File access denied"}),
    CaseName());

// The file has two lines, so six of the eight rows come from filling up.
TEST_F(RiddleGridFiles, ReportsOpenOnceThenExactlyEightRows) {
    const Loaded loaded = load(write("AB\r\nCD\r\n"));
    EXPECT_EQ(loaded.openedCalls, 1);
    EXPECT_EQ(loaded.openedBeforeFirstRow, 1);
    EXPECT_EQ(loaded.rows.size(), static_cast<std::size_t>(RiddleGridRows));
}

TEST_F(RiddleGridFiles, LoadsATenMegabyteLine) {
    // Letters in a pattern that does not repeat at the buffer size, so a piece lost or doubled at a refill
    // shows up as a content difference.
    std::string huge(10 * 1000 * 1000, ' ');
    for (std::size_t i = 0; i < huge.size(); ++i)
        huge[i] = static_cast<char>('A' + i % 23);
    const Loaded loaded = load(write(huge + "\r\nEND\r\n"));
    ASSERT_EQ(loaded.rows.size(), static_cast<std::size_t>(RiddleGridRows));
    EXPECT_EQ(loaded.rows[0].size(), huge.size());
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both ten-million-letter strings on
    // a mismatch.
    EXPECT_TRUE(loaded.rows[0] == huge) << "the long row differs in content";
    // Shows that reading picks up at the right place after the long line.
    EXPECT_EQ(loaded.rows[1], "END");
}

// The shipped grid: eight rows in which each animal of the riddle can be found in one of the eight directions.
bool foundInGrid(const Rows& grid, const std::string& word) {
    // Gives -1 outside the grid, which no letter equals, so a word running over the edge simply
    // stops matching. Each row is checked against its own length, so rows may differ in length.
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    const auto at = [&](long r, long c) -> int {
        if (r < 0 || r >= static_cast<long>(grid.size()) || c < 0 ||
            c >= static_cast<long>(grid[static_cast<std::size_t>(r)].size()))
            return -1;
        return std::toupper(static_cast<unsigned char>(grid[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]));
    };
    for (long r = 0; r < static_cast<long>(grid.size()); ++r)
        for (long c = 0; c < static_cast<long>(grid[static_cast<std::size_t>(r)].size()); ++c)
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    // A step of (0, 0) would compare the same cell again and again, so a single E
                    // would pass for "EE".
                    if (dr == 0 && dc == 0)
                        continue;
                    // k counts the letters matched so far and is also the distance from the start.
                    // For "KAT" from row 2, column 0 with dr = -1 and dc = 1, the cells tried are
                    // (2,0), (1,1) and (0,2); the word is found only when k reaches 3.
                    std::size_t k = 0;
                    while (k < word.size() && at(r + dr * static_cast<long>(k), c + dc * static_cast<long>(k)) ==
                                                  std::toupper(static_cast<unsigned char>(word[k])))
                        ++k;
                    if (k == word.size())
                        return true;
                }
    return false;
}

TEST(ShippedRiddleGrid, HoldsEveryAnimalOfTheRiddle) {
    Loaded loaded;
    ASSERT_NO_THROW(loaded = load(std::string(LEERKIST_DATA_DIR) + "/Raadsel.txt"));
    ASSERT_EQ(loaded.rows.size(), static_cast<std::size_t>(RiddleGridRows));
    // The loader fills a short file up with empty rows, so the row count alone proves nothing
    // about the shipped file; this check does.
    for (std::size_t r = 0; r < loaded.rows.size(); ++r)
        EXPECT_FALSE(loaded.rows[r].empty()) << "row " << r + 1;
    for (const char* animal : {"KAT", "AAP", "TIJGER", "ZEEHOND", "EZEL", "EEND", "LEEUW", "WOLF", "VOGEL"})
        EXPECT_TRUE(foundInGrid(loaded.rows, animal)) << animal;
}

} // namespace
} // namespace leerkist
