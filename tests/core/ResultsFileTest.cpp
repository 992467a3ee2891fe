// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Errors.h"
#include "core/ResultsFile.h"
#include "support/ForkedChild.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <iterator>
#include <string>
#include <csignal>
#include <ctime>
#include <map>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using leerkist::appendResultLine;
using leerkist::FileError;
using leerkist::startResultsFile;
using leerkist::testsupport::ChildReport;
using leerkist::testsupport::runInChild;

// ---- Line builders ----

TEST(ResultLines, ScoreLinesCarryCountersAndPercentage) {
    // The percentage is taken over both counts: 15 of 20 is 75. The two builders differ in more
    // than their opening: "Result" against "RESULT", and eleven leading spaces on the total line.
    EXPECT_EQ(leerkist::firstResultLine(15, 5, '.'), "SPELLEN: 15 goed en 5 fout.  Result is 75% goed.");
    EXPECT_EQ(leerkist::firstResultLine(1, 2, '.'), "SPELLEN: 1 goed en 2 fout.  Result is 33.3333333333333% goed.");
    EXPECT_EQ(leerkist::firstResultLine(1, 2, ','), "SPELLEN: 1 goed en 2 fout.  Result is 33,3333333333333% goed.");
    EXPECT_EQ(leerkist::totalLine(6, 2, '.'), "           In totaal 6 goed en 2 fout.  RESULT is 75% goed.");
    EXPECT_EQ(leerkist::totalLine(1, 7, ','), "           In totaal 1 goed en 7 fout.  RESULT is 12,5% goed.");
}

// With no answers there is no quotient, so the error of the percentage passes through both
// builders. A caller needs at least one counted answer before it asks for either line.
TEST(ResultLines, ScoreLinesOfAnEmptyTallyAreInvalid) {
    EXPECT_THROW(leerkist::firstResultLine(0, 0, '.'), leerkist::EmptyTallyError);
    EXPECT_THROW(leerkist::totalLine(0, 0, '.'), leerkist::EmptyTallyError);
}

TEST(ResultLines, AnswersLineShowsEachAnswerBesideItsExpectedNumber) {
    const std::string header = "REKENEN 1: Uitkomsten ";
    // The answers stay text, as typed, while the expected values are numbers. The second and
    // seventh pairs differ (3 against 2, 28 against 27), so printing one list twice would be
    // noticed.
    std::vector<std::string> answers = {"5", "3", "9", "1", "35", "10", "28", "9"};
    const std::vector<std::int32_t> expected = {5, 2, 9, 1, 35, 10, 27, 9};

    EXPECT_EQ(leerkist::answersLine(header, answers, expected, leerkist::NumberItemStyle::Parenthesised),
              "REKENEN 1: Uitkomsten 5, (5), 3, (2), 9, (9), 1, (1), 35, (35), 10, (10), 28, (27), 9, (9), ");
    EXPECT_EQ(leerkist::answersLine(header, answers, expected, leerkist::NumberItemStyle::Plain),
              "REKENEN 1: Uitkomsten 5, 5, 3, 2, 9, 9, 1, 1, 35, 35, 10, 10, 28, 27, 9, 9, ");

    // An empty answer still keeps its place: the header (22 characters) is followed directly by
    // the comma and the expected number, ", (5), ", which makes up the 29 characters compared.
    answers[0].clear();
    const std::string withEmpty =
        leerkist::answersLine(header, answers, expected, leerkist::NumberItemStyle::Parenthesised);
    EXPECT_EQ(withEmpty.substr(0, 29), "REKENEN 1: Uitkomsten , (5), ");
}

// This overload adds nothing of its own between items: each suffix brings its leading blank and
// closing comma. An empty answer therefore leaves two blanks in a row, the header's and the
// suffix's.
TEST(ResultLines, AnswersLineWithSuffixesPutsEachSuffixAfterItsAnswer) {
    EXPECT_EQ(leerkist::answersLine("SPELLEN 2: Uitkomsten ", {"", "poes"}, {" (huiskat), ", " (poes), "}),
              "SPELLEN 2: Uitkomsten  (huiskat), poes (poes), ");
}

// ---- Error codes and messages ----

struct MessageRow {
    int code;
    const char* message;
};

