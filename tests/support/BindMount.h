// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace leerkist::testsupport {

// A folder shown at a second place through bindfs, a FUSE file system, as a class folder on a school's
// share is: every call goes through a file system process. Unmounted again when it goes out of scope.
class BindMount {
public:
    BindMount(const std::string& folder, const std::string& mountPoint) : mountPoint_(mountPoint) {
        struct stat fuseDevice {};
        if (::stat("/dev/fuse", &fuseDevice) != 0 || !S_ISCHR(fuseDevice.st_mode)) {
            fuseAbsent_ = true;
            failure_ = "FUSE is absent here: no /dev/fuse";
            return;
        }
        const Outcome outcome = run({"bindfs", folder, mountPoint});
        if (outcome.notFound) {
            fuseAbsent_ = true;
            failure_ = "FUSE is absent here: no bindfs program (Debian package bindfs)";
            return;
        }
        if (!outcome.succeeded) {
            failure_ = "bindfs " + folder + " " + mountPoint + " failed: " + outcome.why;
            return;
        }
        // bindfs returns once its file system is mounted; make sure what lies there is FUSE.
        constexpr long FuseMagic = 0x65735546;
        struct statfs mounted {};
        if (::statfs(mountPoint.c_str(), &mounted) != 0 || mounted.f_type != FuseMagic) {
            failure_ = "bindfs succeeded, but no FUSE file system is mounted at " + mountPoint;
            return;
        }
        mounted_ = true;
    }
    ~BindMount() { unmount(); }
    BindMount(const BindMount&) = delete;
    BindMount& operator=(const BindMount&) = delete;

    bool mounted() const { return mounted_; }
    // Without /dev/fuse or the bindfs program no FUSE test can run: the one reason such a test may skip.
    bool fuseAbsent() const { return fuseAbsent_; }
    // Why the folder is not mounted.
    const std::string& failure() const { return failure_; }

    // The bindfs process that serves the mount, found by its command line, which names the mount point; -1
    // when there is none. Stopped (SIGSTOP), it is a share that stops answering: every call on the mount
    // then waits, a `stat` of the mount point too, until it is continued (SIGCONT).
    // A process's command line as /proc gives it; empty for a process that has ended meanwhile (reading its
    // file then fails, with ESRCH, which a stream would throw as an exception).
    static std::string processCommandLine(const std::string& path) {
        const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            return {};
        std::string line;
        char buffer[4096];
        for (ssize_t got; (got = ::read(file, buffer, sizeof buffer)) > 0;)
            line.append(buffer, static_cast<std::size_t>(got));
        ::close(file);
        return line;
    }

    pid_t serverPid() const {
        if (!mounted_)
            return -1;
        DIR* processes = ::opendir("/proc");
        if (processes == nullptr)
            return -1;
        pid_t found = -1;
        while (const dirent* entry = ::readdir(processes)) {
            const pid_t pid = static_cast<pid_t>(std::strtol(entry->d_name, nullptr, 10));
            if (pid <= 0)
                continue;
            const std::string line = processCommandLine("/proc/" + std::string(entry->d_name) + "/cmdline");
            // Its arguments, each ended by a NUL: the program first, the mount point last.
            std::vector<std::string> arguments;
            std::size_t begin = 0;
            for (std::size_t end; (end = line.find('\0', begin)) != std::string::npos; begin = end + 1)
                arguments.push_back(line.substr(begin, end - begin));
            if (!arguments.empty() && arguments.back() == mountPoint_ &&
                arguments.front().substr(arguments.front().rfind('/') + 1) == "bindfs") {
                found = pid;
                break;
            }
        }
        ::closedir(processes);
        return found;
    }

    // Gives an empty text, or why the mount did not come off cleanly; it is gone in either case.
    std::string unmount() {
        if (!mounted_)
            return {};
        mounted_ = false;
        if (::umount2(mountPoint_.c_str(), 0) == 0)
            return {};
        const int err = errno;
        if (err == EPERM) {
            // Only root unmounts directly; a user asks FUSE's own helper.
            const Outcome outcome = run({"fusermount3", "-u", "-z", mountPoint_});
            return outcome.succeeded ? std::string() : "fusermount3 -u " + mountPoint_ + ": " + outcome.why;
        }
        // Something still had a file open there (a fault of the test): the mount is detached all the same.
        ::umount2(mountPoint_.c_str(), MNT_DETACH);
        return "umount " + mountPoint_ + ": " + std::strerror(err);
    }

private:
    struct Outcome {
        bool succeeded = false;
        bool notFound = false;
        std::string why; // how it ended and what it said on standard error
    };

    // Runs a program found on PATH and waits for it to end. A program that puts itself in the background
    // (as bindfs does once mounted) lets go of standard error as it does.
    static Outcome run(const std::vector<std::string>& arguments) {
        int errors[2];
        if (::pipe2(errors, O_CLOEXEC) != 0)
            return {false, false, std::string("pipe: ") + std::strerror(errno)};
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        const int spawnError = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(errors[1]);
        if (spawnError != 0) {
            ::close(errors[0]);
            return {false, spawnError == ENOENT, std::string("cannot start: ") + std::strerror(spawnError)};
        }
        std::string said;
        char buffer[512];
        ssize_t n;
        while ((n = ::read(errors[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                said.append(buffer, static_cast<std::size_t>(n));
        ::close(errors[0]);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return {true, false, {}};
        const std::string ended = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                                    : "signal " + std::to_string(WTERMSIG(status));
        return {false, false, ended + ": " + said};
    }

    std::string mountPoint_;
    bool mounted_ = false;
    bool fuseAbsent_ = false;
    std::string failure_;
};

} // namespace leerkist::testsupport
