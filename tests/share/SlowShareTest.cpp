// SPDX-FileCopyrightText: 2026 Leerkist developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The slow share that the share tests and the benchmark measure against: a folder (the server's disk)
// through slowfs reads, lists and writes as it is, every call answered is counted, and a share that stops
// answering holds whoever calls it until it goes on.
#include "support/SlowMount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

namespace leerkist::testsupport {
namespace {

namespace fs = std::filesystem;

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeWhole(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every byte value, over and over, to `size` bytes.
std::string everyByte(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) % 256);
    return bytes;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    if (DIR* entries = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(entries))
            names.insert(entry->d_name);
        ::closedir(entries);
    }
    return names;
}

class SlowShareTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/leerkist-slowshare-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        fs::create_directory(disk());
        fs::create_directory(share());
        mount_.emplace(disk().string(), share().string(), delayMs(), fuseOptions());
        if (mount_->fuseAbsent())
            GTEST_SKIP() << mount_->failure();
        ASSERT_TRUE(mount_->mounted()) << mount_->failure();
    }
    void TearDown() override {
        if (mount_) {
            EXPECT_EQ(mount_->unmount(), "");
        }
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    virtual unsigned delayMs() const { return 1; }
    virtual std::string fuseOptions() const { return {}; }

    fs::path disk() const { return root_ / "disk"; }
    fs::path share() const { return root_ / "share"; }
    SlowMount& mount() { return *mount_; }

    std::uint64_t calls() {
        const std::optional<std::uint64_t> count = mount_->calls();
        EXPECT_TRUE(count.has_value()) << "the count cannot be read at " << share() << "/.slowfs-calls";
        return count.value_or(0);
    }

private:
    fs::path root_;
    std::optional<SlowMount> mount_;
};

TEST_F(SlowShareTest, FilesWrittenOnTheDiskReadBackThroughTheShareByteForByte) {
    // Empty, short, one page, across the kernel's largest read, and a size that ends mid-page.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{4096}, std::size_t{300 * 1024 + 17}}) {
        SCOPED_TRACE(size);
        const std::string name = "file-" + std::to_string(size) + ".bin";
        const std::string bytes = everyByte(size);
        writeWhole(disk() / name, bytes);
        EXPECT_EQ(readWhole(share() / name), bytes);
        EXPECT_EQ(fs::file_size(share() / name), size);
    }
}

TEST_F(SlowShareTest, AFolderListsTheSameThroughTheShareAndTheCountIsNotInIt) {
    fs::create_directories(disk() / "kind-1" / "Uitkomsten");
    writeWhole(disk() / "kind-1" / "UitkomstenKind.txt", "run\n");
    for (int i = 0; i < 300; ++i)
        writeWhole(disk() / "kind-1" / "Uitkomsten" / ("run-" + std::to_string(i) + ".txt"),
                   std::to_string(i));
    fs::create_symlink("kind-1", disk() / "link");
    for (const fs::path& folder : {fs::path(), fs::path("kind-1"), fs::path("kind-1/Uitkomsten")}) {
        SCOPED_TRACE(folder.string());
        EXPECT_EQ(namesIn(share() / folder), namesIn(disk() / folder));
    }
    EXPECT_EQ(fs::read_symlink(share() / "link"), "kind-1");
    EXPECT_TRUE(fs::is_directory(share() / "link" / "Uitkomsten"));
    EXPECT_TRUE(fs::exists(share() / ".slowfs-calls"));
    EXPECT_EQ(namesIn(share()).count(".slowfs-calls"), 0u);
}

