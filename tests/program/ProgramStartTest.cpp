// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the built program as a child process, as a teacher would from a terminal, in situations where it
// cannot show its windows: it must say why in one line and end with a failure status, never crash.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Outcome {
    bool stillRunning = false; // when the deadline passed; the program was then ended by the test
    bool exited = false;
    int status = 0;            // the exit status, or the signal that ended it
    std::string standardError;
    // How long the program took to end after it said "closing" on standard error, when it did.
    std::optional<std::chrono::milliseconds> endedAfterClosing;
};

struct ProgramRun {
    const char* program = LEERKIST_PROGRAM;
    std::vector<std::string> arguments;
    std::vector<std::string> dataFiles; // copied into the working folder first
};

// Runs the program with exactly the given environment and file handle limits, in a fresh folder, and
// waits at most `deadline` for it to end.
Outcome runProgram(const std::vector<std::string>& environment, rlim_t softHandles, rlim_t hardHandles,
                   std::chrono::milliseconds deadline, const ProgramRun& run = {}) {
    char folder[] = "/tmp/leerkist-program-XXXXXX";
    if (::mkdtemp(folder) == nullptr)
        return {};
    for (const std::string& file : run.dataFiles)
        std::filesystem::copy_file(file, std::filesystem::path(folder) / std::filesystem::path(file).filename());
    int errPipe[2];
    if (::pipe2(errPipe, O_CLOEXEC) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(errPipe[1], STDERR_FILENO);
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        if (::chdir(folder) != 0)
            ::_exit(126); // in the forked child: the parent's exit handlers must not run
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = softHandles;
        if (hardHandles != RLIM_SAVED_MAX)
            limit.rlim_max = hardHandles;
        if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            ::_exit(125); // in the forked child: the parent's exit handlers must not run
        std::vector<char*> env;
        for (const std::string& entry : environment)
            env.push_back(const_cast<char*>(entry.c_str()));
        env.push_back(nullptr);
        std::vector<char*> argv = {const_cast<char*>(run.program)};
        for (const std::string& argument : run.arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execve(run.program, argv.data(), env.data());
        ::_exit(127); // in the forked child: the parent's exit handlers must not run
    }
    ::close(errPipe[1]);

    Outcome outcome;
    const auto end = std::chrono::steady_clock::now() + deadline;
    std::optional<std::chrono::steady_clock::time_point> closingSaid;
    int waitStatus = 0;
    bool ended = false;
    bool pipeOpen = true;
    while (!ended) {
        if (pipeOpen) {
            pollfd readable{errPipe[0], POLLIN, 0};
            if (::poll(&readable, 1, 10) > 0) {
                char buffer[512];
                const ssize_t n = ::read(errPipe[0], buffer, sizeof buffer);
                if (n > 0) {
                    outcome.standardError.append(buffer, static_cast<std::size_t>(n));
                    if (!closingSaid && outcome.standardError.find("closing\n") != std::string::npos)
                        closingSaid = std::chrono::steady_clock::now();
                } else {
                    pipeOpen = false;
                }
            }
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ended = ::waitpid(pid, &waitStatus, WNOHANG) == pid;
        if (ended && closingSaid)
            outcome.endedAfterClosing = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - *closingSaid);
        if (!ended && std::chrono::steady_clock::now() > end) {
            outcome.stillRunning = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &waitStatus, 0);
            ended = true;
        }
    }
    ::close(errPipe[0]);
    outcome.exited = WIFEXITED(waitStatus);
    outcome.status = outcome.exited ? WEXITSTATUS(waitStatus) : WTERMSIG(waitStatus);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return outcome;
}

// Only what a bare terminal session has: no display, no platform chosen.
std::vector<std::string> bareEnvironment() {
    std::vector<std::string> env = {"PATH=/usr/bin:/bin", "HOME=/tmp", "LC_ALL=C.UTF-8"};
    // The sanitizers' settings of a sanitizer build go along, so the program is checked as the tests are.
    for (const char* sanitizer : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char* value = std::getenv(sanitizer))
            env.push_back(std::string(sanitizer) + "=" + value);
    return env;
}

struct CannotStartRow {
    const char* name;
    std::vector<std::string> environment;
    rlim_t softHandles;
    rlim_t hardHandles;
    const char* reason; // a word the one line must hold
    std::vector<std::string> arguments = {};
};

