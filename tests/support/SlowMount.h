// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace leerkist::testsupport {

// A folder shown at a second place through slowfs (tests/support/slowfs), a FUSE file system that answers
// each call after a delay and counts the calls, as a class folder on a school's network share answers each
// file call after a round trip. slowfs is looked for beside the running program, where the build puts the
// tests, the benchmark and slowfs alike. Unmounted again when it goes out of scope.
//
//     SlowMount share(disk, mountPoint, 1);          // 1 ms a call
//     if (share.fuseAbsent()) GTEST_SKIP() << share.failure();
//     ASSERT_TRUE(share.mounted()) << share.failure();
//     const auto before = share.calls();             // what has been answered so far
//     ASSERT_TRUE(share.stopAnswering());            // the share stops answering ...
//     ASSERT_TRUE(share.answerAgain());              // ... and answers again
// `fuseOptions`, when given, go to slowfs as its -o (its comment tells which it takes), e.g. longer
// timeouts for the kernel's names and attributes: "entry_timeout=3600,attr_timeout=3600".
class SlowMount {
public:
    SlowMount(const std::string& folder, const std::string& mountPoint, unsigned delayMs,
              const std::string& fuseOptions = {})
        : mountPoint_(mountPoint) {
        struct stat fuseDevice {};
        if (::stat("/dev/fuse", &fuseDevice) != 0 || !S_ISCHR(fuseDevice.st_mode)) {
            fuseAbsent_ = true;
            failure_ = "FUSE is absent here: no /dev/fuse";
            return;
        }
        const std::string program = besideThisProgram("slowfs");
        struct stat before {};
        if (::stat(mountPoint.c_str(), &before) != 0) {
            failure_ = "no mount point " + mountPoint + ": " + std::strerror(errno);
            return;
        }
        std::vector<std::string> arguments{program, folder, mountPoint, "--delay-ms=" + std::to_string(delayMs),
                                           "-f"};
        if (!fuseOptions.empty())
            arguments.insert(arguments.end(), {"-o", fuseOptions});
        if (!start(arguments))
            return;
        // In the foreground, slowfs mounts and then serves; it is mounted once the mount point has become
        // another file system, and that a FUSE one.
        constexpr long FuseMagic = 0x65735546;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (true) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                failure_ = program + " " + folder + " " + mountPoint + " ended (" + howItEnded(status) +
                           "): " + said();
                return;
            }
            struct stat now {};
            struct statfs mounted {};
            if (::stat(mountPoint.c_str(), &now) == 0 && now.st_dev != before.st_dev &&
                ::statfs(mountPoint.c_str(), &mounted) == 0 && mounted.f_type == FuseMagic)
                break;
            if (std::chrono::steady_clock::now() > giveUp) {
                stop();
                failure_ = program + " did not mount " + mountPoint + " within 10 s: " + said();
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        mounted_ = true;
    }
    ~SlowMount() {
        unmount();
        if (errors_ >= 0)
            ::close(errors_);
    }
    SlowMount(const SlowMount&) = delete;
    SlowMount& operator=(const SlowMount&) = delete;

    bool mounted() const { return mounted_; }
    // Without /dev/fuse no FUSE test can run: the one reason such a test may skip.
    bool fuseAbsent() const { return fuseAbsent_; }
    // Why the folder is not mounted.
    const std::string& failure() const { return failure_; }
    // The slowfs process: SIGSTOP makes the share stop answering, SIGCONT lets it go on. A signal takes
    // effect a moment after it is sent, and a call that slowfs had already taken in that moment is still
    // answered; stopAnswering() waits until slowfs has stopped.
    pid_t pid() const { return pid_; }

    // Stops slowfs and returns once it has stopped, every thread of it: from then on no call is answered.
    bool stopAnswering() {
        if (pid_ < 0 || ::kill(pid_, SIGSTOP) != 0)
            return false;
        int status = 0;
        pid_t waited;
        while ((waited = ::waitpid(pid_, &status, WUNTRACED)) < 0 && errno == EINTR) {
        }
        if (waited == pid_ && WIFSTOPPED(status))
            return true;
        if (waited == pid_)
            pid_ = -1; // it ended instead
        return false;
    }
    // Lets a stopped slowfs answer again.
    bool answerAgain() const { return pid_ >= 0 && ::kill(pid_, SIGCONT) == 0; }

    // The calls slowfs has answered so far (reading the count is not one of them); nothing when it cannot
    // be read. It waits while slowfs is stopped, as every call does.
    std::optional<std::uint64_t> calls() const { return report("/.slowfs-calls"); }
    // The most calls that were in flight at once since the last time this was asked (or since mounting).
    std::optional<std::uint64_t> mostInFlight() const { return report("/.slowfs-in-flight"); }