TEST_F(SlowShareTest, WhatIsWrittenThroughTheShareLandsOnTheDisk) {
    // As the exercise programs keep a run: a new file written, renamed into place, cut short, its time set; a
    // folder made for the history, a file removed.
    const std::string bytes = everyByte(70000);
    fs::create_directory(share() / "Uitkomsten");
    writeWhole(share() / "new.tmp", bytes);
    fs::rename(share() / "new.tmp", share() / "UitkomstenKind.txt");
    fs::resize_file(share() / "UitkomstenKind.txt", 65536);
    const timespec lastWrite{1797237015, 123456789};
    const timespec times[2] = {lastWrite, lastWrite};
    ASSERT_EQ(::utimensat(AT_FDCWD, (share() / "UitkomstenKind.txt").c_str(), times, 0), 0)
        << "errno " << errno;
    writeWhole(share() / "Uitkomsten" / "gone.txt", "x");
    fs::remove(share() / "Uitkomsten" / "gone.txt");

    EXPECT_EQ(readWhole(disk() / "UitkomstenKind.txt"), bytes.substr(0, 65536));
    EXPECT_FALSE(fs::exists(disk() / "new.tmp"));
    EXPECT_TRUE(fs::is_directory(disk() / "Uitkomsten"));
    EXPECT_FALSE(fs::exists(disk() / "Uitkomsten" / "gone.txt"));
    struct stat info {};
    ASSERT_EQ(::stat((disk() / "UitkomstenKind.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mtim.tv_sec, lastWrite.tv_sec);
    EXPECT_EQ(info.st_mtim.tv_nsec, lastWrite.tv_nsec);
}

// Where the calls are counted: the kernel keeps what it has seen for an hour, so that a slow moment of the
// machine cannot make it ask again and change the count.
class CountedShareTest : public SlowShareTest {
protected:
    unsigned delayMs() const override { return Delay; }
    std::string fuseOptions() const override { return "entry_timeout=3600,attr_timeout=3600"; }
    static constexpr unsigned Delay = 1;
};

struct CountedCase {
    const char* what;
    std::function<void()> act;
    std::uint64_t least;
    std::uint64_t most;
};

TEST_F(CountedShareTest, EachCallIsCountedAndReadingTheCountIsNot) {
    writeWhole(disk() / "seen.txt", "seen");
    writeWhole(disk() / "read.txt", "read");
    const std::string seen = (share() / "seen.txt").string();
    const std::string missing = (share() / "missing.txt").string();
    struct stat info {};
    // Each row: what is done on names not looked up before, and the calls it takes. A close sends its
    // release after close() has returned, so the count may or may not hold it yet.
    const CountedCase cases[] = {
        {"the count read", [this] { calls(); }, 0, 0},
        // The name looked up, its attributes with it.
        {"stat of a file", [&] { EXPECT_EQ(::stat(seen.c_str(), &info), 0); }, 1, 1},
        // Names found missing are not kept: each stat asks again.
        {"stat of a missing name, twice",
         [&] {
             EXPECT_NE(::stat(missing.c_str(), &info), 0);
             EXPECT_NE(::stat(missing.c_str(), &info), 0);
         },
         2, 2},
        // Looked up, opened, read; released.
        {"a file opened, read and closed",
         [this] { EXPECT_EQ(readWhole(share() / "read.txt"), "read"); }, 3, 4},
    };
    for (const CountedCase& row : cases) {
        SCOPED_TRACE(row.what);
        const std::uint64_t before = calls();
        row.act();
        const std::uint64_t rise = calls() - before;
        EXPECT_GE(rise, row.least);
        EXPECT_LE(rise, row.most);
    }
}

// Calls from many callers at once are answered at once, as a server answers them. The share is stopped while
// they are made, so that they all wait for it together, and each takes long enough to meet the others.
class ParallelShareTest : public CountedShareTest {
protected:
    unsigned delayMs() const override { return 200; }
};

TEST_F(ParallelShareTest, CallsFromManyCallersAreAnsweredAtOnce) {
    constexpr int Callers = 8;
    // Each caller looks up a name in a folder of its own, whose name is known already: one call each.
    for (int i = 0; i < Callers; ++i) {
        fs::create_directory(disk() / std::to_string(i));
        writeWhole(disk() / std::to_string(i) / "run.txt", "run");
        ASSERT_TRUE(fs::is_directory(share() / std::to_string(i)));
    }
    ASSERT_TRUE(mount().mostInFlight().has_value()); // from here on
    ASSERT_TRUE(mount().stopAnswering());
    std::vector<pid_t> callers;
    for (int i = 0; i < Callers; ++i) {
        const std::string path = (share() / std::to_string(i) / "run.txt").string();
        const pid_t caller = ::fork();
        ASSERT_GE(caller, 0);
        if (caller == 0) {
            ::alarm(20); // a share that never goes on ends the caller instead of the test run
            struct stat info {};
            ::_exit(::stat(path.c_str(), &info) == 0 ? 0 : 1); // in the forked child: no exit handlers
        }
        callers.push_back(caller);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(mount().answerAgain());
    for (const pid_t caller : callers) {
        int status = 0;
        ASSERT_EQ(::waitpid(caller, &status, 0), caller);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a stat failed, status " << status;
    }
    EXPECT_EQ(mount().mostInFlight(), std::optional<std::uint64_t>(Callers));
    // Reading it started the count anew: nothing is in flight now.
    EXPECT_EQ(mount().mostInFlight(), std::optional<std::uint64_t>(0));
}

TEST_F(SlowShareTest, AStoppedShareHoldsAStatUntilItGoesOn) {
    writeWhole(disk() / "UitkomstenKind.txt", "run\n");
    const std::string path = (share() / "UitkomstenKind.txt").string();
    ASSERT_TRUE(mount().stopAnswering());
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::alarm(20); // a share that never goes on ends the child instead of the test run
        struct stat info {};
        ::_exit(::stat(path.c_str(), &info) == 0 ? 0 : 1); // in the forked child: no exit handlers
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    const pid_t waited = ::waitpid(child, &status, WNOHANG);
    EXPECT_EQ(waited, 0) << "the stat returned while the share was stopped";
    ASSERT_TRUE(mount().answerAgain());
    if (waited == 0) {
        ASSERT_EQ(::waitpid(child, &status, 0), child);
    }
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the stat failed once the share went on";
    // And the share answers as before.
    EXPECT_EQ(readWhole(share() / "UitkomstenKind.txt"), "run\n");
}

} // namespace
} // namespace leerkist::testsupport