TEST(IoErrors, MessageBelongsToTheCode) {
    // The last two rows have no text of their own and fall back to the number. Code 101 reads
    // "Disk full", but 112 does not.
    const MessageRow rows[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {106, "Invalid numeric input"},
        {32, "I/O error 32"},
        {112, "I/O error 112"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(leerkist::fileErrorMessage(row.code), row.message);
    }
}

// The name serves only to label a failing row; the numeric errno alone would say little.
struct ErrnoRow {
    int err;
    const char* name;
    int code;
};

TEST(IoErrors, ErrnoMapsOntoTheCodeThatChoosesTheMessage) {
    // Several errnos share one code, so the way back from a code to an errno is not unique. ENOSPC
    // goes to 112 and not to 101, which is why a full disk is reported as "I/O error 112" in the
    // file tests below.
    const ErrnoRow rows[] = {
        {ENOENT, "ENOENT", 2}, {EMFILE, "EMFILE", 4},    {ENFILE, "ENFILE", 4},   {EACCES, "EACCES", 5},
        {EPERM, "EPERM", 5},   {EISDIR, "EISDIR", 5},    {EROFS, "EROFS", 5},     {ENOSPC, "ENOSPC", 112},
        {EDQUOT, "EDQUOT", 112}, {EBUSY, "EBUSY", 32},   {ETXTBSY, "ETXTBSY", 32}, {EIO, "EIO", EIO},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(leerkist::fileErrorCodeFromErrno(row.err), row.code);
    }
}

// An errno without a mapping keeps its own number in the message, even where that number is also a code
// of the table (EIO is 5, EINTR is 4, ENETUNREACH is 101).
TEST(IoErrors, AnUnmappedErrnoReadsAsIoErrorWithItsOwnNumber) {
    // EIO and EACCES both end at code 5 on Linux but need different messages. The message can
    // therefore not be looked up from the code afterwards, and the table checks the two
    // separately.
    const struct {
        int err;
        const char* name;
        int code;
        std::string message;
    } rows[] = {
        {EIO, "EIO", EIO, "I/O error " + std::to_string(EIO)},
        {EINTR, "EINTR", EINTR, "I/O error " + std::to_string(EINTR)},
        {ENETUNREACH, "ENETUNREACH", ENETUNREACH, "I/O error " + std::to_string(ENETUNREACH)},
        {ENOENT, "ENOENT", 2, "File not found"},
        {EACCES, "EACCES", 5, "File access denied"},
        {ENOSPC, "ENOSPC", 112, "I/O error 112"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            // The call must not return. ADD_FAILURE only records the problem, so the remaining
            // rows are still tried.
            leerkist::throwFileError(row.err);
            ADD_FAILURE() << "nothing thrown";
        } catch (const FileError& e) {
            EXPECT_EQ(e.code(), row.code);
            EXPECT_EQ(e.message(), row.message);
        }
    }
}

// ---- The results file ----

std::string readBytes(const fs::path& path) {
    // Binary mode leaves CR LF and other control bytes untouched. A file that cannot be opened
    // reads as an empty string, so a test that must tell absent from empty has to ask for the
    // file's existence as well.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes on return, so the bytes are in the file before the code under test opens it.
void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Compares file contents without dumping a megabyte into the log: names the size and the first difference.
testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected)
        return testing::AssertionSuccess();
    // Stops at the first differing byte or at the end of the shorter text: "abc" against "abcdef"
    // reports byte 3.
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return testing::AssertionFailure() << "file has " << actual.size() << " bytes, expected " << expected.size()
                                       << "; first difference at byte " << at;
}

// The listing itself needs a descriptor and counts it, so the number means something only in
// comparison with another call.
std::size_t openFileCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Expects `action` to throw FileError with the given code and message.
void expectFileError(const std::function<void()>& action, int code, const std::string& message) {
    // Only FileError is handled here; another exception type leaves the function and fails the
    // calling test.
    try {
        action();
        ADD_FAILURE() << "no FileError thrown";
    } catch (const FileError& e) {
        EXPECT_EQ(e.code(), code);
        EXPECT_EQ(std::string(e.what()), message);
    }
}

// The same check as a text, for use in a forked child where gtest assertions do not reach the parent.
std::string fileErrorMismatch(const std::function<void()>& action, int code, const std::string& message) {
    // An empty text means that the expected error came. Callers in a child add further findings to
    // it and return the result to the parent.
    try {
        action();
        return "no FileError thrown";
    } catch (const FileError& e) {
        // Comparing with what() works by value because message is a std::string; two C strings
        // would compare their addresses.
        if (e.code() != code || e.what() != message)
            return "got code " + std::to_string(e.code()) + " \"" + e.what() + "\", expected code " +
                   std::to_string(code) + " \"" + message + "\"";
        return {};
    } catch (const std::exception& e) {
        return std::string("other exception: ") + e.what();
    }
}

// In a forked child running as root: hands `owned` to `nobody` and becomes `nobody`, since root ignores
// file modes. Gives the reason when that is not possible; does nothing for any other user.
std::string becomeNobody(const std::vector<std::string>& owned) {
    // The effective user decides whether modes are ignored. For an ordinary user the empty reason
    // means that nothing had to change.
    if (::geteuid() != 0)
        return {};
    constexpr uid_t kNobody = 65534;
    // Ownership has to be handed over while the process is still root; nobody may not give files
    // away.
    for (const std::string& path : owned)
        if (::chown(path.c_str(), kNobody, kNobody) != 0)
            return "cannot hand " + path + " to nobody (errno " + std::to_string(errno) + ")";
    // The order matters: groups first, then the group id, and the user id last, because once the
    // user id is given up the other two calls are refused. The change cannot be undone, so it
    // belongs in a child process only.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
        return "running as root and cannot drop privileges to nobody (errno " + std::to_string(errno) + ")";
    return {};
}

