// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Errors.h"
#include "core/Percentage.h"
#include "core/ResultsFile.h"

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

// ---- Line builders ----

TEST(ResultLines, ScoreLinesCarryCountersAndPercentage) {
    leerkist::setDecimalSeparator('.');
    EXPECT_EQ(leerkist::firstResultLine(15, 5), "SPELLEN: 15 goed en 5 fout.  Result is 75% goed.");
    EXPECT_EQ(leerkist::firstResultLine(1, 2), "SPELLEN: 1 goed en 2 fout.  Result is 33.3333333333333% goed.");
    EXPECT_EQ(leerkist::totalLine(6, 2), "           In totaal 6 goed en 2 fout.  RESULT is 75% goed.");
}

TEST(ResultLines, ScoreLinesOfAnEmptyTallyAreInvalid) {
    EXPECT_THROW(leerkist::firstResultLine(0, 0), leerkist::EmptyTallyError);
    EXPECT_THROW(leerkist::totalLine(0, 0), leerkist::EmptyTallyError);
}

TEST(ResultLines, AnswersLineShowsEachAnswerBesideItsExpectedNumber) {
    const std::string header = "REKENEN 1: Uitkomsten ";
    std::vector<std::string> answers = {"5", "3", "9", "1", "35", "10", "28", "9"};
    const std::vector<std::int32_t> expected = {5, 2, 9, 1, 35, 10, 27, 9};

    EXPECT_EQ(leerkist::answersLine(header, answers, expected, leerkist::NumberItemStyle::Parenthesised),
              "REKENEN 1: Uitkomsten 5, (5), 3, (2), 9, (9), 1, (1), 35, (35), 10, (10), 28, (27), 9, (9), ");
    EXPECT_EQ(leerkist::answersLine(header, answers, expected, leerkist::NumberItemStyle::Plain),
              "REKENEN 1: Uitkomsten 5, 5, 3, 2, 9, 9, 1, 1, 35, 35, 10, 10, 28, 27, 9, 9, ");

    answers[0].clear();
    const std::string withEmpty =
        leerkist::answersLine(header, answers, expected, leerkist::NumberItemStyle::Parenthesised);
    EXPECT_EQ(withEmpty.substr(0, 29), "REKENEN 1: Uitkomsten , (5), ");
}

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

struct ErrnoRow {
    int err;
    const char* name;
    int code;
};

TEST(IoErrors, ErrnoMapsOntoTheCodeThatChoosesTheMessage) {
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
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Compares file contents without dumping a megabyte into the log: names the size and the first difference.
testing::AssertionResult sameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected)
        return testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    return testing::AssertionFailure() << "file has " << actual.size() << " bytes, expected " << expected.size()
                                       << "; first difference at byte " << at;
}

std::size_t openFileCount() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Expects `action` to throw FileError with the given code and message.
void expectFileError(const std::function<void()>& action, int code, const std::string& message) {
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
    try {
        action();
        return "no FileError thrown";
    } catch (const FileError& e) {
        if (e.code() != code || e.what() != message)
            return "got code " + std::to_string(e.code()) + " \"" + e.what() + "\", expected code " +
                   std::to_string(code) + " \"" + message + "\"";
        return {};
    } catch (const std::exception& e) {
        return std::string("other exception: ") + e.what();
    }
}

// What a forked child reports: nothing on success, otherwise why it failed or why it could not run.
struct ChildReport {
    bool skipped = false;
    std::string failure;
};

constexpr int kChildSkipped = 77;

// Runs `body` in a forked child that ends with _exit. The body returns an empty text on success or a
// failure description; with *skip set it returns the reason the check cannot be made.
ChildReport runInChild(const std::function<std::string(bool* skip)>& body) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {false, "pipe failed"};
    const pid_t pid = ::fork();
    if (pid < 0)
        return {false, "fork failed"};
    if (pid == 0) {
        ::close(fds[0]);
        bool skip = false;
        std::string text;
        try {
            text = body(&skip);
        } catch (...) {
            text = "unexpected exception in the child";
        }
        std::size_t written = 0;
        while (written < text.size()) {
            const ssize_t n = ::write(fds[1], text.data() + written, text.size() - written);
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        ::_exit(skip ? kChildSkipped : (text.empty() ? 0 : 1));
    }
    ::close(fds[1]);
    std::string text;
    char buffer[256];
    ssize_t n;
    while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0)
            text.append(buffer, static_cast<std::size_t>(n));
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        return {false, "child killed by signal " + std::to_string(WTERMSIG(status))};
    if (WIFEXITED(status) && WEXITSTATUS(status) == kChildSkipped)
        return {true, text};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {false, text.empty() ? "child failed without a report" : text};
    return {};
}

