// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace leerkist::testsupport {

// What a forked child reports: nothing on success, otherwise why it failed or why it could not run.
struct ChildReport {
    bool skipped = false;
    std::string failure;
};

inline constexpr int ChildSkipped = 77;

// Runs `body` in a forked child that ends with _exit: for checks that change the process (its user, its
// limits, its mounts) or that might hang. The body returns an empty text on success or a failure
// description; with *skip set it returns the reason the check cannot be made. A child still running after
// `deadlineSeconds` is ended, and that is a failure rather than a test run that never ends.
inline ChildReport runInChild(const std::function<std::string(bool* skip)>& body, unsigned deadlineSeconds = 20) {
    int fds[2];
    if (::pipe(fds) != 0)
        return {false, "pipe failed"};
    const pid_t pid = ::fork();
    if (pid < 0)
        return {false, "fork failed"};
    if (pid == 0) {
        ::close(fds[0]);
        ::signal(SIGALRM, SIG_DFL);
        ::alarm(deadlineSeconds);
        bool skip = false;
        std::string text;
        try {
            text = body(&skip);
        } catch (const std::exception& e) {
            text = std::string("unexpected exception in the child: ") + e.what();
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
        ::_exit(skip ? ChildSkipped : (text.empty() ? 0 : 1)); // in the forked child: the parent's exit handlers must not run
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
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return {false, "still running after " + std::to_string(deadlineSeconds) + " s"};
    if (WIFSIGNALED(status))
        return {false, "child killed by signal " + std::to_string(WTERMSIG(status))};
    if (WIFEXITED(status) && WEXITSTATUS(status) == ChildSkipped)
        return {true, text};
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {false, text.empty() ? "child failed without a report" : text};
    return {};
}

} // namespace leerkist::testsupport