// Each test works in a fresh folder under /tmp, which is also the current folder, and is removed afterwards.
class ResultsFileTest : public ::testing::Test {
protected:
    // Moves the process into the new folder, so that relative names, including the default results
    // file, land there.
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/leerkist-core-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr) << "mkdtemp failed, errno " << errno;
        dir_ = pattern;
        // Stays empty when mkdtemp failed, just like dir_; TearDown relies on that to know what
        // there is to undo.
        oldCwd_ = fs::current_path();
        fs::current_path(dir_);
    }

    void TearDown() override {
        // A case may have taken away the right to change the folder.
        ::chmod(dir_.c_str(), 0700);
        // Leaves the test folder before it is deleted, otherwise the process would be left in a
        // folder that no longer exists.
        if (!oldCwd_.empty())
            fs::current_path(oldCwd_);
        if (!dir_.empty()) {
            // With an error code remove_all does not throw, so a leftover cannot turn a passed
            // test into a failed one.
            std::error_code ignored;
            fs::remove_all(dir_, ignored);
        }
    }

    std::string pathOf(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
    fs::path oldCwd_;
};

TEST_F(ResultsFileTest, StartWritesTheLineWithCrLfToTheDefaultFileInTheCurrentFolder) {
    // No path is given, so the default name is resolved against the current folder that SetUp
    // chose.
    startResultsFile("SPELLEN 1: Uitkomsten ");
    EXPECT_TRUE(sameBytes(readBytes(dir_ / "UitkomstenKind.txt"), "SPELLEN 1: Uitkomsten \r\n"));
    // Appending goes to the same default name and brings its own CR LF, so the second line follows
    // directly on the first.
    appendResultLine("daarna");
    EXPECT_TRUE(sameBytes(readBytes(dir_ / "UitkomstenKind.txt"), "SPELLEN 1: Uitkomsten \r\ndaarna\r\n"));
}

TEST_F(ResultsFileTest, StartEmptiesAnExistingLongerFile) {
    const std::string path = pathOf("uitkomsten.txt");
    // The old content is far longer than the new line, so a file overwritten without being emptied
    // would show a remainder.
    writeBytes(path, std::string(5000, 'o') + "\r\noude regel\r\n");
    startResultsFile("nieuw", path);
    EXPECT_TRUE(sameBytes(readBytes(path), "nieuw\r\n"));
}

TEST_F(ResultsFileTest, AppendAddsAfterTheLastByteEvenWithoutLineEnd) {
    const std::string path = pathOf("uitkomsten.txt");
    // The old text has no line end, and none is put in before the new line: "abc" and "def" end up
    // on one line. The empty line then adds a bare CR LF.
    writeBytes(path, "abc");
    appendResultLine("def", path);
    appendResultLine("", path);
    EXPECT_TRUE(sameBytes(readBytes(path), "abcdef\r\n\r\n"));
}

TEST_F(ResultsFileTest, AnswersAreWrittenByteForByte) {
    using namespace std::string_literals;
    // The rows hold bytes that are not valid UTF-8, a NUL kept by the s suffix, and a text one
    // byte over a mebibyte. The UTF-8 row is split into pieces because a hex escape takes each hex
    // digit that follows: "\xaf" joined to "code" would swallow the c.
    const std::string rows[] = {
        " Kat  met BLANKS ",
        "\xe9\xe8 \xff",
        "\xc3\x9c" "n\xc3\xaf" "code", // "Ünïcode" in UTF-8
        "a\0b"s,
        std::string(1 << 20, 'q') + "!",
    };
    const std::string path = pathOf("uitkomsten.txt");
    for (const auto& answer : rows) {
        SCOPED_TRACE("answer of " + std::to_string(answer.size()) + " bytes starting " + answer.substr(0, 8));
        // The same answer goes through both calls, so each of them has to carry the bytes
        // unchanged.
        startResultsFile(answer, path);
        appendResultLine(answer, path);
        EXPECT_TRUE(sameBytes(readBytes(path), answer + "\r\n" + answer + "\r\n"));
    }
}

TEST_F(ResultsFileTest, AppendToAMissingFileFailsAndCreatesNothing) {
    const std::string path = pathOf("ontbreekt.txt");
    expectFileError([&] { appendResultLine("regel", path); }, 2, "File not found");
    // symlink_status does not follow links, so even a dangling link left at this path would count
    // as something created.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
}

TEST_F(ResultsFileTest, AFolderInThePlaceOfTheFileIsAccessDenied) {
    const std::string path = pathOf("map");
    // The failure must be the same from both calls, and neither may remove the folder to make room
    // for a file.
    fs::create_directory(path);
    expectFileError([&] { startResultsFile("regel", path); }, 5, "File access denied");
    expectFileError([&] { appendResultLine("regel", path); }, 5, "File access denied");
    EXPECT_TRUE(fs::is_directory(path));
}