// Each test works in a fresh folder under /tmp, which is also the current folder, and is removed afterwards.
class ResultsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/leerkist-core-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr) << "mkdtemp failed, errno " << errno;
        dir_ = pattern;
        oldCwd_ = fs::current_path();
        fs::current_path(dir_);
    }

    void TearDown() override {
        if (!oldCwd_.empty())
            fs::current_path(oldCwd_);
        if (!dir_.empty()) {
            std::error_code ignored;
            fs::remove_all(dir_, ignored);
        }
    }

    std::string pathOf(const std::string& name) const { return (dir_ / name).string(); }

    fs::path dir_;
    fs::path oldCwd_;
};

TEST_F(ResultsFileTest, StartWritesTheLineWithCrLfToTheDefaultFileInTheCurrentFolder) {
    startResultsFile("SPELLEN 1: Uitkomsten ");
    EXPECT_TRUE(sameBytes(readBytes(dir_ / "UitkomstenKind.txt"), "SPELLEN 1: Uitkomsten \r\n"));
    appendResultLine("daarna");
    EXPECT_TRUE(sameBytes(readBytes(dir_ / "UitkomstenKind.txt"), "SPELLEN 1: Uitkomsten \r\ndaarna\r\n"));
}

TEST_F(ResultsFileTest, StartEmptiesAnExistingLongerFile) {
    const std::string path = pathOf("uitkomsten.txt");
    writeBytes(path, std::string(5000, 'o') + "\r\noude regel\r\n");
    startResultsFile("nieuw", path);
    EXPECT_TRUE(sameBytes(readBytes(path), "nieuw\r\n"));
}

TEST_F(ResultsFileTest, AppendAddsAfterTheLastByteEvenWithoutLineEnd) {
    const std::string path = pathOf("uitkomsten.txt");
    writeBytes(path, "abc");
    appendResultLine("def", path);
    appendResultLine("", path);
    EXPECT_TRUE(sameBytes(readBytes(path), "abcdef\r\n\r\n"));
}

TEST_F(ResultsFileTest, AnswersAreWrittenByteForByte) {
    using namespace std::string_literals;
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
        startResultsFile(answer, path);
        appendResultLine(answer, path);
        EXPECT_TRUE(sameBytes(readBytes(path), answer + "\r\n" + answer + "\r\n"));
    }
}

TEST_F(ResultsFileTest, AppendToAMissingFileFailsAndCreatesNothing) {
    const std::string path = pathOf("ontbreekt.txt");
    expectFileError([&] { appendResultLine("regel", path); }, 2, "File not found");
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
}

TEST_F(ResultsFileTest, AFolderInThePlaceOfTheFileIsAccessDenied) {
    const std::string path = pathOf("map");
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
    const ChildReport report = runInChild([&](bool* skip) -> std::string {
        if (::geteuid() == 0) {
            constexpr uid_t kNobody = 65534;
            if (::chown(dir.c_str(), kNobody, kNobody) != 0 || ::chown(path.c_str(), kNobody, kNobody) != 0 ||
                ::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
                *skip = true;
                return "running as root and cannot drop privileges to nobody (errno " + std::to_string(errno) +
                       ")";
            }
        }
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
    EXPECT_TRUE(sameBytes(readBytes(path), old));
}

// A failed write must still close the file: no descriptor is left behind and the next call works normally.
TEST_F(ResultsFileTest, AFullDiskFailsWithCode112AndReleasesTheFile) {
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "/dev/full is not available";
    const std::string path = pathOf("vol.txt");
    fs::create_symlink("/dev/full", path);

    const std::size_t openBefore = openFileCount();
    expectFileError([&] { startResultsFile("regel", path); }, 112, "I/O error 112");
    expectFileError([&] { appendResultLine("regel", path); }, 112, "I/O error 112");
    EXPECT_EQ(openFileCount(), openBefore);

    fs::remove(path);
    startResultsFile("eerste", path);
    appendResultLine("tweede", path);
    EXPECT_TRUE(sameBytes(readBytes(path), "eerste\r\ntweede\r\n"));
}

TEST_F(ResultsFileTest, NoFreeFileHandleIsTooManyOpenFiles) {
    const std::string path = pathOf("uitkomsten.txt");
    const ChildReport report = runInChild([&](bool* skip) -> std::string {
        rlimit limit{};
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
            *skip = true;
            return "getrlimit failed";
        }
        limit.rlim_cur = limit.rlim_max < 64 ? limit.rlim_max : 64;
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
            *skip = true;
            return "setrlimit failed";
        }
        for (int i = 0; i < 100000; ++i) {
            if (::open("/dev/null", O_RDONLY) < 0) {
                if (errno != EMFILE) {
                    *skip = true;
                    return "could not use up the file handles (errno " + std::to_string(errno) + ")";
                }
                break;
            }
        }
        std::string failure =
            fileErrorMismatch([&] { startResultsFile("regel", path); }, 4, "Too many open files");
        if (failure.empty() && ::access(path.c_str(), F_OK) == 0)
            failure = "the file was created anyway";
        return failure;
    });
    if (report.skipped)
        GTEST_SKIP() << report.failure;
    EXPECT_EQ(report.failure, "");
}

} // namespace