TEST(ProgramStart, WhenItCannotStartItSaysWhyInOneLineAndFails) {
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    std::vector<std::string> offscreen = bareEnvironment();
    offscreen.push_back("QT_QPA_PLATFORM=offscreen");
    const CannotStartRow rows[] = {
        {"no display", bareEnvironment(), limit.rlim_cur, RLIM_SAVED_MAX, "heeft een bureaublad nodig en er is er geen"},
        {"ten file handles", offscreen, 10, 10, "open bestanden tegelijk"},
        {"forty file handles", offscreen, 40, 40, "open bestanden tegelijk"},
        // The launcher's request to tell the child that Leerkist cannot begin needs a desktop as well.
        {"no display, asked to say it cannot begin", bareEnvironment(), limit.rlim_cur, RLIM_SAVED_MAX,
         "heeft een bureaublad nodig en er is er geen", {"--kan-niet-starten"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ProgramRun run{LEERKIST_PROGRAM, row.arguments, {}};
        const Outcome outcome =
            runProgram(row.environment, row.softHandles, row.hardHandles, std::chrono::seconds(20), run);
        EXPECT_FALSE(outcome.stillRunning);
        ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.status << "; standard error:\n"
                                    << outcome.standardError;
        EXPECT_EQ(outcome.status, 1);
        const std::string& text = outcome.standardError;
        EXPECT_TRUE(!text.empty() && text.find('\n') == text.size() - 1) << "not one line:\n" << text;
        EXPECT_NE(text.find(row.reason), std::string::npos) << text;
    }
}

// A low soft limit under a high enough hard limit is no reason to give up: the program raises it and runs.
TEST(ProgramStart, ALowSoftLimitOfFileHandlesIsRaised) {
    std::vector<std::string> env = bareEnvironment();
    env.push_back("QT_QPA_PLATFORM=offscreen");
    const Outcome outcome = runProgram(env, 10, RLIM_SAVED_MAX, std::chrono::seconds(3));
    EXPECT_TRUE(outcome.stillRunning) << "ended with " << (outcome.exited ? "status " : "signal ") << outcome.status
                                      << "; standard error:\n"
                                      << outcome.standardError;
}

// Qt's platform option in both its forms is a platform chosen: the program starts without a display.
TEST(ProgramStart, BothFormsOfQtsPlatformOptionStartItWithoutADisplay) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-platform", "offscreen"}, std::vector<std::string>{"--platform", "offscreen"}}) {
        SCOPED_TRACE(arguments.front());
        const ProgramRun run{LEERKIST_PROGRAM, arguments, {}};
        const Outcome outcome = runProgram(bareEnvironment(), 1024, RLIM_SAVED_MAX, std::chrono::seconds(3), run);
        EXPECT_TRUE(outcome.stillRunning) << "ended with " << (outcome.exited ? "status " : "signal ")
                                          << outcome.status << "; standard error:\n"
                                          << outcome.standardError;
    }
}

// Closing the main window ends the program with exit status 0 within a second, also while the tune plays or
// while the sound system is still loading it: nothing waits on the player at the end.
TEST(ProgramEnd, ClosingTheMainWindowEndsTheProgramWithinASecondWhateverTheTuneDoes) {
    std::vector<std::string> env = bareEnvironment();
    env.push_back("QT_QPA_PLATFORM=offscreen");
    for (const char* moment : {"playing", "loading", "silent"}) {
        SCOPED_TRACE(moment);
        const ProgramRun run{LEERKIST_CLOSING_PROBE, {moment}, {LEERKIST_DATA_DIR "/DiepInTheZee.mp3"}};
        const Outcome outcome = runProgram(env, 1024, RLIM_SAVED_MAX, std::chrono::seconds(30), run);
        EXPECT_FALSE(outcome.stillRunning) << outcome.standardError;
        ASSERT_TRUE(outcome.exited) << "ended by signal " << outcome.status << "; standard error:\n"
                                    << outcome.standardError;
        EXPECT_EQ(outcome.status, 0) << outcome.standardError;
        ASSERT_TRUE(outcome.endedAfterClosing.has_value()) << outcome.standardError;
        EXPECT_LE(outcome.endedAfterClosing->count(), 1000);
    }
}

} // namespace