// Root ignores file modes, so the check runs in a child that first becomes `nobody`.
TEST_F(ResultsFileTest, AReadOnlyFileIsAccessDeniedAndKeepsItsContent) {
    const std::string path = pathOf("alleenlezen.txt");
    const std::string old = "oude regel\r\nnog een\r\n";
    writeBytes(path, old);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    const std::string dir = dir_.string();
    // Runs in a child because the switch to nobody cannot be undone; the parent keeps its rights
    // for the final comparison and the clean-up.
    const ChildReport report = runInChild([&](bool* skip) -> std::string {
        // The folder is handed over too: mkdtemp makes it with mode 0700, so nobody could not
        // enter it otherwise. The file's own mode is then what refuses the write.
        if (const std::string why = becomeNobody({dir, path}); !why.empty()) {
            *skip = true;
            return why;
        }
        // Some privileges override file modes even for a user other than root. The case cannot be
        // made then, so it is skipped instead of failed.
        if (::access(path.c_str(), W_OK) == 0) {
            *skip = true;
            return "file modes are not enforced for this user";
        }
        std::string failure = fileErrorMismatch([&] { startResultsFile("nieuw", path); }, 5, "File access denied");
        if (failure.empty())
            failure = fileErrorMismatch([&] { appendResultLine("nieuw", path); }, 5, "File access denied");
        return failure;
    });
    if (report.skipped)
        GTEST_SKIP() << report.failure;
    EXPECT_EQ(report.failure, "");
    // Read by the parent after the child has ended, so it shows what both refused calls left on
    // disk.
    EXPECT_TRUE(sameBytes(readBytes(path), old));
}

// A failed write must still close the file: no descriptor is left behind and the next call works normally.
TEST_F(ResultsFileTest, AFullDiskFailsWithCode112AndReleasesTheFile) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "/dev/full is not available";
    const std::string path = pathOf("vol.txt");
    // /dev/full accepts being opened and answers a write with ENOSPC, which separates a failing
    // write from a failing open.
    fs::create_symlink("/dev/full", path);

    // Taken before both failing calls, so a descriptor left open by either of them raises the
    // later count.
    const std::size_t openBefore = openFileCount();
    expectFileError([&] { startResultsFile("regel", path); }, 112, "I/O error 112");
    expectFileError([&] { appendResultLine("regel", path); }, 112, "I/O error 112");
    EXPECT_EQ(openFileCount(), openBefore);

    // Removes the link and not the device it points to, so the next start creates an ordinary file
    // under the same name.
    fs::remove(path);
    startResultsFile("eerste", path);
    appendResultLine("tweede", path);
    EXPECT_TRUE(sameBytes(readBytes(path), "eerste\r\ntweede\r\n"));
}

TEST_F(ResultsFileTest, NoFreeFileHandleIsTooManyOpenFiles) {
    const std::string path = pathOf("uitkomsten.txt");
    // The limit and the used-up handles stay in the child and vanish with it; in the test program
    // itself later tests would fail to open files.
    const ChildReport report = runInChild([&](bool* skip) -> std::string {
        rlimit limit{};
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
            *skip = true;
            return "getrlimit failed";
        }
        // A low soft limit is reached after a few dozen opens. It may not exceed the hard limit,
        // hence the smaller of the two.
        limit.rlim_cur = limit.rlim_max < 64 ? limit.rlim_max : 64;
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
            *skip = true;
            return "setrlimit failed";
        }
        // The descriptors are deliberately kept open. The loop bound only keeps the child from
        // running on if the limit has no effect.
        for (int i = 0; i < 100000; ++i) {
            if (::open("/dev/null", O_RDONLY) < 0) {
                // EMFILE is the limit of this process. Another errno means that the handles ran
                // out in a way this test did not arrange, so it is skipped.
                if (errno != EMFILE) {
                    *skip = true;
                    return "could not use up the file handles (errno " + std::to_string(errno) + ")";
                }
                break;
            }
        }
        std::string failure =
            fileErrorMismatch([&] { startResultsFile("regel", path); }, 4, "Too many open files");
        // access works on the path and needs no descriptor, so it still answers while none is
        // free.
        if (failure.empty() && ::access(path.c_str(), F_OK) == 0)
            failure = "the file was created anyway";
        return failure;
    });
    if (report.skipped)
        GTEST_SKIP() << report.failure;
    EXPECT_EQ(report.failure, "");
}

// ---- Earlier results files kept in the history folder ----

std::tm localTime(int year, int month, int day, int hour, int minute, int second) {
    // std::tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
    // The weekday and day of the year stay 0.
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

// Every file in a folder by name, with its bytes; empty when the folder does not exist.
std::map<std::string, std::string> folderContents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    // With an error code the iterator becomes an end iterator when the folder cannot be opened, so
    // the loop is skipped instead of throwing.
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        files[entry.path().filename().string()] = entry.is_regular_file() ? readBytes(entry.path()) : "<folder>";
    return files;
}

// The counter is the number of the attempt within one second; 1 stands for a name without a
// counter.
struct HistoryNameRow {
    const char* fileName;
    int counter;
    const char* expected;
};