    // Gives an empty text, or why the mount did not come off cleanly; it is gone, and slowfs ended, in
    // either case.
    std::string unmount() {
        if (!mounted_)
            return {};
        mounted_ = false;
        std::string why;
        if (pid_ >= 0)
            ::kill(pid_, SIGCONT); // a share left stopped by its test answers its unmounting
        if (::umount2(mountPoint_.c_str(), 0) != 0) {
            const int err = errno;
            if (err == EPERM) {
                // Only root unmounts directly; a user asks FUSE's own helper.
                if (!runQuietly({"fusermount3", "-u", "-z", mountPoint_}))
                    why = "fusermount3 -u " + mountPoint_ + " failed";
            } else {
                // Something still had a file open there (a fault of the test): the mount is detached all the
                // same, and slowfs is told to end below.
                ::umount2(mountPoint_.c_str(), MNT_DETACH);
                why = "umount " + mountPoint_ + ": " + std::strerror(err);
            }
        }
        const std::string ended = stop();
        if (!ended.empty())
            why += (why.empty() ? "" : "; ") + ended;
        return why;
    }

private:
    // One of the numbers slowfs tells in a file at its root.
    std::optional<std::uint64_t> report(const char* name) const {
        const int file = ::open((mountPoint_ + name).c_str(), O_RDONLY | O_CLOEXEC);
        if (file < 0)
            return std::nullopt;
        char text[32] = {};
        std::size_t length = 0;
        ssize_t n;
        while (length < sizeof text - 1 &&
               ((n = ::read(file, text + length, sizeof text - 1 - length)) > 0 || (n < 0 && errno == EINTR)))
            if (n > 0)
                length += static_cast<std::size_t>(n);
        ::close(file);
        char* end = nullptr;
        const unsigned long long count = std::strtoull(text, &end, 10);
        if (length == 0 || end == text || *end != '\n')
            return std::nullopt;
        return count;
    }

    static std::string besideThisProgram(const std::string& name) {
        char self[PATH_MAX];
        const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (length <= 0)
            return name;
        std::string path(self, static_cast<std::size_t>(length));
        return path.substr(0, path.rfind('/') + 1) + name;
    }

    static std::string howItEnded(int status) {
        return WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                 : "signal " + std::to_string(WTERMSIG(status));
    }

    // Starts slowfs with its standard error on a pipe, which tells why when it does not mount.
    bool start(const std::vector<std::string>& arguments) {
        int errors[2];
        if (::pipe2(errors, O_CLOEXEC) != 0) {
            failure_ = std::string("pipe: ") + std::strerror(errno);
            return false;
        }
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const std::string cannotStart = "cannot start " + arguments[0] + "\n";
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            // A test or benchmark that ends without unmounting (killed, say) takes slowfs along, which
            // unmounts as it ends, rather than leaving its share behind.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (::getppid() != parent)
                ::_exit(1);
            ::dup2(errors[1], STDERR_FILENO);
            ::execv(argv[0], argv.data());
            [[maybe_unused]] const ssize_t said = ::write(STDERR_FILENO, cannotStart.data(), cannotStart.size());
            ::_exit(127); // in the forked child: the parent's exit handlers must not run
        }
        ::close(errors[1]);
        if (pid_ < 0) {
            ::close(errors[0]);
            pid_ = -1;
            failure_ = std::string("fork: ") + std::strerror(errno);
            return false;
        }
        errors_ = errors[0];
        ::fcntl(errors_, F_SETFL, O_NONBLOCK); // read only for a message; slowfs never waits on it
        return true;
    }

    // What slowfs has written to standard error so far.
    std::string said() const {
        std::string text;
        char buffer[512];
        ssize_t n;
        while ((n = ::read(errors_, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }

    // Waits for slowfs to end, which it does once unmounted; one that does not is told to, then made to.
    // Gives an empty text, or how it ended when that was not of its own accord with success.
    std::string stop() {
        if (pid_ < 0)
            return {};
        int status = 0;
        bool ended = false;
        for (const int signal : {0, SIGTERM, SIGKILL}) {
            if (signal != 0)
                ::kill(pid_, signal);
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!(ended = ::waitpid(pid_, &status, WNOHANG) == pid_) &&
                   std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            if (ended)
                break;
        }
        if (!ended)
            ::waitpid(pid_, &status, 0);
        pid_ = -1;
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            return {};
        return "slowfs ended with " + howItEnded(status) + ": " + said();
    }

    static bool runQuietly(const std::vector<std::string>& arguments) {
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
            return false;
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::string mountPoint_;
    pid_t pid_ = -1;
    int errors_ = -1;
    bool mounted_ = false;
    bool fuseAbsent_ = false;
    std::string failure_;
};

} // namespace leerkist::testsupport