TEST(ResultsHistory, NamesTellTheLocalTimeAndCountWithinOneSecond) {
    const std::tm time = localTime(2026, 12, 16, 9, 41, 7);
    // The stamp goes before the last extension only, so "een.twee.txt" keeps "een.twee" together.
    // A name that merely starts with a dot has no extension and gets the stamp at its end. The
    // counter shows from 2 upwards.
    const HistoryNameRow rows[] = {
        {"UitkomstenKind.txt", 1, "UitkomstenKind 2026-12-16 09.41.07.txt"},
        {"UitkomstenKind.txt", 2, "UitkomstenKind 2026-12-16 09.41.07 (2).txt"},
        {"UitkomstenKind.txt", 12, "UitkomstenKind 2026-12-16 09.41.07 (12).txt"},
        {"uitslag", 1, "uitslag 2026-12-16 09.41.07"},
        {"een.twee.txt", 3, "een.twee 2026-12-16 09.41.07 (3).txt"},
        {".verborgen", 1, ".verborgen 2026-12-16 09.41.07"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(leerkist::historyFileName(row.fileName, time, row.counter), row.expected)
            << row.fileName << " " << row.counter;
    // Month, day and hour keep two digits (1 becomes 01, 0 becomes 00), so the names sort by time.
    EXPECT_EQ(leerkist::historyFileName("UitkomstenKind.txt", localTime(2027, 1, 2, 23, 0, 59), 1),
              "UitkomstenKind 2027-01-02 23.00.59.txt");
}

TEST_F(ResultsFileTest, ThreeStartsKeepTheTwoEarlierFilesByteForByte) {
    using namespace std::string_literals;
    const std::tm time = localTime(2026, 12, 16, 9, 41, 7);
    const fs::path results = dir_ / "UitkomstenKind.txt";

    // Each start gets the same fixed time, so the kept names are predictable and the third start
    // is bound to collide with the second one's copy.
    startResultsFile("SPELLEN: 1 goed en 0 fout.", leerkist::ResultsFileName, time);
    EXPECT_FALSE(fs::exists(dir_ / "Uitkomsten")) << "nothing to keep, yet the folder was made";
    // Longer than one copy buffer, with bytes that a text copy would change.
    const std::string answers = "REKENEN 1: \0\xff\r\n\x1a"s + std::string(200 * 1024, 'k') + "einde";
    appendResultLine(answers);
    // Read before the next start empties the file; this is what the first kept copy must match.
    const std::string first = readBytes(results);

    startResultsFile("SPELLEN: 2 goed en 0 fout.", leerkist::ResultsFileName, time);
    appendResultLine("een tweede run");
    const std::string second = readBytes(results);
    EXPECT_TRUE(sameBytes(second, "SPELLEN: 2 goed en 0 fout.\r\neen tweede run\r\n"));

    // In the same second: the earlier copy keeps its name and the new one gets a counter.
    startResultsFile("SPELLEN: 3 goed en 0 fout.", leerkist::ResultsFileName, time);
    EXPECT_TRUE(sameBytes(readBytes(results), "SPELLEN: 3 goed en 0 fout.\r\n"));

    const auto kept = folderContents(dir_ / "Uitkomsten");
    ASSERT_EQ(kept.size(), 2u) << "expected exactly two kept files and nothing else";
    // map::at throws on an absent name. The marker turns that into an ordinary mismatch that names
    // the size and position.
    const auto at = [&](const std::string& name) { return kept.count(name) ? kept.at(name) : "<missing>"; };
    EXPECT_TRUE(sameBytes(at("UitkomstenKind 2026-12-16 09.41.07.txt"), first));
    EXPECT_TRUE(sameBytes(at("UitkomstenKind 2026-12-16 09.41.07 (2).txt"), second));
}

TEST_F(ResultsFileTest, TheKeptCopyCarriesTheTimeItsRunLastWrote) {
    const fs::path results = dir_ / "UitkomstenKind.txt";
    startResultsFile("SPELLEN: 1 goed en 0 fout.", leerkist::ResultsFileName, localTime(2026, 12, 14, 9, 0, 0));
    appendResultLine("REKENEN 1: Uitkomsten 5, (5), ");
    // The run last wrote on Monday, to the nanosecond; it is replaced on Thursday.
    const timespec lastWrite{1797237015, 123456789}; // 2026-12-14 08:30:15 UTC
    // The first entry is the access time and is left alone; only the modification time is set, the
    // one compared below.
    const timespec times[2] = {{0, UTIME_OMIT}, lastWrite};
    ASSERT_EQ(::utimensat(AT_FDCWD, results.c_str(), times, 0), 0) << "errno " << errno;

    // The kept file takes its name from the time of this start, the 17th, while its modification
    // time must remain that of the 14th. The two are separate facts about one copy.
    startResultsFile("SPELLEN: 2 goed en 0 fout.", leerkist::ResultsFileName, localTime(2026, 12, 17, 10, 0, 0));
    struct stat kept {};
    ASSERT_EQ(::stat((dir_ / "Uitkomsten" / "UitkomstenKind 2026-12-17 10.00.00.txt").c_str(), &kept), 0);
    EXPECT_EQ(kept.st_mtim.tv_sec, lastWrite.tv_sec);
    // Comparing nanoseconds too catches a copy that restores the time in whole seconds only.
    EXPECT_EQ(kept.st_mtim.tv_nsec, lastWrite.tv_nsec);
    // The new run's file is changed now, not then.
    struct stat current {};
    ASSERT_EQ(::stat(results.c_str(), &current), 0);
    EXPECT_GT(current.st_mtim.tv_sec, lastWrite.tv_sec);
}

TEST_F(ResultsFileTest, AnEmptyFileIsNotKept) {
    // An empty file holds no results, so starting anew creates neither a copy nor the history
    // folder.
    writeBytes(dir_ / "UitkomstenKind.txt", "");
    startResultsFile("nieuw");
    EXPECT_TRUE(sameBytes(readBytes(dir_ / "UitkomstenKind.txt"), "nieuw\r\n"));
    EXPECT_FALSE(fs::exists(dir_ / "Uitkomsten"));
}

TEST_F(ResultsFileTest, TheHistoryFolderLiesBesideTheFileAndNothingInItIsReplaced) {
    const std::tm time = localTime(2026, 3, 4, 5, 6, 7);
    // The results file lies in a subfolder here, so its history belongs in "klas" and not in the
    // current folder; the last check below covers the latter.
    const fs::path folder = dir_ / "klas" / "Uitkomsten";
    fs::create_directories(folder);
    // Names already taken, by a file and by a folder, whatever the program would have put there.
    writeBytes(folder / "uitslag 2026-03-04 05.06.07.txt", "van iemand anders");
    // A folder blocks a name just as a file does. With the plain name and (2) both taken, the old
    // results must move on to (3).
    fs::create_directory(folder / "uitslag 2026-03-04 05.06.07 (2).txt");
    const std::string path = (dir_ / "klas" / "uitslag.txt").string();
    writeBytes(path, "oude uitslag\r\n");

    startResultsFile("nieuwe uitslag", path, time);

    EXPECT_TRUE(sameBytes(readBytes(path), "nieuwe uitslag\r\n"));
    const std::map<std::string, std::string> expected = {
        {"uitslag 2026-03-04 05.06.07.txt", "van iemand anders"},
        {"uitslag 2026-03-04 05.06.07 (2).txt", "<folder>"},
        {"uitslag 2026-03-04 05.06.07 (3).txt", "oude uitslag\r\n"},
    };
    // Comparing the whole map proves three things at once: the foreign file is unchanged, the
    // blocking folder is still there and nothing extra was left behind.
    EXPECT_EQ(folderContents(folder), expected);
    EXPECT_FALSE(fs::exists(dir_ / "Uitkomsten"));
}

// In a forked child: gives the current folder a small file system of its own, in a mount namespace of
// the child, so a real "disk full" can be made. Gives the reason when this system does not allow it.
std::string mountSmallDisk(const fs::path& folder) {
    // A mount namespace of its own needs privileges. When it is refused, the user namespace below
    // supplies them inside the child, if the system permits that.
    if (::unshare(CLONE_NEWNS) != 0) {
        // Both ids are read before the new user namespace is entered; inside it they would read as
        // unmapped ids until the maps are written.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return "cannot make a mount namespace (errno " + std::to_string(errno) + ")";
        const auto put = [](const char* file, const std::string& text) {
            std::ofstream out(file);
            out << text;
            // Flushing makes the kernel's refusal show in the stream state before it is returned;
            // a write held in the buffer would look successful.
            out.flush();
            return static_cast<bool>(out);
        };
        // The order is a kernel rule: without privileges the group map is accepted only after
        // setgroups has been denied. Each map has one entry, making id 0 inside stand for the real
        // id outside.
        if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return "cannot map the user into a user namespace";
    }
    // The mounts are made private first, so that the small disk does not spread to the rest of the
    // system.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("leerkist-test", folder.c_str(), "tmpfs", 0, "size=256k") != 0)
        return "cannot mount a small file system (errno " + std::to_string(errno) + ")";
    // The process still stands in the folder underneath the mount. Only entering the path again
    // brings relative names onto the small disk.
    if (::chdir(folder.c_str()) != 0)
        return "cannot enter the small file system";
    return {};
}

// Writes a filler file until the file system is full; gives the reason when it does not fill up.
std::string fillDisk() {
    const int fd = ::open("vulling", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return "cannot create the filler";
    // A write may also land partly when little room is left; the loop goes on until a write gives
    // nothing or fails.
    const std::string block(4096, 'v');
    ssize_t n;
    while ((n = ::write(fd, block.data(), block.size())) > 0) {
    }
    // Saved at once, because close may change errno.
    const int err = errno;
    ::close(fd);
    // Only ENOSPC counts as full; another error, or a write of zero bytes, gives a reason to skip.
    // The filler stays in place, since it is what keeps the disk full.
    return n < 0 && err == ENOSPC ? std::string() : "the disk did not fill up (errno " + std::to_string(err) + ")";
}

// In a forked child: lets files grow to `bytes` at most, so a write past it lands partly and then fails
// with EFBIG, the way a full disk cuts a write short.
std::string limitFileSize(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return "getrlimit failed";
    // Only the soft limit is lowered, so liftFileSizeLimit can raise it again without privileges.
    limit.rlim_cur = bytes;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? std::string() : "setrlimit failed";
}

std::string liftFileSizeLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return "getrlimit failed";
    // The hard limit was never touched, so it is the highest value that the process may go back
    // to.
    limit.rlim_cur = limit.rlim_max;
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? std::string() : "setrlimit failed";
}

// An old results file larger than one copy buffer, so a copy can fail after it has begun.
const std::string kOldResults = [] {
    // The running number makes the lines differ, so a block that is lost, repeated or misplaced
    // changes the comparison.
    std::string bytes = "SPELLEN: 3 goed en 1 fout.  Result is 75% goed.\r\n";
    for (int i = 0; bytes.size() < 100 * 1024; ++i)
        bytes += "REKENEN 1: Uitkomsten " + std::to_string(i) + ", (5), \r\n";
    return bytes;
}();

struct CopyFailureRow {
    const char* name;
    // Runs in the child, in the test folder: puts the old results file in place and makes the copy fail.
    // Gives a reason to skip when this system cannot make the case.
    std::function<std::string(const fs::path& dir)> prepare;
    // What startResultsFile must report once prepare has succeeded.
    int code;
    const char* message;
};

// A table row run in a child: passed, or skipped where this machine cannot make its case (said so).
void expectPassedOrSaySkipped(const ChildReport& report, const char* name) {
    // GTEST_SKIP would end the whole test, including the rows that this machine can run, so a
    // skipped row is only printed.
    if (report.skipped)
        std::printf("[  SKIPPED ] %s: %s\n", name, report.failure.c_str());
    else
        EXPECT_EQ(report.failure, "") << name;
}

TEST_F(ResultsFileTest, WhenTheOldFileCannotBeKeptItStaysAsItWasAndTheFailureIsReported) {
    const std::tm time = localTime(2026, 12, 16, 9, 41, 7);
    // Writes to the current folder by relative name, so a row that mounts a disk has to do that
    // first.
    const auto putOldFile = [] { writeBytes("UitkomstenKind.txt", kOldResults); };
    const CopyFailureRow rows[] = {
        {"a file in the folder's place",
         [&](const fs::path&) {
             // A regular file holds the name of the history folder, which gives ENOTDIR. That
             // errno has no mapping and keeps its number, 20.
             putOldFile();
             writeBytes("Uitkomsten", "geen map");
             return std::string();
         },
         ENOTDIR, "I/O error 20"},
        {"a folder that cannot be written",
         [&](const fs::path& dir) {
             // The old file and the folder are made before the rights are dropped. "Uitkomsten"
             // itself is not handed over, so nobody can list it but not add to it.
             putOldFile();
             fs::create_directory("Uitkomsten");
             ::chmod("Uitkomsten", 0555);
             std::string why = becomeNobody({dir.string(), (dir / "UitkomstenKind.txt").string()});
             if (why.empty() && ::access("Uitkomsten", W_OK) == 0)
                 why = "file modes are not enforced for this user";
             return why;
         },
         5, "File access denied"},
        {"a folder that cannot be made",
         [&](const fs::path& dir) {
             putOldFile();
             ::chmod(dir.c_str(), 0555);
             // Only the results file is handed over. The test folder keeps its owner, and mode
             // 0555 lets nobody enter it but not create "Uitkomsten" there.
             std::string why = becomeNobody({(dir / "UitkomstenKind.txt").string()});
             if (why.empty() && ::access(dir.c_str(), W_OK) == 0)
                 why = "file modes are not enforced for this user";
             return why;
         },
         5, "File access denied"},
        {"a full disk",
         [&](const fs::path& dir) {
             std::string why = mountSmallDisk(dir);
             if (why.empty()) {
                 // The old file of just over 100 KiB fits on the 256 KiB disk, and only then does
                 // the filler take the rest, so the copy finds no room.
                 putOldFile();
                 why = fillDisk();
             }
             return why;
         },
         112, "I/O error 112"},
        {"a copy cut short",
         [&](const fs::path&) {
             putOldFile();
             // The limit is set after the old file is written and lies at half its size, so a copy
             // must fail with part of it already on disk.
             return limitFileSize(kOldResults.size() / 2);
         },
         EFBIG, "I/O error 27"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs an untouched folder, so the fixture is taken down and set up by hand. It
        // ends in the set-up state that the framework's own TearDown expects.
        TearDown();
        SetUp();
        const fs::path dir = dir_;
        const ChildReport report = runInChild([&](bool* skip) -> std::string {
            if (std::string why = row.prepare(dir); !why.empty()) {
                *skip = true;
                return why;
            }
            // Taken after prepare, so the state that the row itself made counts as unchanged. It
            // is empty when there is no folder of that name.
            const auto before = folderContents("Uitkomsten");
            // Keeping the old file has to succeed before it may be emptied. The checks below
            // therefore look for the old bytes in place and for no partial copy in the history
            // folder.
            std::string failure = fileErrorMismatch(
                [&] { startResultsFile("nieuw", leerkist::ResultsFileName, time); }, row.code, row.message);
            if (!sameBytes(readBytes("UitkomstenKind.txt"), kOldResults))
                failure += "; the results file changed";
            if (folderContents("Uitkomsten") != before)
                failure += "; the history folder changed";
            return failure;
        });
        expectPassedOrSaySkipped(report, row.name);
    }
}

struct FailedAppendRow {
    const char* name;
    // In the child, with the old file in the current folder: makes the next append fail halfway, and
    // then lets the one after it land. Each gives a reason to skip, or nothing.
    std::function<std::string(const fs::path& dir)> prepare;
    // The room is the number of bytes that may still be added after the old lines. Filling a disk
    // takes no notice of it; the file size limit uses it exactly.
    std::function<std::string(std::size_t room)> fill;
    std::function<std::string()> relieve;
    int code;
    const char* message;
};

TEST_F(ResultsFileTest, AnAppendThatFailsHalfwayLeavesTheFileAsItWas) {
    const std::string old = "SPELLEN: 3 goed en 1 fout.  Result is 75% goed.\r\n";
    // At 8022 bytes without its line end, the line is too long for the 100 bytes of room, and also
    // for what is left of the old file's 4096-byte page on the small disk. Part of it lands before
    // the error comes.
    const std::string line = "REKENEN 1: Uitkomsten " + std::string(8000, '7');
    const FailedAppendRow rows[] = {
        {"a full disk", [](const fs::path& dir) { return mountSmallDisk(dir); },
         [](std::size_t) { return fillDisk(); },
         [] { return ::unlink("vulling") == 0 ? std::string() : "cannot remove the filler"; }, 112,
         "I/O error 112"},
        {"a file size limit", [](const fs::path&) { return std::string(); },
         [&](std::size_t room) { return limitFileSize(old.size() + room); }, liftFileSizeLimit, EFBIG,
         "I/O error 27"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        const fs::path dir = dir_;
        const ChildReport report = runInChild([&](bool* skip) -> std::string {
            // The disk must be mounted before the old file is written, or the mount would hide
            // that file.
            std::string why = row.prepare(dir);
            if (why.empty()) {
                writeBytes("UitkomstenKind.txt", old);
                // Runs after the old file is in place, since writing that file needs room as well.
                why = row.fill(100);
            }
            if (!why.empty()) {
                *skip = true;
                return why;
            }
            std::string failure = fileErrorMismatch([&] { appendResultLine(line); }, row.code, row.message);
            // The bytes that did land must be taken off again, otherwise the next line would be
            // glued to half a line.
            if (!sameBytes(readBytes("UitkomstenKind.txt"), old))
                failure += "; a part of the line stayed in the file";
            // A limit that cannot be lifted is returned as a failure and not as a skip, because
            // the first append has been judged by now.
            if (!(why = row.relieve()).empty())
                return failure + "; " + why;
            try {
                // The same line again, now with room: the earlier failure must not have left
                // anything that hinders a later append.
                appendResultLine(line);
            } catch (const FileError& e) {
                return failure + "; the next append failed too: " + e.what();
            }
            if (!sameBytes(readBytes("UitkomstenKind.txt"), old + line + "\r\n"))
                failure += "; the next append did not land whole after the old lines";
            // Findings are collected instead of returned at the first one, so a single run tells
            // what went wrong at each stage.
            return failure;
        });
        expectPassedOrSaySkipped(report, row.name);
    }
}

// A named pipe nobody reads would hold the window at the open; it is refused at once instead.
TEST_F(ResultsFileTest, ANamedPipeInThePlaceOfTheFileIsRefusedWithoutWaiting) {
    ASSERT_EQ(::mkfifo("UitkomstenKind.txt", 0666), 0);
    // A call that waited for a reader would hang the process it runs in, so the child takes that
    // risk instead of the test program.
    const ChildReport report = runInChild(
        [&](bool*) -> std::string {
            std::string failure = fileErrorMismatch([&] { startResultsFile("regel"); }, 5, "File access denied");
            // Tried even when the start already went wrong, since the two calls could differ in
            // how they open the file.
            if (const std::string append =
                    fileErrorMismatch([&] { appendResultLine("regel"); }, 5, "File access denied");
                !append.empty())
                failure += "; append: " + append;
            return failure;
        },
        5);
    EXPECT_EQ(report.failure, "");
    // The refusal leaves the pipe itself in place; it is neither replaced by a file nor moved to
    // the history.
    EXPECT_TRUE(fs::is_fifo("UitkomstenKind.txt"));
}

} // namespace
